/*
 * Runs the dialog that sets the number of colours and the gray range, and opens the attributes and
 * the file dialogs from its buttons. The controls change the shared divisions, and refresh then
 * shows them on the active image and brings the controls back into line with them. Setting up
 * depends on a gray image being active; otherwise the controls stay dead and closing stores
 * nothing. When a dialog that was set up is destroyed, by OK or Cancel alike, the divisions are
 * kept for the next use. The load, save and swatch functions are shared with other code of the
 * module.
 */
#include "controls/knobwell/knobwell.h"
#include "extensions/colour/tintara/dialogs.h"
#include "extensions/colour/tintara/pseudo_colours.h"
#include "extensions/kit/file_choice.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/statements.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/dialogs/message_box.h"
#include "platform/gdi/palette.h"
#include "platform/user/window.h"

namespace qv::tintara {
namespace {

using namespace ui;

enum Control {
    kColours = 110,
    kColoursButton = 112,
    kSliderPlace = 202,
    kSlider = 203,
    kBar = 403,
    kEndLabel = 404,
    kStartLabel = 405,
};

constexpr int16_t kTopLevel = 255;
constexpr const char* kFilter = "(*.PSC)";

// clang-format off
const Dialog declaration{"PSEUDOCOLOR", "Pseudo-Color", Row{
    Column{
        Row{Label{"&Number of Colors:"}, kit::Number{kColours, 3}},
        Placeholder{kSliderPlace, Pixels{300, 64}},
        Spacer{},
        Row{Button{kLoad, "&Load..."}, Button{kSave, "&Save..."}, Button{kColoursButton, "&Colors..."}},
        Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}},
    Label{kBar, "", Pixels{28, 180}},
    Column{Label{kEndLabel, "", Chars{6}}, Spacer{}, Label{kStartLabel, "", Chars{6}}}}};
// clang-format on

HWND dialogWindow;
/// Whether the open dialog has an image to work on; without one its controls do nothing.
bool setUp = false;
kit::FileChoice files;

void createSlider(HWND dialog)
{
    // The placeholder reserves the slider's room in the layout. Its window rectangle is in screen
    // coordinates, so the corner is converted to the dialog's before the slider is created there.
    const RECT place = windowRect(GetDlgItem(dialog, kSliderPlace));
    POINT corner{place.left, place.top};
    ScreenToClient(dialog, &corner);
    NEW1DSLIDECNTL(dialog, kSlider, corner.x, corner.y, clampToShort(widthOf(place)),
                   clampToShort(heightOf(place)), false, 0, kTopLevel, divisions.start, divisions.end, false,
                   true);
}

void refresh(HWND dialog)
{
    // Called after each change to the divisions: the image and the bar first, then the labels, the
    // number field and the slider.
    showOnActiveImage();
    InvalidateRect(GetDlgItem(dialog, kBar), nullptr, false);
    SetDlgItemText(dialog, kEndLabel, formatText("-%5d", divisions.end));
    SetDlgItemText(dialog, kStartLabel, formatText("-%5d", divisions.start));
    kit::setNumber(dialog, kColours, divisions.count, 1, kMostDivisions);
    const HWND slider = GetDlgItem(dialog, kSlider);
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETMIN, 0);
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETMAX, kTopLevel);
    // The low word is the start of the range and the high word its end.
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETPOS, MAKELONG(divisions.start, divisions.end));
}

bool hasGrayImage()
{
    const ImageId image = kit::activeImage();
    if (!image)
        return false;
    const PixelType type = Image(image).type();
    // Judged by exclusion, so any pixel type other than these three counts as gray.
    return type != IMT_BILEVEL && type != IMT_PALETTE && type != IMT_RGB;
}

void setUpDialog(HWND dialog)
{
    dialogWindow = dialog;
    // Decided once, on opening. Without a gray image there is no slider either, and command
    // ignores everything except OK and Cancel.
    setUp = hasGrayImage();
    if (!setUp)
        return;
    // The last divisions must be in place before the slider is created, since it takes its first
    // positions from their start and end.
    takeLast();
    files = {".", "untitled"};
    createSlider(dialog);
    refresh(dialog);
    kit::record("QvPcShow(1)");
}

/// Bands from the top: the highest division first.
void paintBar(HDC dc, HWND bar)
{
    const RECT client = clientRect(bar);
    const int height = heightOf(client);
    int top = 0;
    for (int band = 0; band < divisions.count; ++band) {
        // Computed from the whole height, so the bands join without gaps and the last one ends at
        // the bottom edge. Seven bands in 180 pixels end at 25, 51, 77, 102, 128, 154 and 180.
        const int bottom = (band + 1) * height / divisions.count;
        paintSwatch(dc, {0, clampToShort(top), client.right, clampToShort(bottom)},
                    divisions.colour(divisions.count - band));
        top = bottom;
    }
}

void takeCount(HWND dialog)
{
    const int16_t count = kit::wholeNumberIn(dialog, kColours);
    // The limits protect the arrays, which have room for 128 divisions. An unchanged count must
    // stop here, as spreading anew would discard the colours and limits set for single divisions.
    if (count < 1 || count > kMostDivisions || count == divisions.count)
        return;
    divisions.count = count;
    spreadEvenly(divisions, Colours::New);
    refresh(dialog);
    kit::record(formatText("QvPcSetDivisions(%d)", count));
}

