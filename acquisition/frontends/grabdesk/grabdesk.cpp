// Grabdesk's entry points: the menu commands and the statements, each with the driver open for the call.

#include "acquisition/frontends/grabdesk/grabdesk.h"

#include "acquisition/frontends/grabdesk/board.h"
#include "acquisition/frontends/grabdesk/capture_dialog.h"
#include "acquisition/frontends/grabdesk/frame_buffer_copy.h"
#include "acquisition/frontends/grabdesk/settings.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "acquisition/frontends/grabdesk/timed_series.h"
#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/kit/services.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

#include <memory>
#include <new>

using namespace qv;
using namespace qv::grabdesk;

namespace {

constexpr int16_t kActiveImage = -2;

const char* dialogOf(int16_t command)
{
    switch (command) {
    case kAcquireCommand:
        return "DLG_ACQUIRE";
    case kTimedCommand:
        return "DLG_TIMED";
    case kVideoMathCommand:
        return "DLG_VIDEOMATH";
    case kMultiFrameCommand:
        return "DLG_MULTIFRAMES";
    default:
        return nullptr;
    }
}

void runCommand(AcqSettings& settings, InstanceId active)
{
    if (settings.command == kToFrameBufferCommand)
        return copyToFrameBuffer(active);
    if (settings.command == kMultiFrameCommand && ask(ACQC_FRAMECOUNT) < 2)
        return complain(text(kTwoBuffers));
    // The names are those of the dialog declarations. A command without one gives null, and
    // nothing opens. DialogBoxParam returns only when the dialog has ended, so the settings stay
    // valid throughout and hold the user's changes afterwards.
    if (const char* name = dialogOf(settings.command))
        DialogBoxParam(thisModule(), name, kit::mainWindow(), DLGGRABDESK, toParam(&settings));
}

/// The image that a statement's destination names: -1 for a new one, -2 for the active image, else the
/// number of an image in the statements.
int16_t destinationOf(int16_t cell)
{
    if (cell == -1)
        return -1;
    if (cell == kActiveImage)
        return static_cast<int16_t>(kit::request(SVC_GETACTIVEIMAGE));
    const HWND window = kit::windowNumbered(cell);
    return window ? kit::imageIn(window).value : int16_t{-1};
}

int16_t snapStatement(int16_t cell)
{
    const int16_t destination = destinationOf(cell);
    // A -1 from destinationOf() means a new image only if the statement asked for one. For any
    // other cell it means that no image was found, and going on would snap into a new image
    // instead.
    if (cell != -1 && destination < 0)
        return -1;
    const int16_t result = snapInto(destination);
    // The caller adopts any number from 0 up, so only a newly made image may be returned.
    // Destination 5 with result 5 gives -1; destination -1 with result 7 gives 7; a failed snap
    // stays negative.
    return result == destination ? int16_t{-1} : result;
}

void timedStatement(const MacroArgBlock& cells)
{
    const Series series{cells.text(0), cells.text(1), cells.integer(2), cells.integer(3),
                        static_cast<int32_t>(cells.cells[4])};
    runSeries(kit::mainWindow(), series);
}

} // namespace

int16_t LIBMAIN(HINSTANCE /*module*/)
{
    return 1;
}

int16_t WEP(int16_t /*exitCode*/)
{
    return 1;
}

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/, InstanceId active,
                          int16_t /*reserved2*/, int16_t subCommand, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [&]() -> int16_t {
        const std::unique_ptr<AcqSettings> settings(new (std::nothrow) AcqSettings);
        if (!settings)
            return 0;
        *settings = defaultSettings(subCommand, active ? IMINSTIMAGE(active).value : int16_t{-1});
        readProfile(*settings);
        // QVACQINIT has already told the user why it failed. The main window is not yet disabled
        // at this point, so returning here leaves nothing to undo.
        if (!QVACQINIT(mainWindow, 0))
            return kCommandHandled;
        fillMissingVoltages(*settings);
        // Disabled for the whole command, including the message boxes that the copy to the frame
        // buffer shows.
        EnableWindow(mainWindow, false);
        runCommand(*settings, active);
        QVACQCLOSE();
        // The dialogs work on this same record, so the profile is written only after the command
        // has run.
        writeProfile(*settings);
        // Must come before SetFocus, since a disabled window cannot take the focus.
        EnableWindow(mainWindow, true);
        SetFocus(mainWindow);
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_OK, [&] {
        QVACQINIT(mainWindow, 0);
        // Stays negative for statements that hand back no image, the timed one among them, so that
        // nothing is adopted at the end.
        int16_t made = -1;
        switch (functionCode) {
        case MC_ACQ_AVERAGE:
            made = ACQADD(args->integer(0), args->integer(1), exec);
            break;
        case MC_ACQ_SNAP:
            made = snapStatement(args->integer(0));
            break;
        case MC_ACQ_TIMED:
            timedStatement(*args);
            break;
        default:
            break;
        }
        QVACQCLOSE();
        // Adoption waits until the driver is closed; by then the image exists apart from the frame
        // buffer.
        if (made >= 0)
            kit::request(SVC_ADOPTIMAGE, made);
        return MACRO_OK;
    });
}
