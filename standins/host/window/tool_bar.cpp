/*
 * Lays out, paints and runs the tool bar's window from one table of buttons. Painting, hit testing
 * and the bar's height all go through place(), so they agree on where a row breaks. Mouse messages
 * reach the ToolBar attached to the window, which tracks a hovered and a pressed command and posts
 * a completed click to the parent as WM_COMMAND. toolButtonRect takes the width from
 * app().status.toolBar, so that handle must be set before the bar is painted or pointed at.
 */
#include "standins/host/window/tool_bar.h"

#include "extensions/kit/tool_bitmaps.h"
#include "standins/host/application.h"
#include "standins/host/user_error.h"
#include "standins/host/window/tool_icons.h"

namespace qv::host {
namespace {

constexpr const char* kClassName = "QvToolBar";
constexpr int kRowHeight = 35;
constexpr int kMargin = 6;
constexpr int kButtonSize = 28;
constexpr int kGroupGap = 13;
constexpr int kTextPadding = 9;
constexpr COLORREF kRecordInk = RGB(200, 40, 40);
/// Those of the extensions' pictures on the bar, so that their buttons look like the host's.
constexpr COLORREF kIconInk = kit::ToolBitmaps::kInk;
constexpr COLORREF kCheckedFace = kit::ToolBitmaps::kPressedFace;

/// A button shows a text, a pair of its extension's bitmaps, or else the host's icon.
struct ToolButton {
    CommandId command;
    bool startsGroup = false;
    const char* text = nullptr;
    const char* upBitmap = nullptr;
    const char* downBitmap = nullptr;
};

// The order here is the order on the bar. Each command must be known to commandWithId, whose
// result paintButton dereferences.
constexpr ToolButton kButtons[] = {
    {kOpen},
    {kSave},
    {kUndo},
    {kZoomIn, true},
    {kZoomOut},
    {kBoxTool, true},
    {kEllipseTool},
    {kOutlineTool},
    {kDropArea},
    {kEqualizeBestFit, true, nullptr, "EQUALIZEUP", "EQUALIZEDN"},
    {kStretch, false, nullptr, "STRETCHUP", "STRETCHDN"},
    {kBinarize, false, nullptr, "BINARIZEUP", "BINARIZEDN"},
    {kOperations, false, nullptr, "OPERUP", "OPERDN"},
    {kBackground, false, nullptr, "BACKSUBUP", "BACKSUBDN"},
    {kFilter, true, "Filter"},
    {kFft, false, "FFT"},
    {kSegment, false, "Segment"},
    {kDraw, false, "Draw"},
    {kRecord, true},
    {kStop},
    {kPlay},
};

class ToolBar {
public:
    void paint(HDC dc, HWND window)
    {
        const RECT client = clientRect(window);
        fillRect(dc, client, GetSysColor(COLOR_BTNFACE));
        // Fills the one extra pixel that toolBarHeight adds below the last row.
        fillRect(dc, rectAt(0, client.bottom - 1, client.right, 1), GetSysColor(COLOR_BTNSHADOW));
        SetBkMode(dc, TRANSPARENT);
        for (const ToolButton& button : kButtons)
            paintButton(dc, button);
    }

    // Moves the hover to the button under the point, or to none; {-1, -1} lies outside all buttons
    // and so clears it.
    void point(HWND window, POINT point)
    {
        const auto* found = std::ranges::find_if(kButtons, [point](const ToolButton& button) {
            return PtInRect(toolButtonRect(button.command), point);
        });
        const Command* command = found == std::end(kButtons) ? nullptr : commandWithId(found->command);
        if (std::exchange(hovered_, command) == command)
            return;
        // The capture is how the bar learns that the pointer has left.
        if (hovered_)
            SetCapture(window);
        else if (GetCapture() == window)
            ReleaseCapture();
        app().status.showHint(hovered_ ? hovered_->hint : "");
        InvalidateRect(window, nullptr, false);
    }

    void press(HWND window)
    {
        pressed_ = hovered_;
        InvalidateRect(window, nullptr, false);
    }

    void release(HWND window)
    {
        // A click counts if the button went down and came up over the same command: pressed on
        // kSave and released on kUndo, the pointers differ and nothing is sent.
        const Command* clicked = std::exchange(pressed_, nullptr) == hovered_ ? hovered_ : nullptr;
        // Clears the hover, and with it the capture and the hint, before the command is posted;
        // clicked was taken first because hovered_ is null after this.
        point(window, {-1, -1});
        if (clicked)
            PostMessage(GetParent(window), WM_COMMAND, clicked->id);
    }

private:
    struct Bitmaps {
        OwnedBitmap up;
        OwnedBitmap down;
    };

