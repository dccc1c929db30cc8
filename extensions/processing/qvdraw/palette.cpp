/*
 * Runs the tool window: a row of picture buttons that each open the prompt for one tool, above two
 * check boxes. showPalette opens the dialog, whose procedure passes its window to the shared
 * palette object during WM_INITDIALOG; the buttons are created after that, in that window.
 * Destroying the palette also destroys the prompt.
 */
#include "extensions/processing/qvdraw/palette.h"

#include "controls/knobwell/knobwell.h"
#include "extensions/processing/qvdraw/prompt.h"
#include "extensions/processing/qvdraw/qvdraw.h"
#include "platform/gdi/art.h"

namespace qv::qvdraw {
namespace {

using namespace ui;

constexpr int kExit = 500;
constexpr int kButtonSide = 32;

struct ToolButton {
    uint16_t id;
    Tool tool;
    const char* up;
    const char* down;
};

constexpr std::array<ToolButton, 4> kButtons{{{108, Tool::Line, "lineup", "linedn"},
                                              {115, Tool::Box, "rectup", "rectdn"},
                                              {113, Tool::Ellipse, "ellipup", "ellipdn"},
                                              {121, Tool::Polygon, "irregup", "irregdn"}}};

// clang-format off
const Dialog declaration{150, "Draw", Column{
    Placeholder{kNoId, Pixels{kButtons.size() * kButtonSide, kButtonSide}},
    Separator{},
    Row{Spacer{0}, Column{Spacer{0}, Check{kThickLines, "&Thick Lines"}, Check{kFill, "&Fill"}, Spacer{0}}},
    Gap{0}}, Margin{0}, Style{WS_MINIMIZEBOX}};
// clang-format on

bool createButtons()
{
    int x = 0;
    return std::ranges::all_of(kButtons, [&x](const ToolButton& button) {
        // exchange hands out the old x and then advances it, placing the buttons at 0, 32, 64 and
        // 96. The first that fails stops the loop, and showPalette then destroys the dialog.
        const int16_t left = clampToShort(std::exchange(x, x + kButtonSide));
        return static_cast<bool>(NEWBUTTONCNTL(thisModule(), palette.window(), button.id, left, 0, 0,
                                               button.down, button.up, {}, {}));
    });
}

void onCommand(HWND window, int id, int notification)
{
    const auto* button = std::ranges::find(kButtons, id, &ToolButton::id);
    if (id == IDOK || id == IDCANCEL || id == kExit) {
        palette.destroy();
    } else if (button != kButtons.end() && notification != KNBN_MOUSEOVER) {
        // Any click leaves the button pressed, but only the left one chooses the tool.
        SendDlgItemMessage(window, id, KNBM_SETSTATE, 0);
        if (notification == KNBN_CLICK)
            openPrompt(button->tool);
    }
}

void paintIcon(HWND window)
{
    const OwnedBitmap icon(LoadBitmap(thisModule(), "TOOLICON"));
    // The temporary paint context lasts until the end of this statement, and so spans the drawing.
    drawBitmap(PaintContext(window), 0, 0, icon.get());
}

} // namespace

kit::ModelessDialog palette;

// True only when this call has opened the palette with all its buttons. If the prompt or the
// palette can be activated instead, nothing is opened and the answer is false.
bool showPalette()
{
    if (prompt.activate() || palette.activate())
        return false;
    if (palette.open(declaration, DRAWMAINDLGPROC) && !createButtons())
        palette.destroy();
    return palette.isOpen();
}

} // namespace qv::qvdraw

using namespace qv::qvdraw;

LRESULT DRAWMAINDLGPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        palette.onInitDialog(window);
        qv::kit::placeAtRightEdge(window, kCaptionsDown);
        return 1;
    case WM_ACTIVATE:
        palette.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        // Win16 packs the notification code into the high word of lParam and gives the control's
        // id in wParam.
        onCommand(window, wParam, HIWORD(lParam));
        return 1;
    case WM_SYSCOMMAND:
        // Without an icon of its class, a minimised window may paint its own.
        if (wParam == SC_MINIMIZE)
            SetClassWord(window, GCW_HICON, 0);
        // Zero leaves the command to the default handling, which does the minimising itself.
        return 0;
    case WM_PAINT:
        // At normal size the default handling paints the dialog; only the minimised window is
        // painted here.
        if (!IsIconic(window))
            return 0;
        paintIcon(window);
        return 1;
    case WM_DESTROY:
        palette.onDestroy();
        prompt.destroy();
        return 0;
    default:
        return 0;
    }
}
