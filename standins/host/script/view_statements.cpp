/*
 * Changes how an open image is shown and answers questions about the open windows. A change goes
 * through window messages or the document itself, and then the matching statement is added to the
 * application's recorder. Refused values throw before either happens, so they leave no trace in
 * the recording. The questions take their arguments as cells and write the answer through a
 * pointer found in one of them, but only if it is not null.
 */
#include "standins/host/script/view_statements.h"

#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "standins/host/application.h"
#include "standins/host/documents/image_view.h"
#include "standins/host/user_error.h"

namespace qv::host {
namespace {

bool isPowerOfTwo(int value)
{
    // A power of two has one bit set, and clearing the lowest set bit leaves zero: 8 & 7 is 0, but
    // 6 & 5 is 4. Zero would pass that test, so the first one keeps it out.
    return value > 0 && (value & (value - 1)) == 0;
}

void recordZoom(int factor)
{
    app().recorder.add(formatText("QvWsZoom(%d)", factor));
}

} // namespace

void zoomTo(Document& document, int factor)
{
    const bool reducing = factor < 0;
    const int steps = reducing ? -factor : factor;
    const int limit = reducing ? Viewport::kLargestReduction : Viewport::kLargestMagnification;
    // -1 needs a test of its own: its size, 1, is a power of two within the limit, but full size
    // is written as 1.
    if (!isPowerOfTwo(steps) || steps > limit || factor == -1)
        throw UserError("A zoom is 1, 2, 4, 8 or 16, or a reduction of -2 to -64, in powers of two.");

    // The window's own zoom commands keep the middle in view and tell the area tools.
    while (document.view.factor() != factor) {
        // Reductions are negative, so plain order gives the direction: on the way from -2 to 4 the
        // factor stays below 4, and the loop zooms in until the two are equal.
        const bool in = document.view.factor() < factor;
        SendMessage(document.window, WM_SYSCOMMAND, in ? SC_ZOOMIN : SC_ZOOMOUT);
    }
    recordZoom(factor);
}

void zoomOneStep(Document& document, bool in)
{
    const int before = document.view.factor();
    SendMessage(document.window, WM_SYSCOMMAND, in ? SC_ZOOMIN : SC_ZOOMOUT);
    // A step that leaves the factor as it was, as at the end of the range, is not recorded.
    if (document.view.factor() != before)
        recordZoom(document.view.factor());
}

void panTo(Document& document, POINT pixel)
{
    SendMessage(document.window, WM_HSCROLL, SB_THUMBPOSITION, LOWORD(pixel.x));
    SendMessage(document.window, WM_VSCROLL, SB_THUMBPOSITION, LOWORD(pixel.y));
    app().recorder.add(formatText("QvWsPan(%d, %d)", pixel.x, pixel.y));
}

void moveTo(Document& document, POINT corner)
{
    const RECT window = windowRect(document.window);
    // MoveWindow sets place and size together, so the present size is handed back unchanged.
    MoveWindow(document.window, corner.x, corner.y, widthOf(window), heightOf(window));
    app().recorder.add(formatText("QvWsMove(%d, %d)", corner.x, corner.y));
}

void showRulers(Document& document, bool shown)
{
    setRulersShown(document, shown);
    app().recorder.add(formatText("QvWsRulerShow(%d)", shown ? 1 : 0));
}

void setRulerUnit(Document& document, int unit)
{
    if (unit < int(RulerUnit::Pixels) || unit > int(RulerUnit::Centimetres))
        throw UserError(
            "Rulers count 0 pixels, 1 the spatial calibration's units, 2 inches or 3 centimetres.");
    document.rulerUnit = static_cast<RulerUnit>(unit);
    document.repaint();
    app().recorder.add(formatText("QvWsRulerType(%d)", unit));
}

void findNumber(const MacroArgBlock& arguments)
{
    const std::string_view title = arguments.text(0);
    // Stays -1 when no title matches. Of several windows with the same title, the first in the
    // workspace's order counts.
    int32_t number = -1;
    for (const Document& document : app().workspace.documents()) {
        if (equalsIgnoringCase(GetWindowText(document.window), title)) {
            number = document.number();
            break;
        }
    }
    if (auto* result = pointerFrom<int32_t>(arguments.cells[1]))
        *result = number;
}

namespace {

/// The gallery's window holds its pages in a control of this class and id.
constexpr const char* kGalleryPagesClass = "GALLERYAREA";
constexpr int kGalleryPagesId = 101;

HWND galleryWindow()
{
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        const HWND pages = GetDlgItem(window, kGalleryPagesId);
        // The id alone could belong to a control of some other window, so the class must match
        // too.
        if (pages && equalsIgnoringCase(GetClassName(pages), kGalleryPagesClass))
            return window;
    }
    return {};
}

/// Its View menu, the last, lists the open galleries and checks the active one.
int32_t checkedGallery(HWND window)
{
    const HMENU bar = GetMenu(window);
    // Positions count from 0, so the last of five menus is at 4. Without a menu bar, `view` stays
    // null and the loop below does not run.
    const HMENU view = bar ? GetSubMenu(bar, GetMenuItemCount(bar) - 1) : HMENU{};
    for (int item = 0; view && item < GetMenuItemCount(view); ++item) {
        if (GetMenuState(view, item, MF_BYPOSITION) & MF_CHECKED)
            return GetMenuItemID(view, item);
    }
    return -1;
}

} // namespace

void findActiveGallery(const MacroArgBlock& arguments)
{
    const HWND window = galleryWindow();
    const int32_t item = window ? checkedGallery(window) : -1;
    if (auto* result = pointerFrom<int32_t>(arguments.cells[0]))
        *result = item;
}

void copyName(const MacroArgBlock& arguments)
{
    const Document* document = app().workspace.numbered(arguments.integer(0));
    if (!document)
        throw UserError(formatText("There is no image number %d.", arguments.integer(0)));
    auto* buffer = pointerFrom<char>(arguments.cells[1]);
    // A size above 32767 that arrives as a negative 16-bit number gets its value back: -25536
    // becomes 40000.
    const auto size = static_cast<uint16_t>(arguments.integer(2));
    if (!buffer || size == 0)
        return;
    const std::string title = GetWindowText(document->window);
    // One place is kept for the closing null: with a size of 8, a title of 12 characters gives 7
    // and the null goes to index 7. A size of 0 has to return earlier, or `size - 1` would turn
    // into a huge length.
    const size_t length = std::min<size_t>(title.size(), size - 1);
    std::copy_n(title.begin(), length, buffer);
    buffer[length] = '\0';
}

} // namespace qv::host