    void paintButton(HDC dc, const ToolButton& button)
    {
        const Command& command = *commandWithId(button.command);
        const RECT rect = toolButtonRect(button.command);
        const bool available = command.isAvailable();
        // An unavailable button does not light up, although hovered_ still names it and its hint
        // is shown.
        const bool hovered = available && hovered_ == &command;
        // A pressed button rises while the pointer is off it and sinks again on return, since
        // pressed_ is kept until the release.
        const bool down = isChecked(command.id) || (hovered && pressed_ == &command);
        // A group that begins a row starts at kMargin + 1 and gets no separator. Elsewhere the
        // line stands 7 pixels left of the button, the middle of the 13-pixel gap.
        if (button.startsGroup && rect.left > kMargin + 1)
            fillRect(dc, rectAt(rect.left - kGroupGap / 2 - 1, rect.top + 4, 1, kButtonSize - 8),
                     GetSysColor(COLOR_BTNSHADOW));
        if (down || hovered)
            drawSmoothBox(dc, rect, 4, down ? kCheckedFace : CLR_INVALID,
                          GetSysColor(down ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));

        // The text branch changes the colour and the icon branch the origin; the next button
        // relies on both being put back when this goes out of scope.
        const SavedContext saved(dc);
        const COLORREF ink = !available && !down     ? GetSysColor(COLOR_BTNSHADOW)
                             : command.id == kRecord ? kRecordInk
                                                     : kIconInk;
        if (button.text) {
            SetTextColor(dc, ink);
            DrawText(dc, button.text, rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        } else if (button.upBitmap) {
            const Bitmaps& bitmaps = bitmapsOf(button, command);
            paintBitmap(dc, rect, down ? bitmaps.down.get() : bitmaps.up.get(), available);
        } else {
            const RECT icon = centredIn(rect, kIconSize, kIconSize);
            SetViewportOrg(dc, icon.left, icon.top);
            drawToolIcon(dc, command.id, ink);
        }
    }

    /// A button that is not available has its bitmap veiled with the face colour.
    static void paintBitmap(HDC dc, const RECT& button, HBITMAP bitmap, bool available)
    {
        const RECT rect = centredIn(button, bitmapSize(bitmap).width, bitmapSize(bitmap).height);
        drawBitmap(dc, rect.left, rect.top, bitmap);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // Has to follow drawBitmap, as it reads the drawn pixels back. Green alone serves as
        // brightness: with a face of 240, black becomes 160 and white 245, both grey.
        for (int y = rect.top; y < rect.bottom && !available; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const int level = (GetGValue(GetPixel(dc, x, y)) + 2 * GetGValue(face)) / 3;
                SetPixel(dc, x, y, RGB(level, level, level));
            }
        }
    }

    /// Fetched on the first paint, so that a run without a display loads no extension for them.
    const Bitmaps& bitmapsOf(const ToolButton& button, const Command& command)
    {
        // The entry is inserted before the load, so a failed load leaves an empty pair that is not
        // tried again at the next paint.
        const auto [entry, isNew] = bitmaps_.try_emplace(command.id);
        if (isNew) {
            ToolBitmapRequest request{{}, {}, button.upBitmap, button.downBitmap};
            try {
                app().extensions.entry<decltype(RESSOURCEFUNCTION)>(command.module, "RESSOURCEFUNCTION")(
                    0, 0, kLoadToolBitmaps, 0, 0, &request);
            } catch (const UserError&) {
                // The button stays blank, and a click on it tells what is missing.
            }
            entry->second = {OwnedBitmap(request.up), OwnedBitmap(request.down)};
        }
        return entry->second;
    }

    std::map<CommandId, Bitmaps> bitmaps_;
    const Command* hovered_ = nullptr;
    const Command* pressed_ = nullptr;
};

LRESULT toolBarProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<ToolBar> bar =
        message == WM_NCCREATE ? attachState<ToolBar>(window) : stateOf<ToolBar>(window);
    // Until WM_NCCREATE has attached a ToolBar, messages take the default branch.
    switch (bar ? message : WM_NULL) {
    case WM_PAINT:
        bar->paint(PaintContext(window), window);
        return 0;
    case WM_MOUSEMOVE:
        bar->point(window, MAKEPOINT(lParam));
        return 0;
    case WM_CANCELMODE:
        bar->point(window, {-1, -1});
        return 0;
    case WM_LBUTTONDOWN:
        // A press may come without a move before it, so the hover is brought up to date first.
        bar->point(window, MAKEPOINT(lParam));
        bar->press(window);
        return 0;
    case WM_LBUTTONUP:
        bar->release(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

HWND createToolBar(HWND frame)
{
    // Its rows change with its width.
    const WNDCLASS description{
        .style = CS_HREDRAW | CS_VREDRAW, .lpfnWndProc = toolBarProc, .lpszClassName = kClassName};
    RegisterClass(&description);
    return CreateWindow(kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame, 0, {});
}

namespace {

struct Placement {
    RECT button; ///< empty when the command has none
    int rows;
};

/// Lays the buttons out in rows as wide as the bar: a button that would pass its end begins a row.
Placement place(int command, int barWidth)
{
    Placement placement{{}, 1};
    int left = kMargin;
    for (const ToolButton& button : kButtons) {
        const int width = button.text ? textWidth(button.text) + 2 * kTextPadding : kButtonSize;
        int gap = button.startsGroup ? kGroupGap : 1;
        // A width of 0 or less means no wrapping, and left > kMargin keeps an overlong button from
        // leaving an empty row. At width 100 the first three buttons end at 35, 64 and 93; the
        // fourth would end at 134, past 94, and starts row 2.
        if (barWidth > 0 && left > kMargin && left + gap + width > barWidth - kMargin) {
            ++placement.rows;
            left = kMargin;
            gap = 1;
        }
        left += gap;
        // The loop goes on after a match because rows has to count the whole bar.
        if (button.command == command)
            placement.button = rectAt(
                left, (placement.rows - 1) * kRowHeight + (kRowHeight - kButtonSize) / 2, width, kButtonSize);
        left += width;
    }
    return placement;
}

} // namespace

int toolBarHeight(int width)
{
    return place(0, width).rows * kRowHeight + 1;
}

RECT toolButtonRect(int command)
{
    return place(command, clientRect(app().status.toolBar).right).button;
}

} // namespace qv::host
