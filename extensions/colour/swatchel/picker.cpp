/*
 * Shows a palette window with a grid of 256 cells and two swatches, through which the user picks
 * the foreground and background colour of the active image. What a cell means depends on the
 * image: a gray level, a palette index, or an entry of a colour table kept here. Mouse input ends
 * in select, chooseTarget or edit, which update the brush, tell the host and repaint. News from
 * the host comes in through COLORPICKCLIENT, which refreshes, clears or takes over a brush. The
 * picker's state exists only while the window is open.
 */
#include "extensions/colour/swatchel/picker.h"

#include "common/edit_colour.h"
#include "common/palettes.h"
#include "extensions/kit/client.h"
#include "extensions/kit/statements.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/controls/button.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/gdi/art.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/shapes.h"
#include "platform/kernel/module.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"

namespace qv::swatchel {
namespace {

using namespace ui;

enum Control {
    kGrid = 100,
    kForegroundSwatch = 107,
    kBackgroundSwatch = 108,
    kForeground = 109,
    kBackground = 110,
    kInformation = 111
};

/// The grid takes double clicks, which a dialog does not.
constexpr const char* kGridClass = "PICKCOLORGRID";
// Together these make 256 cells, one for each value of a byte. A cell takes 10 pixels with its
// dividing line, so the grid control is 323 by 83.
constexpr int kColumns = 32;
constexpr int kRows = 8;
constexpr int kCell = 9;
constexpr uint16_t kEnableWindows = 10;
constexpr uint16_t kImageActivated = 0x0222;

// clang-format off
const Dialog declaration{"PICKCOLOR", "Palette", Column{
    Custom{kGrid, kGridClass, NoTabStop, Pixels{kColumns * (kCell + 1) + 3, kRows * (kCell + 1) + 3}},
    Row{Stack{Label{kForegroundSwatch, "", At{0, 0}, Pixels{28, 28}},
              Label{kBackgroundSwatch, "", At{30, 14}, Pixels{28, 28}}},
        Column{Radio{kForeground, "&Foreground"}, Radio{kBackground, "&Background"}},
        Label{kInformation, "", Chars{30}, Stretch}}}, Style{WS_MINIMIZEBOX, WS_VISIBLE}};

/// A minimised palette shows a few of its cells.
const IconArt icon{"COLORPICKICON", {
    "                                ",
    "  ############################# ",
    "  #RRRRRR#YYYYYY#GGGGGG#CCCCCC# ",
    "  #RRRRRR#YYYYYY#GGGGGG#CCCCCC# ",
    "  #RRRRRR#YYYYYY#GGGGGG#CCCCCC# ",
    "  #RRRRRR#YYYYYY#GGGGGG#CCCCCC# ",
    "  #RRRRRR#YYYYYY#GGGGGG#CCCCCC# ",
    "  #RRRRRR#YYYYYY#GGGGGG#CCCCCC# ",
    "  ############################# ",
    "  #BBBBBB#MMMMMM#......#------# ",
    "  #BBBBBB#MMMMMM#......#------# ",
    "  #BBBBBB#MMMMMM#......#------# ",
    "  #BBBBBB#MMMMMM#......#------# ",
    "  #BBBBBB#MMMMMM#......#------# ",
    "  #BBBBBB#MMMMMM#......#------# ",
    "  ############################# ",
    "  #rrrrrr#yyyyyy#gggggg#cccccc# ",
    "  #rrrrrr#yyyyyy#gggggg#cccccc# ",
    "  #rrrrrr#yyyyyy#gggggg#cccccc# ",
    "  #rrrrrr#yyyyyy#gggggg#cccccc# ",
    "  #rrrrrr#yyyyyy#gggggg#cccccc# ",
    "  #rrrrrr#yyyyyy#gggggg#cccccc# ",
    "  ############################# ",
    "  #bbbbbb#mmmmmm########++++++# ",
    "  #bbbbbb#mmmmmm########++++++# ",
    "  #bbbbbb#mmmmmm########++++++# ",
    "  #bbbbbb#mmmmmm########++++++# ",
    "  #bbbbbb#mmmmmm########++++++# ",
    "  #bbbbbb#mmmmmm########++++++# ",
    "  ############################# ",
    "                                ",
    "                                "}};
// clang-format on

enum class Target { Foreground = 0, Background = 1 };

// The colour as the host knows it, and the grid cell that stands for it. Code that changes one has
// to keep the other in step, as the highlight follows the cell.
struct Brush {
    ColorBlock colour{};
    int cell = 0;
};

// State of the open window, made by openPicker and dropped by destroy. The fields for the image
// are filled by refresh, and the palette only for a palette image. The picker is active only with
// an image that is not bilevel.
struct Picker {
    HWND window;
    uint16_t menuCommand = 0;
    PixelType type = IMT_BILEVEL;
    ImageId image;
    bool active = false;
    Palette768 palette{};
};

std::optional<Picker> picker;
kit::Client client{COLORPICKCLIENT};
// This choice, the brushes and the table live outside the picker, so they outlast its window. The
// choice of target is still there at the next opening, while openPicker resets the table.
Target target = Target::Foreground;
std::array<Brush, 2> brushes;
Palette768 table = kPalette332;
// Raised by sendBrush and lowered by relayed, so that the picker does not take its own change for
// one from elsewhere.
bool ownChange = false;
bool dragging = false;

Brush& brushOf(Target which)
{
    return brushes[static_cast<size_t>(which)];
}

Rgb rgbOfBlock(const ColorBlock& block)
{
    return {uint8_t(block.red), uint8_t(block.green), uint8_t(block.blue)};
}

/// One pixel as the display library takes it: a gray level, an index into the image's palette, or a colour.
struct Shade {
    PixelType type = IMT_GRAY;
    // A gray level or an index uses the first byte alone; a colour uses all three, red first.
    std::array<uint8_t, 3> bytes{};
};

Shade grayShade(int level)
{
    return {IMT_GRAY, {static_cast<uint8_t>(level)}};
}

Shade colourShade(Rgb colour)
{
    return {IMT_RGB, {colour.red, colour.green, colour.blue}};
}

/// What a cell shows for the active image.
Shade cellShade(int cell)
{
    if (picker->type == IMT_RGB)
        return colourShade(table[cell]);
    if (picker->type == IMT_PALETTE)
        return {IMT_PALETTE, {static_cast<uint8_t>(cell)}};
    return grayShade(cell);
}

/// A square of one shade, drawn through the display library so that it shows right on palette screens too.
void paintShade(HDC dc, const RECT& square, const Shade& shade)
{
    const auto side = static_cast<int16_t>(widthOf(square));
    const Palette768* palette = shade.type == IMT_PALETTE ? &picker->palette : nullptr;
    // The image is a single pixel, enlarged by the side of the square until it fills it. Opening
    // and drawing have to be given the same factor.
    const OwnedLineDisplay display(DISPLAYLINEFACTOROPEN(dc, shade.type, 1, square, nullptr, palette, side));
    DISPLAYBUFFEREDLINEFACTOR(display.get(), shade.bytes.data(), 0, 3, 1, side, nullptr);
}

RECT cellRect(int cell)
{
    // Cell 33 is in column 1 of row 1, so its square runs from 11, 11 to 20, 20.
    const int left = (cell % kColumns) * (kCell + 1) + 1;
    const int top = (cell / kColumns) * (kCell + 1) + 1;
    return {int16_t(left), int16_t(top), int16_t(left + kCell), int16_t(top + kCell)};
}

HWND item(int id)
{
    return GetDlgItem(picker->window, id);
}

void paintCell(HDC dc, int cell)
{
    const RECT outer = cellRect(cell);
    // Of the 9 pixels across a cell, the outermost stay gray, the black frame comes next, and the
    // 5 in the middle show the colour.
    frameRect(dc, inflated(outer, -1, -1), RGB(0, 0, 0));
    paintShade(dc, inflated(outer, -2, -2), cellShade(cell));
}

void frameCell(HDC dc, int cell, bool highlighted)
{
    // The ring lies on the dividing lines just outside the cell, so it does not touch the cell's
    // own frame.
    frameRect(dc, inflated(cellRect(cell), 1, 1), highlighted ? RGB(0, 0, 0) : kLightGray);
}

void paintGrid(HDC dc)
{
    fillRect(dc, clientRect(item(kGrid)), kLightGray);
    for (int cell = 0; cell < kColumns * kRows; ++cell)
        paintCell(dc, cell);
    if (picker->active)
        frameCell(dc, brushOf(target).cell, true);
}

Rgb brushColour(Target which)
{
    const Brush& brush = brushOf(which);
    if (picker->type == IMT_RGB)
        return rgbOfBlock(brush.colour);
    // The mask keeps the index within the 256 entries of the palette, whatever the host has put in
    // the block.
    if (picker->type == IMT_PALETTE)
        return picker->palette[brush.colour.paletteIndex & 0xFF];
    return rgbOf(static_cast<uint8_t>(brush.colour.gray));
}

Shade brushShade(Target which)
{
    const Brush& brush = brushOf(which);
    // Without a usable image both swatches are plain gray. It is given as a colour, so no palette
    // is needed for it.
    if (!picker->active)
        return colourShade(rgbOf(192));
    if (picker->type == IMT_RGB)
        return colourShade(rgbOfBlock(brush.colour));
    if (picker->type == IMT_PALETTE)
        return {IMT_PALETTE, {static_cast<uint8_t>(brush.colour.paletteIndex)}};
    return grayShade(brush.colour.gray);
}

void paintSwatch(HDC dc, HWND swatch, Target which)
{
    frameRect(dc, clientRect(swatch), RGB(0, 0, 0));
    paintShade(dc, inflated(clientRect(swatch), -1, -1), brushShade(which));
}

std::string information()
{
    if (!picker->active)
        return "";
    const Brush& brush = brushOf(target);
    if (picker->type == IMT_PALETTE) {
        const Rgb colour = picker->palette[brush.colour.paletteIndex & 0xFF];
        return formatText("Index:%3d  R:%3d G:%3d B:%3d", brush.colour.paletteIndex, colour.red, colour.green,
                          colour.blue);
    }
    // For a colour image the index is the grid cell, since the colour itself has none. For a
    // palette image, above, it is the palette index.
    if (picker->type == IMT_RGB)
        return formatText("Index:%3d  R:%3d G:%3d B:%3d", brush.cell, brush.colour.red, brush.colour.green,
                          brush.colour.blue);
    return formatText("Gray:%3d", brush.colour.gray);
}

void repaint(std::initializer_list<int> ids)
{
    // Nothing is erased beforehand, which avoids flicker: paintGrid and paintSwatch cover their
    // whole areas.
    for (const int id : ids)
        InvalidateRect(item(id), nullptr, false);
}

void showInformation()
{
    SetDlgItemText(picker->window, kInformation, information());
}

void enableSelection(bool enabled)
{
    for (const int id : {kForeground, kBackground, kForegroundSwatch, kBackgroundSwatch})
        EnableWindow(item(id), enabled);
}

int cellFor(const Brush& brush)
{
    if (picker->type == IMT_PALETTE)
        return brush.colour.paletteIndex & 0xFF;
    // Two equal or similar entries may fit, so the cell found here need not be the one last
    // clicked.
    if (picker->type == IMT_RGB)
        return nearestIndex(table, rgbOfBlock(brush.colour));
    return brush.colour.gray & 0xFF;
}

void refresh()
{
    picker->image = kit::activeImage();
    // Having no image is treated as having a bilevel one. Both turn the picker off, because there
    // is no colour to choose in either case.
    picker->type = picker->image ? Image(picker->image).type() : IMT_BILEVEL;
    picker->active = picker->image && picker->type != IMT_BILEVEL;
    if (!picker->active) {
        picker->image = ImageId{};
        enableSelection(false);
    } else {
        kit::request(SVC_GETFGCOLOR, toParam(&brushOf(Target::Foreground).colour));
        kit::request(SVC_GETBGCOLOR, toParam(&brushOf(Target::Background).colour));
        // The type and both colours have to be known by now, since cellFor works from them.
        for (Brush& brush : brushes)
            brush.cell = cellFor(brush);
        if (picker->type == IMT_PALETTE)
            picker->palette = Image(picker->image).palette();
        enableSelection(true);
    }
    showInformation();
    repaint({kGrid, kForegroundSwatch, kBackgroundSwatch});
}

void clear()
{
    // Unlike refresh, this does not ask the host for an image. Type and palette keep their last
    // values, so the grid goes on showing the same cells, but without a highlight.
    picker->image = ImageId{};
    picker->active = false;
    enableSelection(false);
    showInformation();
    repaint({kGrid});
}

void sendBrush(Target which)
{
    // Raised before the request, as the host's message about the change could arrive while the
    // request is still running.
    ownChange = true;
    kit::request(which == Target::Foreground ? SVC_SETFGCOLOR : SVC_SETBGCOLOR,
                 toParam(&brushOf(which).colour));
}

void select(int cell)
{
    Brush& brush = brushOf(target);
    // While the mouse is dragged, select runs on every move. Leaving here keeps moves within one
    // cell from sending and recording the same choice again.
    if (cell == brush.cell)
        return;
    brush.cell = cell;
    // The recorded statements count the other way round from Target: 1 is the foreground and 0 the
    // background.
    const int t = target == Target::Foreground ? 1 : 0;
    std::string statement;
    if (picker->type == IMT_PALETTE) {
        brush.colour.paletteIndex = uint16_t(cell);
        statement = formatText("QvPalSetPaletteBrush(%d, %d)", t, cell);
    } else if (picker->type == IMT_RGB) {
        const Rgb colour = table[cell];
        brush.colour.red = colour.red;
        brush.colour.green = colour.green;
        brush.colour.blue = colour.blue;
        statement = formatText("QvPalSetRGBBrush(%d, %d, %d, %d)", t, colour.red, colour.green, colour.blue);
    } else {
        brush.colour.gray = uint16_t(cell);
        statement = formatText("QvPalSetGrayBrush(%d, %d)", t, cell);
    }
    repaint({kGrid, target == Target::Foreground ? kForegroundSwatch : kBackgroundSwatch});
    sendBrush(target);
    kit::record(statement);
    showInformation();
}

std::optional<int> cellAt(POINT point)
{
    const RECT grid = windowRect(item(kGrid));
    POINT corner{grid.left, grid.top};
    ScreenToClient(picker->window, &corner);
    // Any point gives a cell, since points outside are pulled to the nearest edge; a drag beyond
    // the grid relies on this. A point 45 right of and 23 below the corner is in column 4 of row
    // 2, which is cell 68. The second clamp is needed too: the 323 pixels allow an x of 321, which
    // would be column 32.
    const int x = std::clamp<int>(point.x - corner.x, 0, widthOf(grid) - 2);
    const int y = std::clamp<int>(point.y - corner.y, 0, heightOf(grid) - 2);
    const int column = std::clamp(x / (kCell + 1), 0, kColumns - 1);
    const int row = std::clamp(y / (kCell + 1), 0, kRows - 1);
    return row * kColumns + column;
}

RECT rectInWindow(HWND control)
{
    const RECT rect = windowRect(control);
    POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners)
        ScreenToClient(picker->window, &corner);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool isOver(int id, POINT point)
{
    return PtInRect(rectInWindow(item(id)), point);
}

void chooseTarget(Target chosen)
{
    // The button is set even when the target stays the same, so the radio buttons match the target
    // after a click on a swatch too.
    CheckRadioButton(picker->window, kForeground, kBackground,
                     chosen == Target::Foreground ? kForeground : kBackground);
    if (chosen == target)
        return;
    target = chosen;
    showInformation();
    // The grid is repainted as well, because the highlight moves to the cell of the other brush.
    repaint({kGrid, chosen == Target::Foreground ? kForegroundSwatch : kBackgroundSwatch});
}

void edit()
{
    if (picker->type != IMT_RGB && picker->type != IMT_PALETTE) {
        MessageBeep();
        return;
    }
    // Held until edit returns, so that the library stays loaded while its dialog runs.
    const Library editor(LoadLibrary("HUEBENCH.DLL"));
    const auto editColour = findExport<uint16_t(HWND, EditColorRecord*)>(editor.get(), "EDITCOLOR");
    Brush& brush = brushOf(target);
    EditColorRecord record = recordOf(brushColour(target));
    // The editor works on a copy. After Cancel, or when its dialog cannot be made, neither the
    // brush nor the image has changed.
    if (!editColour || editColour(item(kGrid), &record) != 1)
        return;
    const Rgb colour = rgbOf(record);
    if (picker->type == IMT_RGB) {
        // The new colour takes the place of the old one in the selected cell. It stays in the
        // table until the picker is opened again.
        table[brush.cell] = colour;
        brush.colour.red = colour.red;
        brush.colour.green = colour.green;
        brush.colour.blue = colour.blue;
        sendBrush(target);
        kit::record(formatText("QvPalSetRGBBrush(%d, %d, %d, %d)", target == Target::Foreground ? 1 : 0,
                               colour.red, colour.green, colour.blue));
    } else {
        const int index = brush.colour.paletteIndex & 0xFF;
        // Here the palette of the image itself changes, so all its pixels with this index take the
        // new colour. The brush keeps its index. The host is then told and the active window
        // repainted, as the pixels on the screen are out of date.
        picker->palette[index] = colour;
        Image(picker->image).setPalette(picker->palette);
        kit::request(SVC_IMAGECHANGED);
        InvalidateRect(kit::activeWindow(), nullptr, false);
        sendBrush(target);
        kit::record(
            formatText("QvPalSetPaletteColor(%d, %d, %d, %d)", index, colour.red, colour.green, colour.blue));
    }
    repaint({kGrid, target == Target::Foreground ? kForegroundSwatch : kBackgroundSwatch});
    showInformation();
}

void relayed(Target which, const ColorBlock& block)
{
    // The exchange comes first in the condition, so the flag is lowered even when the picker is
    // inactive. Otherwise a later change from elsewhere would be dropped.
    if (std::exchange(ownChange, false) || !picker->active)
        return;
    Brush& brush = brushOf(which);
    brush.colour = block;
    // For a colour image the highlight stays put and its cell takes on the new colour. In the
    // other types the cells have fixed meanings, so the highlight moves instead.
    if (picker->type == IMT_RGB)
        table[brush.cell] = rgbOfBlock(block);
    else
        brush.cell = cellFor(brush);
    repaint({kGrid, which == Target::Foreground ? kForegroundSwatch : kBackgroundSwatch});
    showInformation();
}

const char* statusOver(POINT point)
{
    if (isOver(kGrid, point))
        return "Click to Select, Double Click to Edit.";
    if (isOver(kForeground, point) || isOver(kForegroundSwatch, point))
        return "Click to Set Foreground Color.";
    if (isOver(kBackground, point) || isOver(kBackgroundSwatch, point))
        return "Click to Set Background Color.";
    // An empty text over the rest of the window takes the place of the last hint.
    return "";
}

void press(POINT point)
{
    if (!picker->active)
        return;
    if (isOver(kGrid, point)) {
        dragging = true;
        // With the mouse captured, moves outside the window still arrive, and select follows them
        // along the edge of the grid.
        SetCapture(picker->window);
        select(*cellAt(point));
    } else if (isOver(kForegroundSwatch, point)) {
        chooseTarget(Target::Foreground);
    } else if (isOver(kBackgroundSwatch, point)) {
        chooseTarget(Target::Background);
    }
}

void move(POINT point)
{
    if (!picker->active)
        return;
    kit::request(SVC_SHOWSTATUS, toParam(statusOver(point)));
    if (dragging)
        select(*cellAt(point));
}

LRESULT paintControl(HDC dc, HWND control)
{
    const int id = GetDlgCtrlID(control);
    // The swatches are labels without text. They are painted at the moment they ask for their
    // colours, and the null brush returned below keeps their own background from covering the
    // result.
    if (id == kForegroundSwatch)
        paintSwatch(dc, control, Target::Foreground);
    else if (id == kBackgroundSwatch)
        paintSwatch(dc, control, Target::Background);
    else {
        SetBkColor(dc, kLightGray);
        return stockBrush(kLightGray).value;
    }
    return GetStockObject(NULL_BRUSH).value;
}

/// Dark gray above and to the left, white below and to the right, just outside the rectangle.
void drawSunkenFrame(HDC dc, const RECT& around)
{
    const RECT rect = inflated(around, 1, 1);
    const int width = widthOf(rect), height = heightOf(rect);
    fillRect(dc, rectAt(rect.left, rect.top, width, 1), RGB(64, 64, 64));
    fillRect(dc, rectAt(rect.left, rect.top, 1, height), RGB(64, 64, 64));
    fillRect(dc, rectAt(rect.left + 1, rect.bottom - 1, width - 1, 1), kWhite);
    fillRect(dc, rectAt(rect.right - 1, rect.top + 1, 1, height - 1), kWhite);
}

void paintWindow(HWND window)
{
    const PaintContext dc(window);
    if (IsIconic(window)) {
        DrawIcon(dc, 0, 0, LoadIcon(thisModule(), "COLORPICKICON"));
        return;
    }
    // One frame goes around both radio buttons, and a second around the information line.
    drawSunkenFrame(dc, enclosing(rectInWindow(item(kForeground)), rectInWindow(item(kBackground))));
    drawSunkenFrame(dc, rectInWindow(item(kInformation)));
}

void destroy()
{
    client.leave();
    // Both values are copied out because they are needed after the reset. The picker is gone
    // before its window is, so isOpen already says no, and gridProcedure and COLORPICKCLIENT do
    // nothing with what arrives during the destruction.
    const HWND window = picker->window;
    const uint16_t menuCommand = picker->menuCommand;
    picker.reset();
    DestroyWindow(window);
    if (menuCommand)
        CheckMenuItem(GetMenu(kit::mainWindow()), menuCommand, MF_BYCOMMAND | MF_UNCHECKED);
}

LRESULT gridProcedure(HWND grid, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // Made before the check, so that the paint request is settled even when no picker is left
        // to draw.
        const PaintContext dc(grid);
        if (picker)
            paintGrid(dc);
        return 0;
    }
    if (message < WM_MOUSEMOVE || message > WM_LBUTTONDBLCLK)
        return DefWindowProc(grid, message, wParam, lParam);
    // Mouse messages are passed on to the dialog, with the point converted from the grid's
    // coordinates to the dialog's. The handlers press and move can then treat the grid and the
    // swatches alike.
    POINT point = MAKEPOINT(lParam);
    ClientToScreen(grid, &point);
    ScreenToClient(GetParent(grid), &point);
    return SendMessage(GetParent(grid), message, wParam, MAKELONG(point.x, point.y));
}

bool registerGrid()
{
    const WNDCLASS description{.style = CS_DBLCLKS,
                               .lpfnWndProc = gridProcedure,
                               .hInstance = thisModule(),
                               .hCursor = LoadCursor({}, IDC_ARROW),
                               .lpszClassName = kGridClass};
    WNDCLASS known;
    // This runs at each opening, and a class that is already registered cannot be registered again
    // under the same name.
    return GetClassInfo(thisModule(), kGridClass, &known) || RegisterClass(&description);
}

} // namespace

