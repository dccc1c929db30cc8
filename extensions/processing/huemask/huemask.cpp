/*
 * Joins the colour segmentation to the host. The menu and macro entry points connect the kit and
 * join as a client before they open the dialog or play a statement. From then on `CSEGCLIENTPROC`
 * receives the host's messages, and `follow` uses them to keep mask, preview and dialogs in step
 * with the images. Work is done in segmentation.cpp on the shared `state`; here arguments are
 * checked before they get there.
 */
#include "extensions/processing/huemask/huemask.h"

#include "extensions/kit/client.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/huemask/dialogs.h"
#include "extensions/processing/huemask/segmentation.h"
#include "platform/user/mdi.h"

using namespace qv;
using namespace qv::huemask;

namespace {

constexpr int16_t kShowDialog = 100;

kit::Client client{CSEGCLIENTPROC};

// Fits enumerations that count up from 0 without gaps. With `SelectMode::Subtract` as the last, 0
// to 2 pass, while -1 and 3 do not.
template <class Mode>
constexpr bool isModeUpTo(Mode last, int value)
{
    return value >= 0 && value <= static_cast<int>(last);
}

// A number out of range is passed over without an error: `play` still answers `MACRO_OK`.
void playCreateMask(int16_t mode)
{
    if (!isModeUpTo(MaskMode::BilevelInplace, mode))
        return;
    state.maskMode = MaskMode{mode};
    makeMask();
}

// Both arguments are checked before either is stored, so a statement with a good mode and
// sensitivity 6 leaves the settings as they were.
void playSelect(int16_t mode, int16_t sensitivity)
{
    if (!isModeUpTo(SelectMode::Subtract, mode) || !ColourTable::isSensitivity(sensitivity))
        return;
    state.selectMode = SelectMode{mode};
    state.sensitivity = sensitivity;
    selectColours();
}

/// A load that failed was recorded all the same, so it must not end the playback.
void playLoad(const char* path, Loading loading)
{
    // The path in the statement is then left aside, and the file that the user chooses is recorded
    // instead.
    if (kit::isInteractive())
        askAndLoadRanges(loading);
    else
        loadRanges(path, loading);
}

void playSave(const char* path, int16_t model)
{
    if (kit::isInteractive())
        return askAndSaveRanges();
    // A number that is not `CM_HSI` counts as RGB. The choice stays in `state`, so the dialog's
    // menu shows it afterwards.
    state.fileModel = model == CM_HSI ? CM_HSI : CM_RGB;
    saveRanges(path);
}

// A known statement may change what the dialog shows, hence the one refresh at the end. An unknown
// code returns before `cells` is touched, so it may come without arguments.
MacroResult play(uint16_t code, const MacroArgBlock* cells)
{
    switch (code) {
    case MC_SEG_CREATEMASK:
        playCreateMask(cells->integer(0));
        break;
    case MC_SEG_LOAD:
    case MC_SEG_MERGE:
        playLoad(cells->text(0), code == MC_SEG_MERGE ? Loading::Merge : Loading::Replace);
        break;
    case MC_SEG_RESET:
        reset();
        break;
    case MC_SEG_SAVE:
        playSave(cells->text(0), cells->integer(1));
        break;
    case MC_SEG_SELECT:
        playSelect(cells->integer(0), cells->integer(1));
        break;
    case MC_SEG_SHOW:
        // Playback closes the dialog but does not open it; a value other than 0 has no effect.
        if (cells->integer(0) == 0)
            dialog.close();
        break;
    case MC_SEG_PREVIEW:
        cells->integer(0) == 0 ? endPreview() : showPreview();
        break;
    default:
        return MACRO_BADCODE;
    }
    refreshDialog();
    return MACRO_OK;
}

void follow(const MSG& message, int16_t stage)
{
    switch (message.message) {
    // The main dialog is hidden while the picker is open, so the one that is showing is enabled or
    // disabled.
    case WM_ENABLE:
        (selectDialog.isOpen() ? selectDialog : dialog).enable(message.wParam != 0);
        return;
    case WM_PAINT:
        // The mask has to be current before the window draws with it, so the later stage is of no
        // use. Without a rectangle there is nothing to update.
        if (stage == STAGE_BEFORE && message.lParam)
            updatePreview(message.hwnd, *pointerFrom<const RECT>(message.lParam));
        return;
    case WM_RBUTTONUP:
        return finishPick();
    case WM_MDIACTIVATE:
        // Zero means that the window is being left. Its mask goes now, while `dropMask` can still
        // reach it through the active image.
        if (message.wParam == 0)
            dropMask();
        return refreshDialog();
    case HOSTN_IMAGESCHANGED:
        dropMask();
        return refreshDialog();
    case HOSTN_UNREGISTERED:
        return client.forget();
    case HOSTN_CLOSING:
        // The dialog goes first, as its `WM_DESTROY` still closes the picker and drops the mask.
        // Clearing `state` last frees the table.
        dialog.destroy();
        client.leave();
        state = {};
        return;
    default:
        return;
    }
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/,
                          InstanceId /*active*/, int16_t /*reserved2*/, int16_t subCommand,
                          ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    if (subCommand != kShowDialog)
        return kCommandHandled;
    return guarded(false, [] {
        client.join();
        return showDialog();
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] {
        // Joining is needed even when no dialog is open, because a preview started by a macro
        // depends on the paint messages.
        if (!kit::activeImage())
            return MACRO_NOIMAGE;
        client.join();
        return play(functionCode, args);
    });
}

// The whole mask is filled again at each call once there is a table, so the caller sees the pixels
// as they are now. Without a table, a mask that exists is returned as it stands.
ImageId CSEGGETACTIVEMASK(ImageId image)
{
    return guarded(ImageId{}, [image] {
        const Image target(image);
        if (state.table && (maskOf(target) || image == kit::activeImage()))
            buildMask(target, *state.table);
        return maskOf(target);
    });
}

LRESULT CSEGCLIENTPROC(HWND window, int16_t /*clientId*/, int16_t stage, uint16_t message, WPARAM wParam,
                       LPARAM lParam)
{
    return guarded(0, [=] {
        follow({window, message, wParam, lParam}, stage);
        return 0;
    });
}
