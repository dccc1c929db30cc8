// Sievera, the filter extension: its entry points.

#include "extensions/kit/statements.h"
#include "extensions/processing/sievera/filter_dialog.h"
#include "extensions/processing/sievera/statements.h"

using namespace qv;
using namespace qv::sievera;

namespace {

constexpr int16_t kShowDialog = 100;

void letUserApply(const FilterOptions& proposed)
{
    // This is asked before the dialog is opened below, so that a dialog the user already had stays
    // open afterwards.
    const bool wasOpen = dialog.isOpen();
    EnableWindow(kit::mainWindow(), false);
    kit::openThroughMenu("SIEVERA.DLL", -1);
    // Opening the dialog reads the profile into the options, so the proposal must be set after
    // that. refreshDialog then brings it onto the screen.
    options = proposed;
    // FILTERCLIENTPROC disables the dialog when it is told that the application is disabled, so
    // the dialog is enabled again for the user to work in.
    dialog.enable(true);
    dialog.activate();
    refreshDialog();

    const bool stillToApply = kit::waitForUser("Select Filter And Apply");
    EnableWindow(kit::mainWindow(), true);
    if (stillToApply)
        apply();
    if (!wasOpen)
        dialog.destroy();
}

MacroResult play(uint16_t code, const MacroArgBlock* cells)
{
    const bool interactive = kit::isInteractive();
    const ImageId image = kit::activeImage();
    if (code == MC_FLT_SHOW) {
        if (cells->integer(0) == 0)
            dialog.close();
        return MACRO_OK;
    }
    const Filter* filter = filterWithCode(code);
    // An unknown code is turned away before the cells are read, so a caller may pass null
    // arguments with it.
    if (!filter)
        return MACRO_BADCODE;

    const FilterOptions played = optionsFrom(*filter, cells);
    if (image && interactive) {
        letUserApply(played);
        return MACRO_OK;
    }
    // The options are taken over even when no image is open, and an open dialog shows them.
    options = played;
    refreshDialog();
    if (!image)
        return MACRO_NOIMAGE;
    apply();
    return MACRO_OK;
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/,
                          InstanceId /*active*/, int16_t /*reserved2*/, int16_t subCommand,
                          ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [subCommand] {
        if (subCommand == kShowDialog)
            showDialog();
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, args); });
}