void takeRange(HWND dialog, LPARAM notification)
{
    const auto level = static_cast<int16_t>(LOWORD(notification));
    switch (HIWORD(notification)) {
    case KNBN_FIRSTRELEASE:
    case KNBN_FIRSTUP:
    case KNBN_FIRSTDOWN:
        // The slider's first knob carries the end of the range and its second the start;
        // notifications other than these six change nothing.
        divisions.end = level;
        break;
    case KNBN_SECONDRELEASE:
    case KNBN_SECONDUP:
    case KNBN_SECONDDOWN:
        divisions.start = level;
        break;
    default:
        return;
    }
    // The colours stay, but the limits are spread evenly over the new range, so limits set for
    // single divisions are lost.
    spreadEvenly(divisions, Colours::Keep);
    refresh(dialog);
    // Division -1 stands for the whole range in this statement; the attributes dialog records the
    // same statement with a division's number.
    kit::record(formatText("QvPcSetRange(-1, %d, %d)", divisions.start, divisions.end));
}

void cancel(HWND dialog)
{
    // Only the image's table goes. The divisions stay as they are and setUp stays true, so they
    // are still written on WM_DESTROY.
    removeFromActiveImage();
    EndDialog(dialog, IDCANCEL);
    kit::record("QvPcShow(0)");
}

void command(HWND dialog, int id, LPARAM lParam)
{
    if (id == IDOK) {
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        // Without an image nothing was shown, so there is no table to remove and no statement to
        // record.
        if (setUp)
            cancel(dialog);
        else
            EndDialog(dialog, IDCANCEL);
    } else if (!setUp) {
        return;
    } else if (id == kColours && kit::isNewNumber(lParam)) {
        takeCount(dialog);
    } else if (id == kSlider) {
        takeRange(dialog, lParam);
    } else if (id == kColoursButton) {
        runAttributes(dialog);
        // The attributes can move the start of the first division or the end of the last, which
        // are the range shown by the slider and labels here.
        refresh(dialog);
    } else if (id == kLoad && files.askToOpen(dialog, "Load Pseudo-Colors", kFilter)) {
        // If the file cannot be read the divisions are unchanged, and the refresh just shows them
        // again.
        loadFrom(dialog, files.path());
        refresh(dialog);
    } else if (id == kSave && files.askToSave(dialog, "Save Pseudo-Colors", kFilter)) {
        saveTo(dialog, files.path());
    }
}

} // namespace

HWND openDialog()
{
    return dialogWindow;
}

void runDialog()
{
    EnableWindow(kit::mainWindow(), false);
    qv::runDialog(declaration, kit::mainWindow(), DLGPSEUDOCOLOR);
    EnableWindow(kit::mainWindow(), true);
}

void loadFrom(HWND owner, const std::string& path)
{
    // Statements are recorded for successful loads only, so a replay does not repeat a failed one.
    if (!readFrom(path)) {
        MessageBox(owner, "Cannot Read File", "", MB_OK);
        return;
    }
    kit::record(formatText("QvPcLoad(\"%s\")", path.c_str()));
}

void saveTo(HWND owner, const std::string& path)
{
    if (!writeTo(path)) {
        MessageBox(owner, "Cannot Write File", "", MB_OK);
        return;
    }
    kit::record(formatText("QvPcSave(\"%s\")", path.c_str()));
}

void paintSwatch(HDC dc, const RECT& area, Rgb colour)
{
    const COLORREF shown = RGB(colour.red, colour.green, colour.blue);
    const HPALETTE palette = INQ332PALETTE();
    // Without a palette the colour is used directly.
    if (!palette) {
        fillRect(dc, area, shown);
        return;
    }
    const HPALETTE previous = SelectPalette(dc, palette, false);
    RealizePalette(dc);
    // PALETTEINDEX refers to the palette selected into the device context, so the fill has to come
    // before the previous palette is put back.
    fillRect(dc, area, PALETTEINDEX(GetNearestPaletteIndex(palette, shown)));
    SelectPalette(dc, previous, false);
}

} // namespace qv::tintara

LRESULT DLGPSEUDOCOLOR(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::tintara;
    switch (message) {
    case WM_INITDIALOG:
        setUpDialog(dialog);
        return 1;
    case WM_CTLCOLOR:
        if (LOWORD(lParam) != GetDlgItem(dialog, kBar).value)
            return 0;
        // The bar is painted while the dialog is asked for its colours; the null brush returned
        // next leaves the painting untouched.
        paintBar(qv::handleFrom<HDC>(wParam), GetDlgItem(dialog, kBar));
        return GetStockObject(NULL_BRUSH).value;
    case WM_COMMAND:
        command(dialog, static_cast<int>(wParam), lParam);
        return 1;
    case WM_DESTROY:
        // Must come before setUp is cleared. A dialog that never had a gray image leaves the
        // stored file alone.
        if (setUp)
            keepAsLast();
        setUp = false;
        dialogWindow = {};
        return 0;
    default:
        return 0;
    }
}
