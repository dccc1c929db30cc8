// Tilegrid lays out test strips of the active image, for the statements that replay them.

#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/colour/tilegrid/composer.h"
#include "extensions/colour/tilegrid/halftone_dialog.h"
#include "extensions/colour/tilegrid/lettering.h"
#include "extensions/colour/tilegrid/range_dialog.h"
#include "extensions/colour/tilegrid/strip_profile.h"
#include "extensions/colour/tilegrid/strip_statement.h"
#include "extensions/kit/parked_record.h"
#include "extensions/kit/services.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/module.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

#include <array>

using namespace qv;
using namespace qv::tilegrid;

// The host calls this when it loads the library and WEP when it unloads it; the label font is made
// in the one and deleted in the other.
QV_EXPORT int16_t LIBMAIN(HINSTANCE instance);
QV_EXPORT int16_t WEP(int16_t reason);

namespace qv::tilegrid {

std::string titleOf(StripKind kind)
{
    // The titles stand in the order of StripKind's values, which index them without a range check,
    // so a new kind needs its title at the matching position.
    constexpr std::array<const char*, 7> kTitles{
        "Gamma Test Strips",          "Brightness Test Strips",
        "Contrast Test Strips",       "Gamma/Brightness Test Strips",
        "Gamma/Contrast Test Strips", "Brightness/Contrast Test Strips",
        "Halftone Test Strips"};
    return kTitles[static_cast<size_t>(kind)];
}

} // namespace qv::tilegrid

namespace {

/// The copiers move 8-bit gray, palette and RGB pictures; bilevel sources give white tiles.
bool composable(PixelType type)
{
    return type == IMT_GRAY || type == IMT_PALETTE || type == IMT_RGB || type == IMT_BILEVEL;
}

// MACROEXECFUNCTION tests a code here before playStrip sees it, so playStrip deals with these
// three codes and no others.
bool isStripCode(uint16_t code)
{
    return code == MC_WS_TESTSTRIPS || code == MC_WS_TESTSTRIPS2 || code == MC_WS_TESTSTRIPSHALFTONE;
}

MacroResult playStrip(uint16_t code, const MacroArgBlock& cells, const MacroExecBlock* exec)
{
    const Image image(kit::activeImage());
    if (!image.id())
        return MACRO_NOIMAGE;
    // The area is asked for before the instance is opened, since the instance is opened on just
    // these bounds.
    RECT bounds{};
    kit::request(SVC_GETAREARECT, toParam(&bounds));
    const OpenInstance source(image.id(), IMA_READWRITE, bounds);
    if (!source || !composable(source.type()))
        return MACRO_FAILED;
    // Empty when the statement's cells yield no strip; the play then fails before anything is
    // composed.
    std::optional<StripParams> params = playedStrip(code, cells, source.type());
    if (!params)
        return MACRO_FAILED;
    params->pixelType = source.type();
    // Holds the address of the parameters, so it must not outlive them. As the later local it is
    // destroyed first, and it is still there while the strip is composed.
    const kit::ParkedRecord parked(&*params);
    if (!parked.isParked())
        return MACRO_FAILED;
    // The host may pass no execution block; the strip is then composed with a null progress
    // procedure.
    const ProgressBlock progress{exec ? exec->procedure : nullptr, 0};
    OwnedImage strip = composeTestStrips(source, *params, &progress);
    if (!strip)
        return MACRO_FAILED;
    // take() gives up ownership, so the image passes to the host and is not freed when strip goes
    // out of scope.
    kit::request(SVC_ADOPTIMAGE, strip.take().value);
    return MACRO_OK;
}

/// Lets the user set up a strip of the instance and composes it; no image when the user cancels.
OwnedImage stripFromDialog(HWND mainWindow, StripKind kind, const Instance& source)
{
    StripParams params;
    params.kind = kind;
    params.pixelType = source.type();
    params.boxTitle = GetWindowText(mainWindow).substr(0, 63);
    params.title = titleOf(kind);
    // Read after the kind is set and before the resolution below, so for halftones the image's own
    // resolution replaces any value that the profile supplies.
    readProfile(params);
    const bool halftone = kind == StripKind::Halftone;
    if (halftone) {
        const int32_t dotsPerMetre = source.image().resolution().x;
        // An inch is 0.0254 metres, hence 254 over 10000. 11811 dots per metre give 2999994; the
        // added 500 lifts this to 3000494, which divides to 300 instead of 299. The product is
        // taken in 64 bits because a large resolution would overflow 32.
        params.outputDpi = clampToShort((int64_t{dotsPerMetre} * 254 + 500) / 10000);
    }
    const kit::ParkedRecord parked(&params);
    if (!parked.isParked()) {
        MessageBeep(0);
        MessageBox(mainWindow, "Insufficient memory to complete operation.", params.boxTitle,
                   MB_OK | MB_ICONEXCLAMATION);
        return OwnedImage{};
    }
    if (!(halftone ? askForHalftones(params) : askForRanges(params)))
        return OwnedImage{};
    // Halftone strips have a fixed grid, set after the dialog so that it replaces whatever the
    // parameters held: 2 by 2 tiles for one type in all screens, otherwise 2 columns of 3 rows.
    if (halftone) {
        params.columns = 2;
        params.rows = params.varyMode == kOneTypeAllScreens ? 2 : 3;
    }
    // Reached only after the user confirmed, so a cancelled dialog leaves the stored settings as
    // they were.
    writeProfile(params);
    const ProgressBlock progress = kit::progressTitled(params.title.c_str());
    return composeTestStrips(source, params, &progress);
}

int16_t runStrip(HWND mainWindow, int16_t subCommand, InstanceId active)
{
    // This range check makes the cast to StripKind below valid and keeps titleOf within its table.
    const bool offered = subCommand >= 0 && subCommand <= static_cast<int16_t>(StripKind::Halftone);
    const Instance source(active);
    if (!offered || !source) {
        MessageBeep(0);
        return kCommandHandled;
    }
    if (!composable(source.type())) {
        MessageBox(mainWindow, "Test strips need a bilevel, gray, palette or RGB image.",
                   GetWindowText(mainWindow), MB_OK | MB_ICONEXCLAMATION);
        return kCommandHandled;
    }
    OwnedImage strip = stripFromDialog(mainWindow, static_cast<StripKind>(subCommand), source);
    if (!strip)
        return kCommandHandled;
    // Only borrows the id to mark the new image as modified; strip still owns it until take()
    // hands it to the caller as the return value.
    const Image image(strip.get());
    image.setModified(true);
    return strip.take().value;
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/, InstanceId active,
                          int16_t /*reserved2*/, int16_t subCommand, ProgressProc progress)
{
    // The kit functions called further down take neither the window nor the progress procedure, so
    // both are handed over before any work begins.
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [&] { return runStrip(mainWindow, subCommand, active); });
}

int16_t LIBMAIN(HINSTANCE /*instance*/)
{
    makeLabelFont();
    return 1;
}

int16_t WEP(int16_t /*reason*/)
{
    deleteLabelFont();
    return 1;
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] {
        // The code is judged before the arguments, so an unknown code answers MACRO_BADCODE even
        // without arguments. A null argument block fails here and is not dereferenced.
        if (!isStripCode(functionCode))
            return MACRO_BADCODE;
        return args ? playStrip(functionCode, *args, exec) : MACRO_FAILED;
    });
}
