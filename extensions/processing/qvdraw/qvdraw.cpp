/*
 * Connects the drawing tools to the host. The menu command joins the client and shows the palette;
 * from then on the host's messages come through `DRAWCLIENTPROC` to `follow`, which paints,
 * confirms the prompt or hands them to the line editor.
 */
#include "extensions/processing/qvdraw/qvdraw.h"

#include "extensions/kit/client.h"
#include "extensions/processing/qvdraw/drawn_objects.h"
#include "extensions/processing/qvdraw/palette.h"
#include "extensions/processing/qvdraw/prompt.h"

using namespace qv;
using namespace qv::qvdraw;

namespace {

kit::Client client{DRAWCLIENTPROC};

// The order matters: the line being placed lies over the objects that the image carries.
void paint(HWND window, const RECT* painted)
{
    const PaintContext dc(window);
    paintDrawnObjects(window, dc, painted);
    if (lineEditor)
        lineEditor->paint(window, dc);
}

// True takes the message for the line editor; the other cases return false and let it go on.
bool follow(const MSG& message, int16_t stage)
{
    switch (message.message) {
    case WM_PAINT:
        if (stage == STAGE_AFTER)
            paint(message.hwnd, pointerFrom<const RECT>(message.lParam));
        return false;
    // The stage isn't checked: `confirmPrompt` does nothing once the prompt is closed.
    case WM_RBUTTONUP:
        confirmPrompt();
        return false;
    case WM_ENABLE:
        (prompt.isOpen() ? prompt : palette).enable(message.wParam != 0);
        return false;
    case HOSTN_IMAGESCHANGED:
        if (kit::shownImages().empty())
            palette.destroy();
        return false;
    case HOSTN_UNREGISTERED:
        client.forget();
        return false;
    case HOSTN_CLOSING:
        palette.destroy();
        client.leave();
        return false;
    default:
        return stage == STAGE_AFTER && lineEditor && lineEditor->handle(message);
    }
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/,
                          InstanceId /*active*/, int16_t /*reserved2*/, int16_t subCommand,
                          ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    // Another subcommand than 0 just connects. For 0 the result is 1 if the palette was opened
    // now, and 0 if it was open already or an exception was caught.
    if (subCommand != 0)
        return kCommandHandled;
    return guarded(false, [] {
        client.join();
        return showPalette();
    });
}

MacroResult MACROEXECFUNCTION(HWND /*mainWindow*/, uint16_t /*functionCode*/, const MacroArgBlock* /*args*/,
                              MacroExecBlock* /*exec*/)
{
    return MACRO_OK;
}

LRESULT DRAWCLIENTPROC(HWND window, int16_t /*clientId*/, int16_t stage, uint16_t message, WPARAM wParam,
                       LPARAM lParam)
{
    return guarded(false, [=] { return follow({window, message, wParam, lParam}, stage); });
}
