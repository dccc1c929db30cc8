/*
 * Runs the gallery's window: a dialog whose client area is covered by one child control, on which
 * the active gallery's thumbnails are painted. The child paints itself but passes mouse buttons
 * up, so GALLERYMAINDLG receives clicks, scrolling, sizing and commands alike. Handlers change the
 * shared state or the active gallery's entries, then invalidate the area or draw the tag directly.
 * One state and one client serve a single window: setUp fills them in during creation, and closed
 * resets them on destruction.
 */
#include "extensions/gallery/gallery/window.h"

#include "extensions/gallery/gallery/commands.h"
#include "extensions/gallery/gallery/drawing_tools.h"
#include "extensions/gallery/gallery/grid.h"
#include "extensions/gallery/gallery/settings.h"
#include "extensions/kit/client.h"
#include "extensions/kit/statements.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/context.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/rect.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/text.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"

namespace qv::gallery {
namespace {

using namespace ui;

constexpr int kArea = 101;
constexpr const char* kAreaClass = "GALLERYAREA";
constexpr uint16_t kEnableWindows = 10;
// Columns and rows set the window's first size and nothing more; afterwards the grid follows the
// size of the area.
constexpr int kColumns = 3;
constexpr int kRows = 2;

const Dialog declaration{"Gallery",
                         "Gallery",
                         Column{Custom{kArea, kAreaClass, NoTabStop, Pixels{60, 60}}},
                         MenuBar{"GalleryMenu"},
                         Margin{0},
                         Style{WS_VSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_VISIBLE}};

// Everything remembered about the open window. A null window means there is none, a zero menuItem
// means no item of the main window's menu is checked for it, and firstRow counts rows of cells,
// not pixels or entries.
struct WindowState {
    HWND window;
    uint16_t menuItem = 0;
    int firstRow = 0;
    bool menuOpen = false;
    int textHeight = 8;
};

WindowState state;
// Joined at the end of setUp and left in closed, so its membership lasts as long as the window.
kit::Client client{GALLERYCLIENT};

HWND area()
{
    return GetDlgItem(state.window, kArea);
}

SIZE areaSize()
{
    const RECT rect = clientRect(area());
    return {int16_t(widthOf(rect)), int16_t(heightOf(rect))};
}

// Worked out afresh on each call from the area's size and the active gallery. Painting, hit
// testing and cell redrawing all use it, so they agree on where a cell lies. Without a gallery the
// preferred side and a count of zero stand in.
Grid currentGrid()
{
    const Gallery* gallery = shelf().active();
    return gridFor(areaSize(), gallery ? gallery->side : preferences().side,
                   gallery ? int(gallery->entries.size()) : 0);
}

/// The grid with the scroll bar set to it.
Grid laidOut()
{
    const Grid grid = currentGrid();
    if (!shelf().active() || grid.scrollMaximum == 0)
        state.firstRow = 0;
    // The row can lie past the end after the gallery shrinks or the window grows: row 4 with a
    // maximum of 2 becomes row 2.
    state.firstRow = std::min(state.firstRow, grid.scrollMaximum);
    // The range is set without redrawing because the position set next redraws the bar.
    SetScrollRange(state.window, SB_VERT, 0, shelf().active() ? grid.scrollMaximum : 0, false);
    SetScrollPos(state.window, SB_VERT, state.firstRow, true);
    return grid;
}

/// The cell of an entry as it is shown now, if it is.
std::optional<RECT> shownCell(const Grid& grid, size_t entry)
{
    // With three columns and firstRow 2, the first shown entry is 6. Entry 7 gets index 1, which
    // is column 1 of the top row, while entry 5 gets -1 and has no cell.
    const int first = state.firstRow * grid.columns;
    const int index = int(entry) - first;
    if (index < 0 || index >= grid.columns * grid.rows)
        return std::nullopt;
    return cellRect(grid, index % grid.columns, index / grid.columns);
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

/// White along the top and left, dark gray along the bottom and right, two pixels each.
void drawRaisedFrame(HDC dc, const RECT& frame)
{
    {
        const ScopedPen white(dc, kWhite);
        for (int i = 0; i < 2; ++i) {
            drawLine(dc, frame.left + i, frame.bottom - 1 - i, frame.left + i, frame.top + i);
            drawLine(dc, frame.left + i, frame.top + i, frame.right - i, frame.top + i);
        }
    }
    // Drawn after the white lines, so the two corners they share end up dark. LineTo leaves out
    // its end point, which is why the lines run to right - i and bottom - i.
    const Selected<HPEN> dark(dc, tools().darkPen.get());
    for (int i = 0; i < 2; ++i) {
        drawLine(dc, frame.right - 1 - i, frame.top + i, frame.right - 1 - i, frame.bottom - i);
        drawLine(dc, frame.left + i, frame.bottom - 1 - i, frame.right - i, frame.bottom - 1 - i);
    }
}

std::string labelOf(const Entry& entry)
{
    return lowerCase(fileNameOf(entry.path));
}

void drawLabel(HDC dc, const RECT& cell, const Entry& entry)
{
    const RECT bar{int16_t(cell.left + 6), int16_t(cell.bottom - state.textHeight - 5),
                   int16_t(cell.right - 5), int16_t(cell.bottom - 5)};
    FillRect(dc, bar, entry.selected ? tools().blueBrush.get() : tools().grayBrush.get());
    const Selected<HFONT> font(dc, tools().labelFont.get());
    std::string text = labelOf(entry);
    int width = GetTextExtent(dc, text).width;
    const int room = widthOf(bar);
    // The bar is 11 pixels narrower than the cell. In a cell 116 wide, text of 120 is cut to eight
    // characters and measured again, whereas text of 110 stays whole, starts at the left of the
    // 105-pixel bar and is clipped there.
    if (width > widthOf(cell)) {
        text = text.substr(0, 8);
        width = GetTextExtent(dc, text).width;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, entry.selected ? kWhite : RGB(0, 0, 0));
    const int x = width <= room ? bar.left + (room - width) / 2 : bar.left;
    ExtTextOut(dc, x, bar.top, ETO_CLIPPED, bar, text);
}

// The hollow brush leaves the picture inside the outline alone. Drawing the same outline in gray
// is how a removed tag is wiped without repainting the cell.
void drawTag(HDC dc, const RECT& cell, bool tagged)
{
    const RECT mark = inflated(cell, -5, -5);
    const Selected<HPEN> pen(dc, tagged ? tools().redPen.get() : tools().grayPen.get());
    const Selected<HBRUSH> hollow(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
}

void drawEntry(HDC dc, HDC memory, const Grid& grid, const RECT& cell, const Entry& entry)
{
    FillRect(dc, cell, tools().grayBrush.get());
    if (entry.bitmap) {
        const SIZE size = bitmapSize(entry.bitmap.get());
        // Selected within this block so that the bitmap leaves the memory context before the next
        // entry's goes in.
        const Selected<HBITMAP> picture(memory, entry.bitmap.get());
        // Centres the picture in its square: with a side of 192, a picture 192 x 128 starts 10
        // pixels from the cell's left and 10 + 32 from its top.
        const int x = cell.left + 10 + (grid.side - size.width) / 2;
        const int y = cell.top + 10 + (grid.side - size.height) / 2;
        BitBlt(dc, x, y, size.width, size.height, memory, 0, 0, SRCCOPY);
    }
    drawRaisedFrame(dc, inflated(cell, -2, -2));
    drawLabel(dc, cell, entry);
    if (entry.tagged)
        drawTag(dc, cell, true);
}

void paintGrid(HDC dc)
{
    const RECT whole = clientRect(area());
    Gallery* gallery = shelf().active();
    if (!gallery) {
        FillRect(dc, whole, tools().grayBrush.get());
        return;
    }
    // The thumbnails were mapped through this palette, so it must be selected and realized before
    // they are copied to the screen.
    const HPALETTE previous = SelectPalette(dc, tools().palette.get(), false);
    RealizePalette(dc);
    const OwnedContext memory(CreateCompatibleDC(dc));
    const Grid grid = currentGrid();
    // A first row beyond the last entry would show an empty area, so painting falls back to the
    // top.
    if (state.firstRow * grid.columns >= grid.count)
        state.firstRow = 0;
    // The whole area is filled because its background is never erased separately, and cells past
    // the last entry are not drawn.
    FillRect(dc, whole, tools().grayBrush.get());
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const size_t entry = size_t(state.firstRow + row) * size_t(grid.columns) + size_t(column);
            const RECT cell = cellRect(grid, column, row);
            if (entry < gallery->entries.size())
                drawEntry(dc, memory.get(), grid, cell, gallery->entries[entry]);
        }
    }
    SelectPalette(dc, previous, false);
}

void redrawCell(size_t entry)
{
    if (const std::optional<RECT> cell = shownCell(currentGrid(), entry))
        InvalidateRect(area(), &*cell, false);
}

// Gives nothing while a menu is open, without an active gallery, or where no entry lies. The click
// handlers depend on this check, as select and toggleTag use the active gallery without testing
// for it.
std::optional<size_t> entryUnder(LPARAM position)
{
    if (state.menuOpen || !shelf().active())
        return std::nullopt;
    const std::optional<int> entry = entryAt(currentGrid(), state.firstRow, MAKEPOINT(position));
    return entry ? std::optional(size_t(*entry)) : std::nullopt;
}

// Keeps one entry selected at a time: the earlier one is cleared and its cell invalidated before
// the new one is marked. Selecting the same entry again leaves it selected.
void select(size_t entry)
{
    Gallery& gallery = *shelf().active();
    if (const std::optional<size_t> previous = gallery.selected()) {
        gallery.entries[*previous].selected = false;
        redrawCell(*previous);
    }
    gallery.entries[entry].selected = true;
    redrawCell(entry);
}

void toggleTag(size_t entry)
{
    Entry& chosen = shelf().active()->entries[entry];
    // The flag flips first, because both the recorded statement and redrawEntry read its new
    // value.
    chosen.tagged = !chosen.tagged;
    kit::record(formatText("QvGalTag(%d, %d)", int(entry), chosen.tagged ? 1 : 0));
    redrawEntry(entry);
}

void scroll(WPARAM code, LPARAM lParam)
{
    const Grid grid = currentGrid();
    int row = state.firstRow;
    switch (code) {
    case SB_LINEUP:
    // A page moves by a single row, just as a line does.
    case SB_PAGEUP:
        --row;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        ++row;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        row = LOWORD(lParam);
        break;
    case SB_ENDSCROLL:
        // Repaints the rows reached by dragging, since tracking changes firstRow without
        // invalidating the area.
        InvalidateRect(area(), nullptr, false);
        return;
    default:
        return;
    }
    row = std::clamp(row, 0, grid.scrollMaximum);
    // While the thumb is being dragged the bar is not redrawn.
    SetScrollPos(state.window, SB_VERT, row, code != SB_THUMBTRACK);
    if (row != state.firstRow) {
        state.firstRow = row;
        if (code != SB_THUMBTRACK)
            InvalidateRect(area(), nullptr, false);
    }
}

void fitArea()
{
    const RECT client = clientRect(state.window);
    // The area stays two pixels short of the client height, which resized takes into account; the
    // lower limit of zero covers a very low window.
    MoveWindow(area(), 0, 0, widthOf(client), std::max(heightOf(client) - 2, 0));
}

void resized(WPARAM kind, LPARAM size)
{
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED)
        return;
    // Measured before fitArea moves the control, since the comparison below needs the old size.
    const SIZE before = areaSize();
    fitArea();
    if (kind == SIZE_MAXIMIZED)
        state.firstRow = 0;
    laidOut();
    // From an area of 600 x 400, a client size of 600 x 380 gives 378 < 400 at equal width, so
    // only the area is repainted. Any other change also erases and repaints the dialog.
    const bool onlyShorter = LOWORD(size) == before.width && HIWORD(size) - 2 < before.height;
    if (!onlyShorter)
        InvalidateRect(state.window, nullptr, true);
    InvalidateRect(area(), nullptr, false);
}

void setUp(HWND dialog)
{
    // Set before anything else, because fitArea, updateMenuStates and the size messages sent
    // during the moves below rely on it.
    state.window = dialog;
    // View must stay the last popup of the bar, for rebuildViewMenu finds it by that position.
    AppendMenu(GetMenu(dialog), MF_POPUP, CreatePopupMenu().value, "&View");
    {
        const WindowContext dc(dialog);
        const Selected<HFONT> font(dc, tools().labelFont.get());
        state.textHeight = GetTextMetrics(dc).tmHeight;
    }
    // Room for three columns and two rows of cells beside the scroll bar, whatever the frame takes.
    const int side = shelf().active() ? shelf().active()->side : preferences().side;
    // A side of 96 gives 116 * 3 + 40 = 388 pixels plus the scroll bar across, and 136 * 2 + 12 =
    // 284 down. AdjustWindowRect then adds the frame and one menu line.
    RECT frame{0, 0, clampToShort((side + 20) * kColumns + 40 + GetSystemMetrics(SM_CXVSCROLL)),
               clampToShort((side + 40) * kRows + 12)};
    AdjustWindowRect(&frame, windowStyle(dialog), true);
    POINT origin{};
    ClientToScreen(kit::mainWindow(), &origin);
    MoveWindow(dialog, origin.x + 90, origin.y, widthOf(frame), heightOf(frame));
    fitArea();
    SetScrollRange(dialog, SB_VERT, 0, 0, false);
    updateMenuStates();
    client.join();
}

void closed()
{
    shelf().closeAll();
    if (state.menuItem)
        CheckMenuItem(GetMenu(kit::mainWindow()), state.menuItem, MF_BYCOMMAND | MF_UNCHECKED);
    client.leave();
    // Reset after menuItem has been used. With the window null again, later size messages and
    // paints of the area do nothing.
    state = WindowState{};
    kit::record("QvGalShow(0)");
}

void paintMinimized(HWND dialog)
{
    const PaintContext dc(dialog);
    DrawIcon(dc, 0, 0, LoadIcon(thisModule(), "GALLERYICON"));
}

LRESULT areaProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // Created even when there is nothing to paint, since beginning a paint validates the
        // region and stops WM_PAINT from coming again.
        const PaintContext dc(window);
        if (state.window)
            paintGrid(dc);
        return 0;
    }
    // Claims the background is erased, as paintGrid covers the whole area itself; erasing first
    // would flicker.
    if (message == WM_ERASEBKGND)
        return 1;
    // The range takes in presses, releases and double clicks of the left and right buttons.
    // Coordinates pass unchanged, so the dialog gets them relative to the area, as entryUnder
    // expects.
    if (message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK)
        return SendMessage(GetParent(window), message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

bool registerArea()
{
    WNDCLASS known;
    // The class outlives the window, so a second opening finds it already registered.
    if (GetClassInfo(thisModule(), kAreaClass, &known))
        return true;
    // Without CS_DBLCLKS the area would get no double-click messages, and images could not be
    // opened that way.
    const WNDCLASS description{.style = CS_DBLCLKS,
                               .lpfnWndProc = areaProcedure,
                               .hInstance = thisModule(),
                               .hCursor = LoadCursor({}, IDC_ARROW),
                               .lpszClassName = kAreaClass};
    return RegisterClass(&description);
}

} // namespace

