// MARGINS: the scan window in inches, millimetres or pixels, shown as a frame on a picture of the bed that
// the user drags, with a coarse preview scan of the bed into that picture.
#include "acquisition/scanners/framework/dialogs.h"
#include "acquisition/scanners/framework/driver.h"
#include "acquisition/scanners/framework/margin_control.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/profile.h"
#include "platform/machine/ports.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qv::scanners {
namespace {

enum Control {
    kPreview = 102,
    kPicture = 103,
    kTop = 104,
    kLeft = 105,
    kWidth = 106,
    kHeight = 107,
    kPage = 112,
    kUnits = 113,
};

enum class Unit { Inches = 1, Millimetres = 2, Pixels = 3 };

/// The edits in the order of the working block's window.
constexpr std::array kEdits{kTop, kLeft, kWidth, kHeight};
constexpr size_t kTopEdit = 0, kLeftEdit = 1, kWidthEdit = 2, kHeightEdit = 3;
/// The order in which the edits are written and, in the older family, checked.
constexpr std::array kWritingOrder{kLeftEdit, kTopEdit, kWidthEdit, kHeightEdit};

Unit metricUnit();

struct MarginsBlock : DialogBlock {
    int bedWidth = 0, bedHeight = 0; ///< pixels at the context's resolution
    Unit unit = metricUnit();
    int factor = 1;
    int horizontalDivisor = 1, verticalDivisor = 1;
    int decimals = 0;
    int horizontalDpi = 0, verticalDpi = 0;
    std::array<int, 4> window{}; ///< top, left, width and height in pixels
    HWND picture;
    int linesLeft = 0, nextLine = 0, lastColumn = 0;
    const char* suffix = "";
    std::array<std::string, 4> shown; ///< the last text of each edit
    /// The older family checks an edit's text as it changes and takes it over, except while the dialog
    /// writes it itself.
    bool echo = false;
};

/// A preview runs inside the button's message; a second press meanwhile is ignored.
bool previewRunning = false;

/// The first unit of the dialog: inches unless the desktop measures in millimetres.
Unit metricUnit()
{
    return GetProfileString("intl", "iMeasure", "1") == "1" ? Unit::Inches : Unit::Millimetres;
}

void chooseUnit(MarginsBlock& block, Unit unit)
{
    block.unit = unit;
    switch (unit) {
    case Unit::Inches:
        block.factor = 1;
        block.horizontalDivisor = block.horizontalDpi;
        block.verticalDivisor = block.verticalDpi;
        block.decimals = 2;
        block.suffix = " inches";
        break;
    case Unit::Millimetres:
        block.factor = 254;
        block.horizontalDivisor = block.horizontalDpi * 10;
        block.verticalDivisor = block.verticalDpi * 10;
        block.decimals = 1;
        block.suffix = " mm";
        break;
    case Unit::Pixels:
        block.factor = 1;
        block.horizontalDivisor = block.verticalDivisor = 1;
        block.decimals = 0;
        block.suffix = " pixels";
    }
}

int64_t powerOfTen(int exponent)
{
    int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

/// Pixels in the unit: rounded to the last decimal shown, with the integer digits' leading zeros left out.
std::string shownValue(const MarginsBlock& block, int pixels, int divisor)
{
    // The older family truncates where this one rounds.
    const int64_t n =
        (int64_t{block.factor} * pixels * powerOfTen(block.decimals + 1) / std::max(divisor, 1) +
         (olderFamily() ? 0 : 5)) /
        10;
    const std::string digits = decimal(static_cast<int>(std::clamp<int64_t>(n, 0, 999'999)), 6);
    const size_t integers = digits.size() - static_cast<size_t>(block.decimals);
    const size_t first = std::min(digits.find_first_not_of('0'), integers - 1);
    std::string text = digits.substr(first, integers - first);
    if (block.decimals > 0)
        text += '.' + digits.substr(integers);
    return text;
}

bool numeric(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

/// A text in the unit as pixels, truncated and saturated at ±32000: its digits make a number of which as
/// many are decimals as characters follow the point. Exact in integers while they hold the number; beyond
/// that the result is far outside the bed, or rounds to nothing, either way.
int pixelsOf(std::string_view text, int divisor, int factor)
{
    constexpr int64_t kExactNumber = 10'000'000'000'000;
    constexpr int kExactDecimals = 12;
    int64_t number = 0;
    long double wide = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            point = true;
            continue;
        }
        wide = wide * 10 + (c - '0');
        number = std::min(number * 10 + (c - '0'), kExactNumber);
        decimals += point ? 1 : 0;
    }
    factor = std::max(factor, 1);
    if (number < kExactNumber && decimals <= kExactDecimals)
        return static_cast<int>(
            std::clamp<int64_t>(divisor * number / (factor * powerOfTen(decimals)), -32000, 32000));
    for (int i = 0; i < decimals && wide > 0; ++i)
        wide /= 10;
    return static_cast<int>(std::clamp<long double>(wide * divisor / factor, -32000, 32000));
}

int divisorOf(const MarginsBlock& block, size_t edit)
{
    return kEdits[edit] == kTop || kEdits[edit] == kHeight ? block.verticalDivisor : block.horizontalDivisor;
}

/// Writes the edit's value; `checked` lets the older family's live check take the text over.
void showEdit(HWND dialog, MarginsBlock& block, size_t edit, bool checked = false)
{
    const bool echo = block.echo;
    block.echo = echo && checked;
    block.shown[edit] = shownValue(block, block.window[edit], divisorOf(block, edit));
    setItemText(dialog, kEdits[edit], block.shown[edit]);
    block.echo = echo;
}

void showAll(HWND dialog, MarginsBlock& block, bool checked = false)
{
    for (const size_t edit : kWritingOrder)
        showEdit(dialog, block, edit, checked);
    setItemText(dialog, kPage,
                "Page: " + shownValue(block, block.bedWidth, block.horizontalDivisor) + " x " +
                    shownValue(block, block.bedHeight, block.verticalDivisor) + block.suffix);
}

void warn(HWND dialog, std::string_view text)
{
    MessageBox(dialog, text, olderFamily() ? "Warning" : "Margin Error", MB_OK | MB_ICONEXCLAMATION);
}

/// The older family's check of an edit as it changes: characters other than digits, and points after the
/// first, are taken out with a beep; a value that fits on the bed is taken over and shown on the picture.
bool liveCheck(HWND dialog, MarginsBlock& block, size_t edit)
{
    const std::string text = GetDlgItemText(dialog, kEdits[edit]).substr(0, 20);
    std::string kept;
    bool point = false;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || (c == '.' && !point)) {
            point = point || c == '.';
            kept += c;
        }
    if (kept != text) {
        // The typing goes on after the text that was kept.
        MessageBeep();
        SetDlgItemText(dialog, kEdits[edit], kept);
        const auto end = static_cast<int>(kept.size());
        sendItem(dialog, kEdits[edit], EM_SETSEL, 0, MAKELONG(end, end));
    }
    const int value = pixelsOf(kept, divisorOf(block, edit), block.factor);
    auto& [top, left, width, height] = block.window;
    const auto tell = [&](uint16_t message, int pixels) {
        if (block.picture)
            SendMessage(block.picture, message, static_cast<WPARAM>(pixels));
    };
    // Along one axis of the bed: the first edge moves the window whole, and the size moves its last edge.
    const auto moveFirst = [&](int& first, int size, int bed, uint16_t firstEdge, uint16_t lastEdge) {
        if (value > bed - 2 || value + size > bed)
            return false;
        first = value;
        tell(firstEdge, first);
        tell(lastEdge, first + size - 1);
        return true;
    };
    const auto resize = [&](int first, int& size, int bed, uint16_t lastEdge) {
        if (value == 0 || first + value > bed)
            return false;
        size = value;
        tell(lastEdge, first + size - 1);
        return true;
    };
    switch (edit) {
    case kTopEdit:
        return moveFirst(top, height, block.bedHeight, MC_TOP, MC_BOTTOM);
    case kLeftEdit:
        return moveFirst(left, width, block.bedWidth, MC_LEFT, MC_RIGHT);
    case kWidthEdit:
        return resize(left, width, block.bedWidth, MC_RIGHT);
    default:
        return resize(top, height, block.bedHeight, MC_BOTTOM);
    }
}

/// Gives the edit its last valid text back and the focus.
void restore(HWND dialog, const MarginsBlock& block, size_t edit)
{
    setItemText(dialog, kEdits[edit], block.shown[edit]);
    SetFocus(GetDlgItem(dialog, kEdits[edit]));
}

/// The four edits in pixels; none when one is not numeric, which then gets its text back.
std::optional<std::array<int, 4>> readEdits(HWND dialog, const MarginsBlock& block)
{
    bool good = true;
    std::array<int, 4> pixels{};
    for (size_t edit = 0; edit < kEdits.size(); ++edit) {
        const std::string text = GetDlgItemText(dialog, kEdits[edit]);
        if (!numeric(text)) {
            restore(dialog, block, edit);
            good = false;
        }
        pixels[edit] = pixelsOf(text, divisorOf(block, edit), block.factor);
    }
    if (!good) {
        warn(dialog, "Non-numeric characters in margin setting.");
        return std::nullopt;
    }
    return pixels;
}

/// The bed and its resolution from attribute 4's entry, looked up as `SCAN_GETCAPS` looks it up; false
/// when the entry cannot be found.
bool readBed(MarginsBlock& block)
{
    Engine& engine = driver().engine;
    if (engine.prepareCapabilities() != SCAN_OK)
        return false;
    const std::optional<Extent> bed = engine.extentFor(engine.attributes());
    if (!bed || bed->horizontalDpi <= 0 || bed->verticalDpi <= 0 || bed->width <= 0 || bed->height <= 0)
        return false;
    block.bedWidth = bed->width;
    block.bedHeight = bed->height;
    block.horizontalDpi = bed->horizontalDpi;
    block.verticalDpi = bed->verticalDpi;
    return true;
}

/// The context's window in pixels; an unset edge is the bed's.
void readWindow(MarginsBlock& block)
{
    Attributes attributes = driver().engine.attributes();
    scaleWindow(attributes,
                {static_cast<int16_t>(block.bedWidth), static_cast<int16_t>(block.bedHeight),
                 static_cast<int16_t>(block.horizontalDpi), static_cast<int16_t>(block.verticalDpi)});
    const auto edge = [&](int id, int unset) {
        const int16_t value = attributes[static_cast<size_t>(id)];
        return value == SCAN_UNSET ? unset : value;
    };
    const int top = edge(SCANATTR_TOP, 0);
    const int left = edge(SCANATTR_LEFT, 0);
    block.window = {top, left, edge(SCANATTR_RIGHT, block.bedWidth - 1) - left + 1,
                    edge(SCANATTR_BOTTOM, block.bedHeight - 1) - top + 1};
}

/// The picture keeps the bed's proportions inside the place that the template gives it.
void fitPicture(HWND dialog, MarginsBlock& block)
{
    block.picture = GetDlgItem(dialog, kPicture);
    if (!block.picture)
        return;
    const RECT place = rectInParent(block.picture);
    const int64_t width = place.right - place.left, height = place.bottom - place.top;
    const int64_t across = int64_t{block.bedWidth} * block.verticalDpi;
    const int64_t down = int64_t{block.bedHeight} * block.horizontalDpi;
    const int64_t needed = height * across / down;
    if (needed <= width)
        MoveWindow(block.picture, static_cast<int>(place.left + (width - needed) / 2), place.top,
                   static_cast<int>(needed), static_cast<int>(height), true);
    else {
        const int64_t fitted = width * down / across;
        MoveWindow(block.picture, place.left, static_cast<int>(place.top + (height - fitted) / 2),
                   static_cast<int>(width), static_cast<int>(fitted), true);
    }
}

void showFrame(const MarginsBlock& block)
{
    if (!block.picture)
        return;
    const auto [top, left, width, height] = block.window;
    SendMessage(block.picture, MC_CURSORMODULE, thisModule().value);
    SendMessage(block.picture, MC_EXTENT, 0, MAKELONG(block.bedHeight, block.bedWidth));
    SendMessage(block.picture, MC_LEFT, static_cast<WPARAM>(left));
    SendMessage(block.picture, MC_RIGHT, static_cast<WPARAM>(left + width - 1));
    SendMessage(block.picture, MC_TOP, static_cast<WPARAM>(top));
    SendMessage(block.picture, MC_BOTTOM, static_cast<WPARAM>(top + height - 1));
}

void initialise(HWND dialog, MarginsBlock& block)
{
    openDialog(dialog, "Margins - ");
    if (!readBed(block)) {
        EndDialog(dialog, 0);
        return;
    }
    chooseUnit(block, block.unit);
    readWindow(block);
    showAll(dialog, block);
    fitPicture(dialog, block);
    showFrame(block);
    fillCombo(dialog, kUnits, {block.unit == Unit::Inches ? "Inches" : "mm", "Pixels"}, 0);
    block.echo = olderFamily();
}

void switchUnit(HWND dialog, MarginsBlock& block)
{
    if (olderFamily()) {
        // The window's pixels are written in the new unit, and each text, checked as it changes, becomes
        // the value.
        chooseUnit(block, comboSelection(dialog, kUnits) == 1 ? Unit::Pixels : metricUnit());
        return showAll(dialog, block, true);
    }
    const std::optional<std::array<int, 4>> pixels = readEdits(dialog, block);
    if (!pixels) {
        sendItem(dialog, kUnits, CB_SETCURSEL, block.unit == Unit::Pixels ? 1 : 0);
        return;
    }
    block.window = *pixels;
    chooseUnit(block, comboSelection(dialog, kUnits) == 1 ? Unit::Pixels : metricUnit());
    showAll(dialog, block);
}

void dragged(HWND dialog, MarginsBlock& block, uint16_t message, int value)
{
    auto& [top, left, width, height] = block.window;
    // Along one axis: the first edge moves and keeps the last one where it is; the last edge sizes the
    // window.
    const auto dragFirst = [&](int& first, int& size, size_t firstEdit, size_t sizeEdit) {
        size = first + size - value;
        first = value;
        showEdit(dialog, block, firstEdit);
        showEdit(dialog, block, sizeEdit);
    };
    const auto dragLast = [&](int first, int& size, size_t sizeEdit) {
        size = value - first + 1;
        showEdit(dialog, block, sizeEdit);
    };
    switch (message) {
    case MC_LEFT:
        return dragFirst(left, width, kLeftEdit, kWidthEdit);
    case MC_RIGHT:
        return dragLast(left, width, kWidthEdit);
    case MC_TOP:
        return dragFirst(top, height, kTopEdit, kHeightEdit);
    default:
        return dragLast(top, height, kHeightEdit);
    }
}

void setWindow(HWND dialog, int top, int lastLine, int left, int lastPixel)
{
    Engine& engine = driver().engine;
    // The values are pixels, whatever unit the context had.
    if (engine.attribute(SCANATTR_UNITS) != 0)
        engine.setAttribute(SCANATTR_UNITS, 0);
    engine.setAttribute(SCANATTR_TOP, static_cast<int16_t>(top));
    engine.setAttribute(SCANATTR_BOTTOM, static_cast<int16_t>(lastLine));
    engine.setAttribute(SCANATTR_LEFT, static_cast<int16_t>(left));
    engine.setAttribute(SCANATTR_RIGHT, static_cast<int16_t>(lastPixel));
    EndDialog(dialog, 1);
}

void confirmChecked(HWND dialog, MarginsBlock& block)
{
    for (const size_t edit : kWritingOrder)
        if (!liveCheck(dialog, block, edit))
            return warn(dialog, edit == kLeftEdit || edit == kWidthEdit
                                    ? "Left margin + Scan width exceeds scanner capacity."
                                    : "Top margin + Scan height exceeds scanner capacity.");
    std::array<int, 4> pixels{};
    for (size_t edit = 0; edit < kEdits.size(); ++edit)
        pixels[edit] = pixelsOf(GetDlgItemText(dialog, kEdits[edit]), divisorOf(block, edit), block.factor);
    const auto [top, left, width, height] = pixels;
    setWindow(dialog, top, top + height - 1, left, left + width - 1);
}

void confirm(HWND dialog, MarginsBlock& block)
{
    if (olderFamily())
        return confirmChecked(dialog, block);
    const std::optional<std::array<int, 4>> pixels = readEdits(dialog, block);
    if (!pixels)
        return;
    const auto [top, left, width, height] = *pixels;
    if (width == 0 || height == 0) {
        for (const size_t edit : {size_t{2}, size_t{3}})
            if ((*pixels)[edit] == 0)
                restore(dialog, block, edit);
        return warn(dialog, "Width or height of zero is invalid.");
    }
    const int lastLine = top + height - 1, lastPixel = left + width - 1;
    const bool tooLow = lastLine > block.bedHeight - 1, tooWide = lastPixel > block.bedWidth - 1;
    if (tooLow)
        restore(dialog, block, 3);
    if (tooWide)
        restore(dialog, block, 2);
    if (tooLow || tooWide)
        return warn(dialog, tooWide ? "Left margin + Scan width exceeds scanner capacity."
                                    : "Top margin + Scan height exceeds scanner capacity.");
    setWindow(dialog, top, lastLine, left, lastPixel);
}

/// A release of the mouse on Cancel stops the preview after the current line; the Cancel button's other
/// messages are dropped, so that the dialog stays open.
void takeCancel(HWND dialog)
{
    MSG message;
    if (PeekMessage(&message, GetDlgItem(dialog, IDCANCEL), 0, 0, PM_REMOVE) &&
        message.message == WM_LBUTTONUP)
        previewRunning = false;
}

/// False when a line failed.
bool readPreview(HWND dialog, MarginsBlock& block, Engine& engine)
{
    std::vector<uint8_t> line(static_cast<size_t>(std::max(block.lastColumn + 1, 1)));
    previewRunning = true;
    while (previewRunning && block.linesLeft >= 0) {
        if (engine.previewLine(line.data()) == SCAN_OK) {
            SendMessage(block.picture, MC_PREVIEWLINE, static_cast<WPARAM>(block.nextLine),
                        reinterpret_cast<LPARAM>(line.data()));
            ++block.nextLine;
            --block.linesLeft;
        } else {
            previewRunning = false;
            return false;
        }
        takeCancel(dialog);
    }
    return true;
}

void preview(HWND dialog, MarginsBlock& block)
{
    if (previewRunning || !block.picture)
        return;
    const RECT client = clientRect(block.picture);
    block.lastColumn = client.right - 5;
    block.linesLeft = client.bottom - 5;
    block.nextLine = 0;
    enableItem(dialog, IDOK, false);
    enableItem(dialog, kPreview, false);
    // The older family's Cancel stops a running preview, and says so.
    if (olderFamily())
        setItemText(dialog, IDCANCEL, "Stop");
    SendMessage(block.picture, MC_PREVIEWSTART);
    Engine& engine = driver().engine;
    bool good = false;
    {
        const machine::SavedInterrupts interrupts;
        good = engine.previewBegin(block.lastColumn, block.linesLeft) == SCAN_OK &&
               readPreview(dialog, block, engine);
        SendMessage(block.picture, MC_PREVIEWDONE);
        engine.previewEnd();
    }
    previewRunning = false;
    enableItem(dialog, IDOK, true);
    enableItem(dialog, kPreview, true);
    if (!olderFamily())
        return;
    setItemText(dialog, IDCANCEL, "Cancel");
    if (!good)
        warn(dialog, "Error during preview, aborted");
}

bool command(HWND dialog, MarginsBlock& block, WPARAM id, LPARAM lParam)
{
    switch (id) {
    case IDOK:
        confirm(dialog, block);
        return true;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return true;
    case kPreview:
        preview(dialog, block);
        return true;
    case kUnits:
        if (HIWORD(lParam) == CBN_SELCHANGE)
            switchUnit(dialog, block);
        return true;
    case kTop:
    case kLeft:
    case kWidth:
    case kHeight:
        if (HIWORD(lParam) == EN_CHANGE && block.echo)
            liveCheck(dialog, block, static_cast<size_t>(std::ranges::find(kEdits, id) - kEdits.begin()));
        return true;
    }
    return false;
}

LRESULT handle(HWND dialog, MarginsBlock& block, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog, block);
        return 1;
    case WM_COMMAND:
        return command(dialog, block, wParam, lParam) ? 1 : 0;
    case MC_LEFT:
    case MC_RIGHT:
    case MC_TOP:
    case MC_BOTTOM:
        dragged(dialog, block, message, static_cast<int16_t>(wParam));
        return 1;
    }
    return 0;
}

} // namespace
} // namespace qv::scanners

using namespace qv::scanners;

int16_t INITMARGINSDLG(HWND parent, int16_t context, int16_t /*flag*/, int32_t /*reserved*/)
{
    return runDialogWithBlock<MarginsBlock>(parent, context, "MARGINS", MARGINSDLGPROC);
}

LRESULT MARGINSDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return handleWithBlock<MarginsBlock>(dialog, message, wParam, lParam, handle);
}
