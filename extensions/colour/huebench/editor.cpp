/*
 * Runs the dialog that edits one colour as red, green and blue or as hue, saturation and value.
 * EDITCOLOR works on a copy of the caller's record and writes it back after OK. Typing, spin
 * buttons and mouse drags change the three values in the shared editor state and then invalidate
 * the controls that depend on them; those are painted from that state when WM_CTLCOLOR arrives.
 * The scales between values and pixels depend on the model and the control sizes, so setScales()
 * must run before painting or dragging and again after a change of model.
 */
#include "common/utility.h"
#include "extensions/colour/huebench/huebench.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/services.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/shapes.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/text.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"

#include <vector>

namespace qv::huebench {
namespace {

using namespace ui;

// The labels, values and spins are runs of three ids: adding 0, 1 or 2 gives the control of that
// entry in editor.values, and command() turns an id back into the entry by subtraction.
enum Control {
    kField = 100,
    kColumn = 101,
    kVerticalAxis = 102,
    kHorizontalAxis = 103,
    kFirstLabel = 107,
    kFirstValue = 110,
    kModels = 120,
    kFirstSpin = 130,
    kSwatch = 140,
    kMarkerStrip = 150,
};

// The numbers are also the positions in the model list and the rows of kLabels, so all three must
// keep the same order.
enum class Model { Rgb = 0, Hsv = 1 };
enum class Drag { None, Crosshair, Marker };

// Scales are pixels per value step times this unit, which keeps four decimals in integers.
// MulDiv(value, scale, kUnit) gives pixels and MulDiv(pixels, kUnit, scale) gives the value back,
// both rounded.
constexpr int kUnit = 10000;
constexpr int kSide = 163;
constexpr Rgb kLightGray{192, 192, 192};
constexpr int kMarkerWidth = 16;

Custom spin(int id)
{
    return Custom{id, SPIN_CLASS, Pixels{16, 0}, NoTabStop};
}

// clang-format off
const Dialog declaration{"EditColor", "Edit Selected Color", Column{
    Row{
        Column{Grid{2,
            Label{kVerticalAxis, "B", Chars{1}}, Label{kField, "", Pixels{kSide, kSide}},
            Spacer{0}, Label{kHorizontalAxis, "G", Centred, Chars{1}}}},
        Label{kColumn, "", Pixels{20, kSide}},
        Label{kMarkerStrip, "", Pixels{kMarkerWidth, kSide + 16}},
        Column{
            Grid{3,
                Label{kFirstLabel, "R:", Chars{2}}, Edit{kFirstValue, Chars{3}}, spin(kFirstSpin),
                Label{kFirstLabel + 1, "G:", Chars{2}}, Edit{kFirstValue + 1, Chars{3}}, spin(kFirstSpin + 1),
                Label{kFirstLabel + 2, "B:", Chars{2}}, Edit{kFirstValue + 2, Chars{3}}, spin(kFirstSpin + 2)},
            Label{"&Color Model:"}, Combo{kModels, Chars{6}},
            Row{Label{"Current", Chars{7}}, Label{"New", Chars{7}}},
            Label{kSwatch, "", Pixels{110, 40}}}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

/// The editor's state: one dialog at a time, and the model for as long as the library is loaded.
struct Editor {
    Model model = Model::Rgb;
    std::array<int, 3> values{}; ///< red, green, blue or hue, saturation, value
    // The colour the dialog started with, kept for the "Current" half of the swatch.
    Rgb entry;
    int fieldScale = 0;
    int sliderScale = 0;
    Drag drag = Drag::None;
    // Set while the code itself writes a value, so that typed() does not take the notification for
    // the user's typing.
    bool filling = false;
};

Editor editor;

bool isHsv()
{
    return editor.model == Model::Hsv;
}

// Reads the values by the present model, so it must be called before the model changes, as
// switchModel() does.
Rgb current()
{
    const auto& v = editor.values;
    if (isHsv())
        return rgbOf(PercentHsv{int16_t(v[0]), int16_t(v[1]), int16_t(v[2])});
    return {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
}

void take(Rgb colour)
{
    if (isHsv()) {
        const PercentHsv hsv = percentHsvOf(colour);
        editor.values = {hsv.hue, hsv.saturation, hsv.value};
    } else {
        editor.values = {colour.red, colour.green, colour.blue};
    }
}

// Hue ends at 359, since 360 would be the same red as 0.
int limitOf(int field)
{
    if (!isHsv())
        return 255;
    return field == 0 ? 359 : 100;
}

// The control's frame in the dialog's client coordinates, the ones in which mouse messages arrive.
RECT rectIn(HWND dialog, int id)
{
    RECT rect = windowRect(GetDlgItem(dialog, id));
    POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners)
        ScreenToClient(dialog, &corner);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

/// The part of a control that shows colours, in its own coordinates.
RECT interiorOf(HWND control)
{
    return inflated(clientRect(control), -1, -1);
}

void setScales(HWND dialog)
{
    const int side = heightOf(clientRect(GetDlgItem(dialog, kField)));
    const int column = heightOf(clientRect(GetDlgItem(dialog, kColumn)));
    // A control 163 high has 161 lines inside its frame, numbered 0 to 160, so side - 3 is the
    // last of them and stands for the highest value. The RGB scale is then 160 * 10000 / 255 =
    // 6275 and the HSV scale 16000.
    editor.fieldScale = MulDiv(side - 3, kUnit, isHsv() ? 100 : 255);
    editor.sliderScale = MulDiv(column - 3, kUnit, isHsv() ? 360 : 255);
}

/// Rows of colours through the display library, so that they look right at any depth.
void paintRows(HDC dc, const RECT& area, const std::vector<std::vector<Rgb>>& rows)
{
    // The display is opened with the length of the first row, so there must be one, and the others
    // must be as long.
    if (rows.empty())
        return;
    const OwnedLineDisplay display(
        DISPLAYLINEOPEN(dc, IMT_RGB, clampToShort(rows.front().size()), area, nullptr, nullptr));
    if (!display) {
        MessageBeep();
        return;
    }
    for (size_t row = 0; row < rows.size(); ++row)
        DISPLAYLINE(display.get(), rows[row].data(), static_cast<int16_t>(row));
}

/// Paints the control's interior with the rows `rowAt(i, width, height)` gives, and frames it in black.
template <class RowAt>
void paintFramed(HDC dc, HWND control, RowAt rowAt)
{
    const RECT inside = interiorOf(control);
    const int width = widthOf(inside);
    const int height = heightOf(inside);
    std::vector<std::vector<Rgb>> rows;
    rows.reserve(height);
    for (int i = 0; i < height; ++i)
        rows.push_back(rowAt(i, width, height));
    paintRows(dc, inside, rows);
    frameRect(dc, clientRect(control), RGB(0, 0, 0));
}

// In RGB, green grows to the right and blue upwards at the fixed red. In HSV the field is a
// triangle: line i has width - i coloured pixels, over which the saturation runs from 0 to 100,
// and the rest stays light gray.
std::vector<Rgb> fieldRow(int i, int width, int height)
{
    std::vector<Rgb> row(width, kLightGray);
    const int scale = editor.fieldScale;
    if (!isHsv()) {
        const auto blue = static_cast<uint8_t>(MulDiv(height - i - 1, kUnit, scale));
        for (int x = 0; x < width; ++x)
            row[x] = {uint8_t(editor.values[0]), static_cast<uint8_t>(MulDiv(x, kUnit, scale)), blue};
        return row;
    }
    const int n = width - i;
    const auto value = static_cast<int16_t>(MulDiv(height - i - 1, kUnit, scale));
    const int across = n > 1 ? MulDiv(n - 1, kUnit, width - 1) : 0;
    for (int x = 0; x < n; ++x) {
        const int saturation = across ? std::min(100, MulDiv(MulDiv(x, kUnit, scale), kUnit, across)) : 0;
        row[x] = rgbOf(PercentHsv{int16_t(editor.values[0]), int16_t(saturation), value});
    }
    // Draws the black slanted edge. The top line fills the whole width and has no pixel for it,
    // and n would turn negative in a field higher than wide.
    if (n >= 0 && n < width)
        row[n] = {0, 0, 0};
    return row;
}

// The reverse of fieldRow(), in the control's own coordinates, hence the 1 added for the frame. In
// a field of 163 x 163, saturation 50 and value 50 give b = 80 and across = 5063, so the point is
// (42, 81).
POINT crosshair(HWND field)
{
    const RECT inside = interiorOf(field);
    const int scale = editor.fieldScale;
    if (!isHsv())
        return {clampToShort(MulDiv(editor.values[1], scale, kUnit) + 1),
                clampToShort(MulDiv(255 - editor.values[2], scale, kUnit) + 1)};
    const int b = MulDiv(100 - editor.values[2], scale, kUnit);
    const int across = MulDiv(heightOf(inside) - b, kUnit, widthOf(inside) - 1);
    return {clampToShort(MulDiv(MulDiv(editor.values[1], scale, kUnit), across, kUnit) + 1),
            clampToShort(b + 1)};
}

void paintField(HDC dc, HWND field)
{
    paintFramed(dc, field, fieldRow);
    const RECT inside = interiorOf(field);
    const POINT centre = crosshair(field);
    // Near an edge the icon would run over the black frame, so it is clipped to the interior; the
    // saved context restores the clipping afterwards.
    const SavedContext saved(dc);
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    DrawIcon(dc, centre.x - 4, centre.y - 4, LoadIcon(thisModule(), "COLORMARKERICON"));
}

// In HSV the column shows the hues downwards at full saturation and value, whatever the present
// values are. In RGB it shows red from 255 at the top to 0 with the present green and blue, so a
// change of those two must repaint it.
void paintColumn(HDC dc, HWND column)
{
    paintFramed(dc, column, [](int i, int width, int height) {
        const Rgb colour = isHsv()
                               ? rgbOf(PercentHsv{int16_t(MulDiv(i, kUnit, editor.sliderScale)), 100, 100})
                               : Rgb{static_cast<uint8_t>(MulDiv(height - i - 1, kUnit, editor.sliderScale)),
                                     uint8_t(editor.values[1]), uint8_t(editor.values[2])};
        return std::vector<Rgb>(width, colour);
    });
}

void paintSwatch(HDC dc, HWND swatch)
{
    paintFramed(dc, swatch, [](int, int width, int) {
        // The left half keeps the starting colour and the right one shows the new; with an odd
        // width the extra pixel goes to the new one.
        std::vector<Rgb> row(width, current());
        std::fill_n(row.begin(), width / 2, editor.entry);
        return row;
    });
}

/// Where the marker lies in the strip's own coordinates.
RECT markerIn(HWND dialog)
{
    const RECT column = rectIn(dialog, kColumn);
    const RECT strip = rectIn(dialog, kMarkerStrip);
    // Both branches come to column.top - 6 plus the distance along the column, so the marker, 16
    // high, starts 6 pixels above the line it points at. Red 255 gives distance 0, red 0 the full
    // length; hue runs the other way, with 0 at the top.
    const int a = isHsv() ? MulDiv(editor.values[0], editor.sliderScale, kUnit) + column.top + 1 - 7
                          : MulDiv(255 - editor.values[0], editor.sliderScale, kUnit) + column.top - 6;
    return {0, clampToShort(a - strip.top), kMarkerWidth, clampToShort(a - strip.top + 16)};
}

void paintMarker(HDC dc, HWND dialog)
{
    // The strip is cleared first, as the marker's former place would otherwise remain visible.
    fillRect(dc, clientRect(GetDlgItem(dialog, kMarkerStrip)), GetSysColor(COLOR_BTNFACE));
    const RECT marker = markerIn(dialog);
    const OwnedBitmap bitmap(LoadBitmap(thisModule(), "HMARKER"));
    drawBitmap(dc, marker.left, marker.top, bitmap.get());
}

void repaint(HWND dialog, std::initializer_list<int> ids)
{
    // The background is not erased, since the painters draw over the whole control and erasing
    // would make it flicker.
    for (const int id : ids)
        InvalidateRect(GetDlgItem(dialog, id), nullptr, false);
}

void showValue(HWND dialog, int field)
{
    editor.filling = true;
    SetDlgItemText(dialog, kFirstValue + field, std::to_string(editor.values[field]));
    editor.filling = false;
}

// A row holds the labels of the three values, then those of the vertical and the horizontal axis,
// which show the third and the second value.
constexpr const char* kLabels[2][5] = {{"R:", "G:", "B:", "B", "G"}, {"H:", "S:", "V:", "V", "S"}};

void fill(HWND dialog)
{
    const auto& labels = kLabels[static_cast<int>(editor.model)];
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(dialog, kFirstLabel + i, labels[i]);
        showValue(dialog, i);
    }
    SetDlgItemText(dialog, kVerticalAxis, labels[3]);
    SetDlgItemText(dialog, kHorizontalAxis, labels[4]);
}

void setUp(HWND dialog, EditColorRecord* record)
{
    // finish() fetches the record from here, so it must outlive the dialog.
    SetWindowLong(dialog, DWL_USER, toParam(record));
    editor.entry = rgbOf(*record);
    editor.drag = Drag::None;
    // The model is still that of the last dialog, so the scales and the values are worked out for
    // it and not for RGB by default.
    setScales(dialog);
    take(editor.entry);
    for (int i = 0; i < 3; ++i)
        SendDlgItemMessage(dialog, kFirstValue + i, EM_LIMITTEXT, 3);
    for (const char* model : {"RGB", "HSV"})
        SendDlgItemMessage(dialog, kModels, CB_ADDSTRING, 0, toParam(model));
    SendDlgItemMessage(dialog, kModels, CB_SETCURSEL, static_cast<int>(editor.model));
    fill(dialog);
}

/// What follows a new value of one of the three.
void follow(HWND dialog, int field)
{
    // The first value sets the colours of the whole field and the place of the marker, but not the
    // colours of the column. The other two move the crosshair and, in RGB, tint the column.
    if (field == 0)
        repaint(dialog, {kField, kMarkerStrip});
    else
        repaint(dialog,
                isHsv() ? std::initializer_list<int>{kField} : std::initializer_list<int>{kField, kColumn});
    repaint(dialog, {kSwatch});
}

void typed(HWND dialog, int field, int notification)
{
    const HWND edit = GetDlgItem(dialog, kFirstValue + field);
    // Text set by the code, or arriving while another control has the focus, must not write back
    // into the values.
    if (editor.filling || GetFocus() != edit)
        return;
    const std::string text = GetDlgItemText(dialog, kFirstValue + field);
    // EN_UPDATE comes before the new text is drawn and EN_CHANGE after it, so bad input is refused
    // first and the value is taken over in the second step.
    if (notification == EN_UPDATE) {
        const int value = leadingInteger(text).value_or(0);
        kit::refuseBadTyping(dialog, kFirstValue + field,
                             UTLISINTEGER(text.c_str()) && !text.starts_with('-') && value <= limitOf(field));
    } else if (notification == EN_CHANGE) {
        const int value = leadingInteger(text).value_or(0);
        // The exchange stores the value in any case; what may be skipped is the repainting, when
        // nothing changed or a drag takes care of it. An empty field counts as 0.
        if (value == std::exchange(editor.values[field], value) || editor.drag != Drag::None)
            return;
        follow(dialog, field);
    }
}

void stepped(HWND dialog, int field, int notification)
{
    // While the button is held the repainting is kept small: a step of the first value redraws its
    // number alone. The end of the stepping brings the marker, field and column up to date.
    if (notification == SPIN_ENDED) {
        follow(dialog, field);
        return;
    }
    editor.values[field] =
        std::clamp(editor.values[field] + (notification == SPIN_UP ? 1 : -1), 0, limitOf(field));
    showValue(dialog, field);
    if (field > 0)
        repaint(dialog, {kField, kSwatch});
}

void switchModel(HWND dialog)
{
    const auto chosen = static_cast<Model>(SendDlgItemMessage(dialog, kModels, CB_GETCURSEL));
    if (chosen == editor.model)
        return;
    // The colour is read under the old model before the switch, and the values and scales are
    // renewed after it. In another order the three numbers would be read as values of the wrong
    // model.
    const Rgb colour = current();
    editor.model = chosen;
    take(colour);
    setScales(dialog);
    fill(dialog);
    repaint(dialog, {kField, kColumn, kMarkerStrip, kSwatch});
}

void dragMarkerTo(HWND dialog, int y)
{
    const RECT column = rectIn(dialog, kColumn);
    // The pointer may be beyond the column during a drag. The last offset also overshoots a
    // little: in a column 163 high, 162 gives hue 365, which the next clamp brings to 359.
    const int offset = std::clamp<int>(y, column.top, column.bottom - 1) - column.top;
    const int value = MulDiv(offset, kUnit, editor.sliderScale);
    editor.values[0] = isHsv() ? std::clamp(value, 0, 359) : 255 - std::clamp(value, 0, 255);
    showValue(dialog, 0);
    // The field is left as it was during the drag, and release() repaints it.
    repaint(dialog, {kMarkerStrip, kSwatch});
}

void dragCrosshairTo(HWND dialog, POINT point)
{
    const RECT field = rectIn(dialog, kField);
    // The bottom line of the field has no width to spread the saturation over.
    const int x = std::clamp<int>(point.x, field.left, field.right - 1);
    const int y = std::clamp<int>(point.y, field.top, field.bottom - 2);
    // The 1 taken off is the frame, so a point on the frame itself gives -1 and is clamped to 0.
    const int across = MulDiv(x - field.left - 1, kUnit, editor.fieldScale);
    const int down = MulDiv(y - field.top - 1, kUnit, editor.fieldScale);
    if (isHsv()) {
        const int s = std::clamp(across, 0, 100);
        editor.values[2] = 100 - std::clamp(down, 0, 100);
        // The width of the triangle at this height, as a share of the whole. In a field of 163 x
        // 163, a point 41 right and 81 down has the value 50, s = 25 and room = 5062, which makes
        // the saturation 49. To the right of the slanted edge the result passes 100 and is cut
        // there.
        const int room = MulDiv(heightOf(field) + field.top - y, kUnit, widthOf(field) - 1);
        editor.values[1] = std::min(100, MulDiv(s, kUnit, room));
    } else {
        editor.values[1] = std::clamp(across, 0, 255);
        editor.values[2] = 255 - std::clamp(down, 0, 255);
    }
    showValue(dialog, 1);
    showValue(dialog, 2);
    repaint(dialog, {kField, kSwatch});
}

void press(HWND dialog, POINT point)
{
    const RECT strip = rectIn(dialog, kMarkerStrip);
    const RECT marker = markerIn(dialog);
    // markerIn() counts from the strip, while the point counts from the dialog.
    const RECT onStrip{strip.left, clampToShort(strip.top + marker.top), strip.right,
                       clampToShort(strip.top + marker.bottom)};
    const RECT field = inflated(rectIn(dialog, kField), -1, -1);
    if (PtInRect(onStrip, point)) {
        editor.drag = Drag::Marker;
    } else if (PtInRect(field, point)) {
        editor.drag = Drag::Crosshair;
        const RECT screen = inflated(windowRect(GetDlgItem(dialog, kField)), -1, -1);
        POINT centre = crosshair(GetDlgItem(dialog, kField));
        ClientToScreen(GetDlgItem(dialog, kField), &centre);
        // The pointer jumps to the crosshair, so the drag starts from the present colour and not
        // from the spot clicked. Both this call and ClipCursor take screen coordinates.
        SetCursorPos(centre.x, centre.y);
        ClipCursor(&screen);
        SetCursor(LoadCursor(thisModule(), "COLORMARKERCURSOR"));
    } else {
        return;
    }
    // With the capture, moves and the release of the button reach the dialog even when the pointer
    // is outside it. A press elsewhere has returned before this.
    SetCapture(dialog);
}

void release(HWND dialog)
{
    // The state is cleared first, so a second call does nothing. finish() relies on this, as it
    // calls release() whether or not a drag is under way.
    const Drag ended = std::exchange(editor.drag, Drag::None);
    if (ended == Drag::None)
        return;
    ReleaseCapture();
    if (ended == Drag::Crosshair) {
        ClipCursor(nullptr);
        SetCursor(LoadCursor({}, IDC_ARROW));
        // Catches up on what the drag left out: the column in RGB after the crosshair, the field
        // after the marker.
        repaint(dialog,
                isHsv() ? std::initializer_list<int>{kField} : std::initializer_list<int>{kField, kColumn});
    } else {
        repaint(dialog, {kField});
    }
}

void move(HWND dialog, POINT point)
{
    if (editor.drag == Drag::Marker)
        dragMarkerTo(dialog, point.y);
    else if (editor.drag == Drag::Crosshair)
        dragCrosshairTo(dialog, point);
}

void finish(HWND dialog, int result)
{
    // The record is written for OK alone, from the values as they stand.
    if (result == 1)
        *pointerFrom<EditColorRecord>(GetWindowLong(dialog, DWL_USER)) = recordOf(current());
    // Closing with a key in the middle of a drag would otherwise leave the mouse captured and the
    // pointer confined to the field.
    release(dialog);
    EndDialog(dialog, result);
}

void command(HWND dialog, int id, int notification)
{
    if (id == IDOK || id == IDCANCEL)
        finish(dialog, id == IDOK ? 1 : 0);
    else if (id >= kFirstValue && id < kFirstValue + 3)
        typed(dialog, id - kFirstValue, notification);
    else if (id >= kFirstSpin && id < kFirstSpin + 3)
        stepped(dialog, id - kFirstSpin, notification);
    else if (id == kModels && notification == CBN_SELCHANGE)
        switchModel(dialog);
}

// Controls ask for their colours just before they draw, and this is used to paint them whole.
LRESULT paintControl(HWND dialog, HDC dc, HWND control)
{
    const int id = GetDlgCtrlID(control);
    if (id == kField)
        paintField(dc, control);
    else if (id == kColumn)
        paintColumn(dc, control);
    else if (id == kSwatch)
        paintSwatch(dc, control);
    else if (id == kMarkerStrip)
        paintMarker(dc, dialog);
    else
        return 0;
    // A hollow brush keeps the control from filling its background over what was just painted. The
    // 0 for other controls leaves them to the default colours.
    return GetStockObject(NULL_BRUSH).value;
}

} // namespace
} // namespace qv::huebench

using namespace qv;
using namespace qv::huebench;

// Returns 1 for the messages it handles and 0 to leave the rest to the dialog manager.
LRESULT EDITCOLORFUNC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        setUp(dialog, pointerFrom<EditColorRecord>(lParam));
        return 1;
    case WM_CTLCOLOR:
        // The low word of lParam holds the control's handle; in WM_COMMAND the high word holds the
        // notification.
        return paintControl(dialog, handleFrom<HDC>(wParam), handleFrom<HWND>(LOWORD(lParam)));
    case WM_COMMAND:
        command(dialog, static_cast<int>(wParam), HIWORD(lParam));
        return 1;
    case WM_LBUTTONDOWN:
        press(dialog, MAKEPOINT(lParam));
        return 1;
    case WM_MOUSEMOVE:
        move(dialog, MAKEPOINT(lParam));
        return 1;
    case WM_LBUTTONUP:
        release(dialog);
        return 1;
    default:
        return 0;
    }
}

// Returns 1 after OK, 0 after Cancel and 0xFFFF without a record. The copy lives on this frame
// while the modal dialog runs, so the pointer kept in the window stays valid and the caller's
// record is unchanged unless OK was chosen.
uint16_t EDITCOLOR(HWND window, EditColorRecord* color)
{
    return guarded(uint16_t(0xFFFF), [&]() -> uint16_t {
        if (!color)
            return 0xFFFF;
        EditColorRecord edited = *color;
        const int result = runDialog(declaration, GetParent(window), EDITCOLORFUNC, toParam(&edited));
        if (result == 1)
            *color = edited;
        return static_cast<uint16_t>(result);
    });
}