HWND galleryWindow()
{
    return state.window;
}

bool windowExists()
{
    return IsWindow(state.window);
}

bool createWindow(uint16_t menuItem, bool shown)
{
    // The class must exist before the dialog is created, because the dialog contains a control of
    // it.
    if (!registerArea())
        return false;
    const HWND window = createDialog(declaration, kit::mainWindow(), GALLERYMAINDLG);
    if (!window)
        return false;
    // WM_INITDIALOG has already run setUp by now. Storing and checking the menu item after success
    // means a failed creation leaves no check mark behind.
    state.menuItem = menuItem;
    if (menuItem)
        CheckMenuItem(GetMenu(kit::mainWindow()), menuItem, MF_BYCOMMAND | MF_CHECKED);
    if (shown)
        ShowWindow(window, SW_SHOW);
    return true;
}

void restoreIfMinimized()
{
    if (IsIconic(state.window))
        ShowWindow(state.window, SW_RESTORE);
}

void destroyWindow()
{
    if (windowExists())
        DestroyWindow(state.window);
}

// For when the set of galleries or the active one changes; refreshGrid alone leaves the View menu
// as it was.
void showActive()
{
    rebuildViewMenu();
    refreshGrid();
}

void refreshGrid()
{
    if (!windowExists())
        return;
    const Gallery* gallery = shelf().active();
    SetWindowText(state.window,
                  gallery ? formatText("%s - %s", "Gallery", gallery->name().c_str()) : "Gallery");
    laidOut();
    updateMenuStates();
    InvalidateRect(area(), nullptr, false);
}

