#include "standins/host/window/status_line.h"

#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/files/file_formats.h"

#include <cctype>

namespace qv::host {
namespace {

constexpr const char* kClassName = "QvStatusLine";
constexpr int kPadding = 8;
constexpr int kBarWidth = 160;
constexpr int kBarHeight = 8;
constexpr COLORREF kRecordingRed = RGB(200, 40, 40);

std::string valueAt(const Image& image, POINT pixel)
{
    const OpenInstance one(image.id(), IMA_READ, {pixel.x, pixel.y, pixel.x, pixel.y});
    switch (one ? one.type() : IMT_BILEVEL) {
    case IMT_BILEVEL:
        return one ? std::to_string(bitAt(one.line<uint8_t>(0).data(), one.firstBit())) : "";
    case IMT_RGB:
        return formatText("%d %d %d", one.line<Rgb>(0)[0].red, one.line<Rgb>(0)[0].green,
                          one.line<Rgb>(0)[0].blue);
    case IMT_GRAY12:
        return std::to_string(one.line<uint16_t>(0)[0]);
    case IMT_FLOAT:
        return formatText("%.5g", one.line<float>(0)[0]);
    default:
        return std::to_string(one.line<uint8_t>(0)[0]);
    }
}

/// The hint of the Esc key, unless the operation's own title already gives it ("<ESC> to abort").
std::string withEscapeHint(const std::string& title)
{
    const std::string lower = lowerCase(title);
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = lower.find("esc"); at != std::string::npos; at = lower.find("esc", at + 1)) {
        const bool wordStarts = at == 0 || !isLetter(lower[at - 1]);
        const bool wordEnds = at + 3 == lower.size() || !isLetter(lower[at + 3]);
        if (wordStarts && wordEnds)
            return title;
    }
    return title + " (Esc cancels)";
}

std::string describePointer(const Image& image, POINT pixel)
{
    const std::string value = valueAt(image, pixel);
    return value.empty() ? "" : formatText("%d, %d: %s", pixel.x, pixel.y, value.c_str());
}

std::string describeArea(const RECT& bounds)
{
    return formatText("Area %d × %d at %d, %d", inclusiveWidth(bounds), inclusiveHeight(bounds), bounds.left,
                      bounds.top);
}

std::string describeImage(const Document& document)
{
    const Image image = document.image();
    return formatText("Image %d: %d × %d %s, %d:%d", document.number(), image.width(), image.height(),
                      pixelTypeName(image.type()), document.view.magnification, document.view.reduction);
}

void drawLine(HDC dc, std::string_view text, const RECT& rect)
{
    DrawText(dc, text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

/// Draws a text at the right of the room, which shrinks by it.
void drawField(HDC dc, RECT& room, const std::string& text, COLORREF colour = GetSysColor(COLOR_BTNTEXT))
{
    if (text.empty())
        return;
    const int left = room.right - textWidth(text);
    SetTextColor(dc, colour);
    drawLine(dc, text, makeRect(left, room.top, room.right, room.bottom));
    fillRect(dc, rectAt(left - kPadding, room.top + 4, 1, heightOf(room) - 8), GetSysColor(COLOR_BTNSHADOW));
    room.right = clampToShort(left - 2 * kPadding);
}

LRESULT statusLineProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    app().status.paint(PaintContext(window));
    return 0;
}

} // namespace

void StatusLine::createWindow(HWND frame)
{
    const WNDCLASS description{
        .style = CS_HREDRAW, .lpfnWndProc = statusLineProc, .lpszClassName = kClassName};
    RegisterClass(&description);
    window = CreateWindow(kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame, 0, {});
}

void StatusLine::showPointer(HWND imageWindow, POINT pixel)
{
    pointerWindow_ = imageWindow;
    pointer_ = pixel;
    InvalidateRect(window, nullptr, false);
}

void StatusLine::showDrag(const RECT& shape)
{
    dragged_ = normalised(shape);
    InvalidateRect(window, nullptr, false);
    UpdateWindow(window);
}

void StatusLine::showProgress(std::string_view title, int percent)
{
    if (std::exchange(percent_, percent) == percent)
        return;
    change(progressTitle_, title);
    UpdateWindow(window);
}

void StatusLine::hideProgress()
{
    percent_.reset();
    change(progressTitle_, "");
}

void StatusLine::refresh()
{
    dragged_.reset();
    InvalidateRect(window, nullptr, false);
    InvalidateRect(toolBar, nullptr, false);
}

void StatusLine::change(std::string& text, std::string_view replacement)
{
    text = replacement;
    InvalidateRect(window, nullptr, false);
}

void StatusLine::paint(HDC dc) const
{
    const RECT client = clientRect(window);
    fillRect(dc, client, GetSysColor(COLOR_BTNFACE));
    fillRect(dc, rectAt(0, 0, client.right, 1), GetSysColor(COLOR_BTNSHADOW));
    SetBkMode(dc, TRANSPARENT);

    RECT room = makeRect(kPadding, 1, client.right - kPadding, client.bottom);
    drawField(dc, room, app().recorder.isRecording() ? "Recording" : "", kRecordingRed);
    if (const Document* document = app().workspace.active()) {
        const bool marked = dragged_ || document->selection().shape != ARZSHAPE_NONE;
        drawField(dc, room, describeImage(*document));
        drawField(dc, room, marked ? describeArea(dragged_.value_or(document->selectedRect())) : "");
        const bool pointed = pointer_ && pointerWindow_ == document->window;
        drawField(dc, room, pointed ? describePointer(document->image(), *pointer_) : "");
    }

    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (percent_)
        paintProgress(dc, room);
    else
        drawLine(dc, !hint_.empty() ? hint_ : !prompt_.empty() ? prompt_ : message_, room);
}

void StatusLine::paintProgress(HDC dc, const RECT& room) const
{
    const RECT bar = rectAt(room.left, room.top + (heightOf(room) - kBarHeight) / 2, kBarWidth, kBarHeight);
    fillRect(dc, bar, GetSysColor(COLOR_BTNSHADOW));
    fillRect(dc, rectAt(bar.left, bar.top, kBarWidth * *percent_ / 100, kBarHeight),
             GetSysColor(COLOR_HIGHLIGHT));
    drawLine(dc, withEscapeHint(progressTitle_),
             makeRect(bar.right + kPadding, room.top, room.right, room.bottom));
}

} // namespace qv::host
