// Every library and program of the product loads by the name that its callers give the loader, and has
// the entries by which they reach it. Other modules' tests go deep into one module; this one catches a
// deliverable that is missing, misnamed, refuses to load or lacks an entry that a caller looks up.
#include "platform/kernel/module.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace qv::test {
namespace {

using Names = std::vector<std::string_view>;

struct Deliverable {
    std::string_view name;
    Names entries;
    /// Entries that the host must not find, because it then calls the module another way.
    Names absent = {};
};

const Names kFormat = {"IFFOPEN", "IFFCLOSE", "IFFGETLINE", "IFFPUTLINE", "IFFSEEK", "IFFCONTROL"};
const Names kExtension = {"INTERFACEFUNCTION", "MACROEXECFUNCTION"};
const Names kGrabber = {"ACQOPEN", "ACQCLOSE", "ACQCONTROL", "ACQGETIMAGE", "ACQADD", "ACQPUTLINE"};
const Names kScanner = {"SCANESCAPE",   "INITMARGINSDLG",    "INITSETUPDLG", "MARGINSDLGPROC",
                        "SETUPDLGPROC", "MARGINCONTROLPROC", "ABOUTDLGPROC", "WEP"};
/// A scanner driver with a configuration dialog; the others must not offer its procedure. The dialog's
/// entry is the setup dialog's own and stays inside the driver.
const Names kConfiguredScanner = [] {
    Names names = kScanner;
    names.push_back("CONFIGDLGPROC");
    return names;
}();
const Names kConfigurationEntry = {"INITCONFIGDLG"};
const Names kNoConfiguration = {"CONFIGDLGPROC", "INITCONFIGDLG"};

const Deliverable kDeliverables[] = {
    // Imaging and analysis libraries.
    {"TOVCONV", {"TOVCONVERT", "TOVCOLORREDUCE", "TOVDITHER"}},
    {"TOVENH", {"TOVFILTER", "TOVINVERT", "TOVHISTEQ"}},
    {"QVWDISP", {"DISPLAYLINE", "DISPLAYINST", "CREATEGRAYPALETTE"}},
    {"VEXARZ", {"ARZCREATE", "ARZIMOPEN", "ARZGETLINE", "ARZIMCLOSE"}},
    {"VEXFFTF", {"FFT2DFORWARD", "FFT2DINVERSE", "FFT2DSPECTRUM"}},
    {"VEXFFTI", {"FFT2DFORWARD", "FFT2DINVERSE", "FFT2DSPECTRUM"}},
    {"VEXFFT", {"FFT2DFORWARD"}},
    {"VEXCAL", {"SCALCREATE", "ICALCREATE", "ICALLOOKUP"}},
    {"VEXHST", {"HSTHISTOGRAM", "HSTCALPROFILE"}},
    // File formats.
    {"TOVIFF", {"TOVIFFOPEN", "TOVIFFCLOSE", "TOVIFFIDENTIFY", "DM_OPEN"}},
    {"FMTFLAT", kFormat},
    {"FMTPICT", kFormat},
    {"FMTBMP", kFormat},
    {"FMTGIF", kFormat},
    {"FMTTGA", kFormat},
    {"FMTPCX", kFormat},
    {"FMTEPS", kFormat},
    {"FMTCUT", kFormat},
    {"FMTPCD", kFormat},
    // Controls and drawing libraries.
    {"NUMBREL", {"NUMBRELWNDPROC", "NUMBRELINFO"}},
    {"KNOBWELL", {"NEWBUTTONCNTL", "NEWSLIDECNTL", "NEW1DSLIDECNTL"}},
    {"DORVIK", {"DVKWNDFN", "DVKINFO"}},
    {"RASTREL", {"GRIDCREATE", "GRIDDESTROY"}},
    {"CORVANE", {"GRGRAPHCREATE", "GRPLOTCREATE"}},
    {"FRAMES", {"FRAMECREATEHANDLE", "FRAMEDESTROYHANDLE", "FRAMEPROC"}},
    // Processing and analysis extensions.
    {"ARZ", {"ARZMANAGER", "ARZELLIPSE", "ARZIRREGULAR", "MACROEXECFUNCTION"}, {"INTERFACEFUNCTION"}},
    {"QVDRAW", kExtension},
    {"SPECTAN", kExtension},
    {"COMBINEL", {"INTERFACEFUNCTION", "MACROEXECFUNCTION", "RESSOURCEFUNCTION"}},
    {"HUEMASK", kExtension},
    {"SIEVERA", kExtension},
    {"CONTRAST", {"INTERFACEFUNCTION", "MACROEXECFUNCTION", "RESSOURCEFUNCTION"}},
    // Colour and annotation.
    {"TINTARA", kExtension},
    {"HUEBENCH", {"EDITCOLOR"}},
    {"SWATCHEL", kExtension},
    {"CHANMIX", {"INTERFACEFUNCTION", "MACROEXECFUNCTION", "RESSOURCEFUNCTION"}},
    {"CONVERT", kExtension},
    {"TEXTORIN", {"INTERFACEFUNCTION"}, {"MACROEXECFUNCTION"}},
    {"FLODWASH", kExtension},
    {"TILEGRID", kExtension},
    {"SPLASHET", {"RESSOURCEFUNCTION"}, {"INTERFACEFUNCTION", "MACROEXECFUNCTION"}},
    // Gallery and batch conversion.
    {"GALLERY", kExtension},
    {"FILEMILL", kExtension},
    // Acquisition front ends.
    {"GRABDESK", {"INTERFACEFUNCTION", "MACROEXECFUNCTION", "QVACQINIT", "QVACQCLOSE"}},
    {"SHOTBOX", {"CAPTURESCREEN", "SCMACROEXECFUNCTION"}, {"INTERFACEFUNCTION", "MACROEXECFUNCTION"}},
    {"SCAN", kExtension},
    // The frame-grabber drivers, each build by its own file, the installed one as ACQUIRE.
    {"ACQUIRE", kGrabber},
    {"ACQDT3851", kGrabber},
    {"ACQMFG", kGrabber},
    {"ACQSNAPPLUS", kGrabber},
    {"ACQOCULUS", kGrabber},
    {"ACQMS900", kGrabber},
    {"ACQTARGA", kGrabber},
    {"ACQIP8", kGrabber},
    {"ACQNONE", kGrabber},
    {"ACQPCGRAB", kGrabber},
    {"ACQSCORPION", kGrabber},
    {"KEYMIX", {"VG_SETVGAKEYCOLOR", "VG_GETVGAKEYCOLOR"}},
    // The scanner drivers; Dalmet and Brisol by their builds too, and as the installed one.
    {"TARVEL", kConfiguredScanner, kConfigurationEntry},
    {"DALMET", kConfiguredScanner, kConfigurationEntry},
    {"DALMET300", kConfiguredScanner, kConfigurationEntry},
    {"DALMET450", kConfiguredScanner, kConfigurationEntry},
    {"BRISOL", kScanner, kNoConfiguration},
    {"BRISOL600Z", kScanner, kNoConfiguration},
    {"BRISOLMSF300G", kScanner, kNoConfiguration},
    {"HARROWE", kConfiguredScanner, kConfigurationEntry},
    {"LINTROW", kScanner, kNoConfiguration},
    // Mossik has an about box but keeps its procedure to itself.
    {"MOSSIK",
     {"SCANESCAPE", "INITMARGINSDLG", "INITSETUPDLG", "MARGINSDLGPROC", "SETUPDLGPROC", "MARGINCONTROLPROC",
      "CONFIGDLGPROC", "WEP"},
     {"ABOUTDLGPROC", "INITCONFIGDLG"}},
    {"VANTRY", kScanner, kNoConfiguration},
    {"QUORLE", kScanner, kNoConfiguration},
    {"SENNOP", kScanner, kNoConfiguration},
    // The TWAIN program, the automation interface and the macro editor.
    {"PELLWAY", {"WINMAIN"}},
    {"TELVANE", {"INITTELVANE", "CLOSETELVANE", "QVWSLOAD", "QVAPPEXIT"}},
    {"SCRIVLET", {"WINMAIN"}},
};

void expectLoads(const Deliverable& deliverable)
{
    SCOPED_TRACE(deliverable.name);
    const Library module(LoadLibrary(deliverable.name));
    ASSERT_TRUE(module);
    for (const std::string_view entry : deliverable.entries)
        EXPECT_NE(GetProcAddress(module.get(), entry), nullptr) << entry;
    for (const std::string_view entry : deliverable.absent)
        EXPECT_EQ(GetProcAddress(module.get(), entry), nullptr) << entry;
}

TEST(Deliverables, EachLoadsByItsNameAndHasTheEntriesItsCallersFind)
{
    for (const Deliverable& deliverable : kDeliverables)
        expectLoads(deliverable);
}

} // namespace
} // namespace qv::test