void updateMenuStates()
{
    const HMENU menu = GetMenu(state.window);
    const Gallery* gallery = shelf().active();
    const auto enable = [&](int id, bool enabled) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    for (const int id : {kUpdate, kClose, kInfo, kCopy, kMove, kSort, kTagAll, kUntagAll, kRemoveFromDisk})
        enable(id, gallery != nullptr);
    // A Photo CD cannot take files or lose them.
    const bool changeable = gallery && !gallery->isPhotoCd();
    // kRemoveFromDisk is in the list above too, so this loop must run second for a Photo CD to
    // keep it grayed.
    for (const int id : {kAdd, kRemove, kRemoveFromDisk})
        enable(id, changeable);
    enable(kNew, !shelf().full());
    enable(kOpen, !shelf().full());
    enable(kPhotoCd, !shelf().full());
    enable(kDelete, true);
    DrawMenuBar(state.window);
}

void rebuildViewMenu()
{
    if (!windowExists())
        return;
    const HMENU bar = GetMenu(state.window);
    const HMENU view = GetSubMenu(bar, GetMenuItemCount(bar) - 1);
    while (GetMenuItemCount(view) > 0)
        DeleteMenu(view, 0, MF_BYPOSITION);
    for (size_t i = 0; i < shelf().count(); ++i) {
        const uint16_t checked = i == shelf().activeIndex() ? MF_CHECKED : MF_UNCHECKED;
        AppendMenu(view, MF_STRING | checked, kFirstView + int(i), shelf().galleries()[i].name());
    }
    DrawMenuBar(state.window);
}