bool isOpen()
{
    return picker.has_value();
}

bool openPicker(uint16_t menuCommand)
{
    if (!registerGrid())
        return false;
    // Has to exist before the dialog is made, because WM_INITDIALOG arrives during that call and
    // stores the window in it.
    picker.emplace();
    picker->menuCommand = menuCommand;
    table = kPalette332;
    const HWND window = createDialog(declaration, kit::mainWindow(), COLORPICKPROC);
    if (!window) {
        picker.reset();
        return false;
    }
    // A command of 0 means that there is no menu item to check, and destroy follows the same rule.
    if (menuCommand)
        CheckMenuItem(GetMenu(kit::mainWindow()), menuCommand, MF_BYCOMMAND | MF_CHECKED);
    ShowWindow(window, SW_SHOW);
    kit::record("QvPalShow(1)");
    return true;
}

void closePicker(bool recorded)
{
    if (!picker)
        return;
    destroy();
    if (recorded)
        kit::record("QvPalShow(0)");
}

} // namespace qv::swatchel

using namespace qv;
using namespace qv::swatchel;

LRESULT COLORPICKPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // A 1 says the message is dealt with, and a 0 leaves it to the dialog's default handling. The
    // answer to WM_CTLCOLOR is a brush instead.
    switch (message) {
    case WM_INITDIALOG:
        // Stored first, since refresh reaches the controls through this window.
        picker->window = dialog;
        client.join();
        CheckRadioButton(dialog, kForeground, kBackground,
                         target == Target::Foreground ? kForeground : kBackground);
        refresh();
        return 1;
    case WM_CTLCOLOR:
        return paintControl(handleFrom<HDC>(wParam), handleFrom<HWND>(LOWORD(lParam)));
    case WM_LBUTTONDOWN:
        press(MAKEPOINT(lParam));
        return 1;
    case WM_MOUSEMOVE:
        move(MAKEPOINT(lParam));
        return 1;
    case WM_ERASEBKGND:
        fillRect(handleFrom<HDC>(wParam), clientRect(dialog), kLightGray);
        // The 1 returned below only says that the dialog handled the message. The actual answer,
        // that the background is erased, has to be left in the window.
        SetWindowLong(dialog, DWL_MSGRESULT, 1);
        return 1;
    case WM_PAINT:
        paintWindow(dialog);
        return 1;
    case WM_SYSCOMMAND:
        // Without an icon of its class, the minimised window paints its own.
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            SetClassWord(dialog, GCW_HICON, 0);
        // The 0 lets the default handling go on to minimise the window or carry out the other
        // system commands.
        return 0;
    case WM_LBUTTONUP:
        dragging = false;
        ReleaseCapture();
        return 1;
    case WM_LBUTTONDBLCLK:
        // The first click of the pair has already gone through press, so the cell under the mouse
        // is selected by the time it is edited.
        if (picker->active && isOver(kGrid, MAKEPOINT(lParam)))
            edit();
        return 1;
    case WM_COMMAND:
        if (wParam == IDCANCEL)
            closePicker(false);
        else if ((wParam == kForeground || wParam == kBackground) && HIWORD(lParam) == BN_CLICKED)
            chooseTarget(wParam == kForeground ? Target::Foreground : Target::Background);
        return 1;
    default:
        return 0;
    }
}

LRESULT COLORPICKCLIENT(HWND /*window*/, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message,
                        WPARAM wParam, LPARAM lParam)
{
    // Messages can come in when no window is open, and they are answered with 0 before anything
    // touches the picker. A brush message carries a pointer to the colour, which relayed copies,
    // so nothing here holds on to the sender's block.
    return guarded(LRESULT{0}, [&] {
        if (!picker)
            return LRESULT{0};
        if (message == kEnableWindows)
            EnableWindow(picker->window, wParam != 0);
        else if (message == kImageActivated)
            wParam == 1 ? refresh() : clear();
        else if (message == HOSTN_IMAGESCHANGED)
            clear();
        else if (message == HOSTN_PALETTECHANGED || message == HOSTN_DISPLAYCHANGED)
            refresh();
        else if (message == HOSTN_UNREGISTERED)
            client.forget();
        else if (message == HOSTN_CLOSING)
            closePicker(false);
        else if (message == WM_HOSTSERVICE && (wParam == SVC_SETFGCOLOR || wParam == SVC_SETBGCOLOR))
            relayed(wParam == SVC_SETFGCOLOR ? Target::Foreground : Target::Background,
                    *pointerFrom<ColorBlock>(lParam));
        return LRESULT{0};
    });
}
