// Chanmix, the extension that converts between colour models and takes channels apart and together: its
// entry points.

#include "common/extension.h"
#include "extensions/colour/chanmix/dialogs.h"
#include "extensions/colour/chanmix/operations.h"
#include "extensions/colour/chanmix/statements.h"
#include "platform/user/window.h"

using namespace qv;
using namespace qv::chanmix;

namespace {

// Runs one dialog from stored choices to shown result. The work itself is done inside ask, while
// the dialog is open; what is left here is to give a new image its window.
void runCommand(int16_t subCommand, InstanceId active)
{
    Parameters parameters{.subCommand = subCommand, .instance = active};
    readProfile(parameters);
    EnableWindow(kit::mainWindow(), false);
    const bool confirmed = ask(parameters);
    EnableWindow(kit::mainWindow(), true);
    // Written after Cancel as well, so the buttons last chosen come up again the next time.
    writeProfile(parameters);
    // A conversion in place and a merge leave `result` empty, as they change an image that already
    // has a window.
    if (!confirmed || !parameters.result)
        return;
    if (subCommand == kTransform)
        showNamed(parameters.result, modelName(parameters.destinationModel()));
    else if (subCommand == kExtract)
        showNamed(parameters.result, channelName(parameters.channel()));
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/, InstanceId active,
                          int16_t /*reserved2*/, int16_t subCommand, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [=] {
        // The sub-commands are the consecutive numbers 100 to 102, so the two bounds admit just
        // these three. Other numbers, or no active image, do nothing and still count as handled.
        if (active && subCommand >= kTransform && subCommand <= kMerge)
            runCommand(subCommand, active);
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, *args, exec); });
}

int16_t RESSOURCEFUNCTION(int16_t /*reserved1*/, int16_t /*reserved2*/, int16_t code, int16_t /*reserved3*/,
                          int16_t /*reserved4*/, ToolBitmapRequest* request)
{
    return kit::loadToolBitmaps(code, request);
}
