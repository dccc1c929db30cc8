// The multi-frame dialog: a list of the board's frame buffers, snapped into one by one or in groups, and
// transferred into new images.

#include "acquisition/frontends/grabdesk/board.h"
#include "acquisition/frontends/grabdesk/capture_dialog.h"
#include "acquisition/frontends/grabdesk/controls.h"
#include "common/image.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/services.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/text.h"
#include "platform/user/paint.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"

#include <algorithm>

namespace qv::grabdesk {
namespace {

// Lines that the list shows before it scrolls; a board with fewer buffers gets a shorter list.
constexpr int kMostLines = 9;
constexpr int kTextIndent = 4;

/// Marks of snapped buffers, which the list does not show as characters.
enum Mark : char { kInGroup = '!', kEndOfGroup = '_', kSingle = '=' };

// At least 1 whatever the driver answers, so the list has a first item to measure and buffer 0 can
// be the fallback.
int bufferCount()
{
    return std::max<int>(ask(ACQC_FRAMECOUNT), 1);
}

HWND list()
{
    return GetDlgItem(dialog().window, kBufferList);
}

// A list box cannot change an item's text in place, so the item is deleted and inserted again at
// its index. Deleting the selected item drops the selection, hence the saved index that is set
// again.
void setItem(int index, std::string_view text)
{
    const HWND buffers = list();
    const auto selected = SendMessage(buffers, LB_GETCURSEL);
    SendMessage(buffers, LB_DELETESTRING, static_cast<WPARAM>(index));
    SendMessage(buffers, LB_INSERTSTRING, static_cast<WPARAM>(index), toParam(std::string(text).c_str()));
    SendMessage(buffers, LB_SETCURSEL, static_cast<WPARAM>(selected));
}

// Puts the mark before the label: buffer 0 with kInGroup becomes "!Frame 1". drawBuffer takes that
// first character off again and draws it as gray text and lines.
void mark(int index, char mark)
{
    setItem(index, formatText("%cFrame %d", mark, index + 1));
}

void unmark(int index)
{
    setItem(index, formatText("Frame %d", index + 1));
}

/// Keeps the current buffer and the group that starts there on the board, as the list can say them.
void clampToBoard(AcqSettings& settings)
{
    const int16_t count = static_cast<int16_t>(bufferCount());
    if (settings.framesPerSnap >= count)
        settings.framesPerSnap = static_cast<int16_t>(count - 1);
    if (settings.frameBuffer >= count || settings.frameBuffer < 0)
        settings.frameBuffer = 0;
    // Comes after the reduction above, which leaves 0 on a board with one buffer.
    if (settings.framesPerSnap <= 0)
        settings.framesPerSnap = 1;
    // Needs a valid current buffer, so it is last. With 4 buffers, current buffer 2 and 5 frames
    // per snap, the count first drops to 3 and here to 2, the buffers 2 and 3.
    if (settings.frameBuffer + settings.framesPerSnap > count)
        settings.framesPerSnap = static_cast<int16_t>(count - settings.frameBuffer);
}

void showFramesPerSnap()
{
    const AcqSettings& settings = dialog().settings();
    // The upper limit is what remains from the current buffer on: 4 buffers with buffer 2 current
    // allow 1 to 2.
    kit::setNumber(dialog().window, kFramesPerSnap, settings.framesPerSnap, 1,
                   bufferCount() - settings.frameBuffer);
}

/// The list's selection, or the current buffer when it has none.
void takeSelection()
{
    AcqSettings& settings = dialog().settings();
    const auto selected = SendMessage(list(), LB_GETCURSEL);
    if (selected >= 0)
        settings.frameBuffer = static_cast<int16_t>(selected);
    clampToBoard(settings);
    showFramesPerSnap();
}

// Snaps into consecutive buffers from the selected one, selecting each on the driver before its
// snap. A group of three ends up marked in group, in group, end of group; a group of one keeps the
// kSingle set before the loop.
void snapGroup()
{
    takeSelection();
    AcqSettings& settings = dialog().settings();
    const int first = settings.frameBuffer;
    const int count = settings.framesPerSnap;
    mark(first, kSingle);
    for (int q = 0; q < count; ++q) {
        setOption(ACQC_FRAMESELECT, static_cast<int16_t>(first + q));
        ACQSNAP();
        if (q < count - 1)
            mark(first + q, kInGroup);
        else if (count > 1)
            mark(first + q, kEndOfGroup);
    }
    // Moves on to the buffer after the group, or stays on the last one. With 4 buffers and 2 per
    // snap, a snap at 0 leads to 2; the next leads to 3, where the clamp cuts the group to 1.
    settings.frameBuffer = static_cast<int16_t>(std::min(first + count, bufferCount() - 1));
    clampToBoard(settings);
    showFramesPerSnap();
    selectBuffer();
}

// Fetches each buffer of the group into an image and hands the host those that succeeded. The
// current buffer does not move, so the closing selectBuffer takes the driver back from the group's
// last buffer to its first.
void transferGroup()
{
    takeSelection();
    const AcqSettings& settings = dialog().settings();
    int16_t last = -1;
    for (int q = 0; q < settings.framesPerSnap; ++q) {
        setOption(ACQC_FRAMESELECT, static_cast<int16_t>(settings.frameBuffer + q));
        last = ACQGETIMAGE(-1);
        if (last >= 0)
            kit::request(SVC_ADOPTIMAGE, last);
    }
    if (last >= 0)
        DISPLAYSETWINDOWPALETTE(dialog().window, Image(ImageId{last}).type(), 0, ImageId{});
    recordNewSnap();
    selectBuffer();
}

void clearCurrent()
{
    const AcqSettings& settings = dialog().settings();
    setOption(ACQC_FRAMESELECT, settings.frameBuffer);
    ACQCLEARSCREEN();
    unmark(settings.frameBuffer);
    selectBuffer();
}

void fillColours(HDC dc, const RECT& rect, bool selected)
{
    const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
    const OwnedBrush brush(CreateSolidBrush(back));
    FillRect(dc, rect, brush.get());
    // TextOut fills the character cells with this colour, so it has to match the brush.
    SetBkColor(dc, back);
}

void drawLine(HDC dc, int left, int right, int y)
{
    MoveTo(dc, left, y);
    LineTo(dc, right, y);
}

} // namespace

void setUpBuffers()
{
    CaptureDialog& state = dialog();
    const HWND buffers = list();
    clampToBoard(state.settings());
    const int count = bufferCount();
    for (int i = 0; i < count; ++i) {
        setOption(ACQC_FRAMESELECT, static_cast<int16_t>(i));
        ACQCLEARSCREEN();
        SendMessage(buffers, LB_INSERTSTRING, static_cast<WPARAM>(i),
                    toParam(formatText("Frame %d", i + 1).c_str()));
    }
    // Sizes the list to whole lines: the height of item 0 times the lines shown, plus the borders.
    // With 16-pixel lines and 2 pixels of border, 4 buffers give 66 and 12 buffers give 9 * 16 + 2
    // = 146.
    RECT item{};
    SendMessage(buffers, LB_GETITEMRECT, 0, toParam(&item));
    state.lineHeight = heightOf(item);
    const RECT where = rectInParent(buffers);
    const RECT inside = clientRect(buffers);
    const int frame = heightOf(where) - heightOf(inside);
    MoveWindow(buffers, where.left, where.top, widthOf(where),
               std::min(count, kMostLines) * state.lineHeight + frame);
    // The loop left the driver on the last buffer; this returns it to the current one.
    selectBuffer();
    showFramesPerSnap();
    if (!state.settings().twoMonitorLive)
        openLiveDisplay();
}

// Brings driver, live area and list to the record's current buffer. LB_SETCURSEL sends no
// LBN_SELCHANGE, so this does not come back through bufferCommand.
void selectBuffer()
{
    const CaptureDialog& state = dialog();
    setOption(ACQC_FRAMESELECT, state.settings().frameBuffer);
    if (state.mode == LiveMode::Software) {
        const RECT live = rectInParent(GetDlgItem(state.window, kLiveArea));
        const RECT shown = rectAt(live.left, live.top, state.liveWidth, state.liveHeight);
        InvalidateRect(state.window, &shown, false);
    }
    SendMessage(list(), LB_SETCURSEL, static_cast<WPARAM>(state.settings().frameBuffer));
}

// Returns true for the controls of the multi-frame dialog even when the notification needs no
// action, and false for other controls or other commands' dialogs.
bool bufferCommand(int id, int notification)
{
    if (!dialog().isCommand(kMultiFrameCommand))
        return false;
    switch (id) {
    case kBufferList:
        if (notification == LBN_SELCHANGE) {
            takeSelection();
            selectBuffer();
        }
        return true;
    case kClear:
        clearCurrent();
        return true;
    case kMultiSnap:
        snapGroup();
        return true;
    case kTransfer:
        transferGroup();
        return true;
    case kFramesPerSnap:
        if (notification == NUMN_SPINRELEASE || notification == NUMN_EDITEND) {
            AcqSettings& settings = dialog().settings();
            settings.framesPerSnap = kit::wholeNumberIn(dialog().window, kFramesPerSnap);
            clampToBoard(settings);
            showFramesPerSnap();
        }
        return true;
    default:
        return false;
    }
}

void measureBuffer(HWND window, MEASUREITEMSTRUCT& item)
{
    if (item.CtlID == kBufferList)
        item.itemHeight =
            static_cast<uint16_t>(fontMetrics(handleFrom<HFONT>(SendMessage(window, WM_GETFONT))).tmHeight);
}

void drawBuffer(const DRAWITEMSTRUCT& item)
{
    // An item number of 0xFFFF is -1 in 16 bits: there is no item whose text could be fetched.
    if (item.CtlID != kBufferList || item.itemID == 0xFFFF)
        return;
    std::string label(static_cast<size_t>(SendMessage(item.hwndItem, LB_GETTEXTLEN, item.itemID)), '\0');
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, toParam(label.data()));
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const HDC dc = item.hDC;
    const RECT& rect = item.rcItem;
    fillColours(dc, rect, selected);
    const char mark = label.empty() ? '\0' : label.front();
    // A plain label starts with the F of "Frame", so it cannot be taken for a marked one.
    const bool marked = mark == kInGroup || mark == kEndOfGroup || mark == kSingle;
    if (marked)
        label.erase(0, 1);
    SetTextColor(dc, GetSysColor(marked     ? COLOR_GRAYTEXT
                                 : selected ? COLOR_HIGHLIGHTTEXT
                                            : COLOR_WINDOWTEXT));
    TextOut(dc, rect.left + kTextIndent, rect.top, label);
    if (mark == kSingle)
        drawLine(dc, rect.left, rect.right, rect.top);
    // The bottom of a rectangle lies outside it, so the last line of pixels is one above.
    if (mark == kSingle || mark == kEndOfGroup)
        drawLine(dc, rect.left, rect.right, rect.bottom - 1);
    // DrawFocusRect inverts what is there, so it follows the fill, the text and the lines.
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, rect);
}

} // namespace qv::grabdesk
