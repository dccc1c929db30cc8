// Harrowe's setup and configuration dialogs and the lists that they offer.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

// Packs the choices of Harrowe's two dialogs into strings and names each as raw resource data. The
// strings are defined ahead of the RawData objects that take them, since constants in one file are
// initialised in order of definition.
const std::string dpiTexts = textListData({"50", "72", "75", "80", "90", "100", "120", "144", "150", "180",
                                           "200", "240", "300", "320", "360", "400", "480", "600"});
// A text's position is the value that the dialog leaves: "Net Screen", the fourth, gives a
// halftone of 3. Reordering the texts would change what a choice means.
const std::string halftoneTexts = textListData({"none", "Hard Tone", "Soft Tone", "Net Screen"});
const std::string gammaTexts =
    textListData({"Epson CRT A", "Epson CRT B", "Epson printer A", "Epson printer B", "Epson printer C"});
// The port itself goes with each text, so choosing "378 (LPT1)" stores 0x378 and not a position.
const std::string ports = valueListData({{"278 (LPT2)", 0x278}, {"378 (LPT1)", 0x378}});
const std::string lightTexts = textListData({"no dropout", "red dropout", "green dropout", "blue dropout"});

const RawData dpis{"DPIS", dpiTexts};
const RawData halftones{"HALFTONES", halftoneTexts};
const RawData gammas{"GAMMAS", gammaTexts};
const RawData ioPorts{"IOPORTS", ports};
const RawData lights{"LIGHTS", lightTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}, Label{"&Gamma Correction"}, Combo{200, Chars{15}}},
    thresholdControl(Label{"Brightness:"}, ScrollBar{204, Chars{18}}, Label{203, "", Chars{6}}),
    pixelControl(11),
    effects("B/W reversal"),
    setupButtons(true)}};

const Dialog config{"CONFIG", "Configuration", portAndLight(11)};
// clang-format on

} // namespace
} // namespace qv::scanners