// Draws the tag outline straight onto the area instead of invalidating the cell. An entry scrolled
// out of sight is skipped and gets its outline when it is next painted.
void redrawEntry(size_t entry)
{
    const Gallery* gallery = shelf().active();
    const std::optional<RECT> cell = shownCell(currentGrid(), entry);
    if (!gallery || !cell || entry >= gallery->entries.size())
        return;
    const WindowContext dc(area());
    drawTag(dc, *cell, gallery->entries[entry].tagged);
}

} // namespace qv::gallery

using namespace qv;
using namespace qv::gallery;

LRESULT GALLERYMAINDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return guarded(LRESULT{0}, [&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG:
            setUp(dialog);
            return 1;
        case WM_ERASEBKGND:
            FillRect(handleFrom<HDC>(wParam), clientRect(dialog), tools().grayBrush.get());
            return 1;
        case WM_CTLCOLOR:
            // A hollow brush keeps the control's background from being painted.
            return GetStockObject(NULL_BRUSH).value;
        case WM_PAINT:
            if (!IsIconic(dialog))
                return 0;
            paintMinimized(dialog);
            return 1;
        case WM_SIZE:
            // Size messages can arrive during creation, before setUp has stored the window.
            if (state.window)
                resized(wParam, lParam);
            return 1;
        case WM_VSCROLL:
            scroll(wParam, lParam);
            return 1;
        case WM_MENUSELECT:
            // Flags of 0xFFFF together with a zero menu handle mean that the menu has closed; any
            // other selection means one is open.
            state.menuOpen = !(LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0);
            return 1;
        case WM_LBUTTONDOWN:
            if (const std::optional<size_t> entry = entryUnder(lParam))
                select(*entry);
            return 1;
        case WM_RBUTTONDOWN:
            if (const std::optional<size_t> entry = entryUnder(lParam))
                toggleTag(*entry);
            return 1;
        case WM_LBUTTONDBLCLK:
            if (const std::optional<size_t> entry = entryUnder(lParam)) {
                openEntries(int(*entry));
                kit::record(formatText("QvGalImageOpen(%d)", int(*entry)));
            }
            return 1;
        case WM_COMMAND:
            if (wParam == IDCANCEL)
                DestroyWindow(dialog);
            else if (HIWORD(lParam) == 0)
                runCommand(uint16_t(wParam));
            return 1;
        case WM_CLOSE:
            DestroyWindow(dialog);
            return 1;
        case WM_DESTROY:
            closed();
            return 1;
        default:
            return 0;
        }
    });
}

LRESULT GALLERYCLIENT(HWND /*window*/, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message,
                      WPARAM wParam, LPARAM /*lParam*/)
{
    return guarded(LRESULT{0}, [&] {
        // Host messages are ignored while no window exists. When the host closes, destroyWindow
        // leads through WM_DESTROY to closed, so the galleries are closed as well.
        if (!windowExists())
            return LRESULT{0};
        if (message == kEnableWindows)
            EnableWindow(galleryWindow(), wParam != 0);
        else if (message == HOSTN_UNREGISTERED)
            client.forget();
        else if (message == HOSTN_CLOSING)
            destroyWindow();
        return LRESULT{0};
    });
}
