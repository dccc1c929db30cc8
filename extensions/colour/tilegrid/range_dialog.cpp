/*
 * Lets the user set the grid, tile size, channels and one or two value ranges of a strip, in a
 * simple layout for one quantity or a combined one for two. The procedure passes each message to
 * onStripDialog, which finds the parked block again before start or command runs, so the helpers
 * reach it through stripParams. Typing and spin buttons write to the block at once; typed values
 * are checked against the limits when OK is pressed. Which quantity a pair of fields edits is
 * derived from the strip's kind each time, not stored.
 */
#include "extensions/colour/tilegrid/range_dialog.h"

#include "common/tovimmgr.h"
#include "common/utility.h"
#include "extensions/colour/tilegrid/strip_dialog.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/services.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/text.h"

#include <cstdlib>

namespace qv::tilegrid {
namespace {

using namespace ui;

// The code walks or tests some of these ids as ranges: the channel group with its three boxes, and
// the spins from kResizeSpin to kSecondToSpin, must each stay consecutive and in this order.
enum Control : int {
    kColumns = 100,
    kRows = 101,
    kFirstGroup = 110,
    kFirstFrom = 111,
    kFirstTo = 112,
    kFirstFromHint = 113,
    kFirstToHint = 114,
    kSecondGroup = 120,
    kSecondFrom = 121,
    kSecondTo = 122,
    kResize = 130,
    kChannelGroup = 131,
    kRedBox = 132,
    kGreenBox = 133,
    kBlueBox = 134,
    kResizeSpin = 140,
    kColumnsSpin = 141,
    kRowsSpin = 142,
    kFirstFromSpin = 143,
    kFirstToSpin = 144,
    kSecondFromSpin = 145,
    kSecondToSpin = 146,
};

constexpr Pixels kSpinSize{16, 0};
constexpr uint32_t kUnitGamma = 10000;

Row countRow(const char* label, int field, int spin, const char* hint)
{
    return Row{Label{label}, Edit{field, Chars{3}}, Custom{spin, SPIN_CLASS, kSpinSize, NoTabStop},
               Label{hint}};
}

Group rangeGroup(int group, int from, int to, int fromHint, int toHint, int fromSpin, int toSpin)
{
    return Group{group, "Gamma Range",
                 Row{Label{"&From:"}, Edit{from, Chars{6}},
                     Custom{fromSpin, SPIN_CLASS, kSpinSize, NoTabStop},
                     Label{fromHint, "% (0-100)", Chars{9}}},
                 Row{Label{"&To:"}, Edit{to, Chars{6}}, Custom{toSpin, SPIN_CLASS, kSpinSize, NoTabStop},
                     Label{toHint, "% (0-100)", Chars{9}}}};
}

Column commonTop(const char* countHint)
{
    return Column{Row{Group{"Number of Images", countRow("&Horizontal:", kColumns, kColumnsSpin, countHint),
                            countRow("&Vertical:", kRows, kRowsSpin, countHint)},
                      Group{"Re&size Image",
                            Row{Edit{kResize, Chars{3}},
                                Custom{kResizeSpin, SPIN_CLASS, kSpinSize, NoTabStop}, Label{"% (5-100)"}}}}};
}

Group channelGroup()
{
    return Group{kChannelGroup, "Channel(s)",
                 Row{Check{kRedBox, "&Red"}, Check{kGreenBox, "&Green"}, Check{kBlueBox, "&Blue"}}};
}

Row buttons()
{
    return Row{Stretch, Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}};
}

const Dialog simpleDialog{"TestStripSimpleDlg", "Test Strips",
                          Column{commonTop("(1-9)"),
                                 rangeGroup(kFirstGroup, kFirstFrom, kFirstTo, kFirstFromHint, kFirstToHint,
                                            kFirstFromSpin, kFirstToSpin),
                                 channelGroup(), buttons()}};

const Dialog comboDialog{
    "TestStripComboDlg", "Test Strips",
    Column{commonTop("(2-9)"),
           rangeGroup(kFirstGroup, kFirstFrom, kFirstTo, kFirstFromHint, kFirstToHint, kFirstFromSpin,
                      kFirstToSpin),
           rangeGroup(kSecondGroup, kSecondFrom, kSecondTo, 123, 124, kSecondFromSpin, kSecondToSpin),
           channelGroup(), buttons()}};

enum class Quantity { Gamma, Brightness, Contrast };

bool isPaired()
{
    // Relies on the order of StripKind: the kinds of one quantity are numbered below
    // GammaBrightness, and a new one has to be placed there too. askForRanges picks the layout by
    // the same comparison.
    return stripParams().kind >= StripKind::GammaBrightness;
}

Quantity firstQuantity()
{
    switch (stripParams().kind) {
    case StripKind::Brightness:
    case StripKind::BrightnessContrast:
        return Quantity::Brightness;
    case StripKind::Contrast:
        return Quantity::Contrast;
    default:
        return Quantity::Gamma;
    }
}

Quantity secondQuantity()
{
    // Has a meaning only when isPaired is true; for a strip of one quantity it would answer
    // Contrast. Gamma is never the second quantity.
    return stripParams().kind == StripKind::GammaBrightness ? Quantity::Brightness : Quantity::Contrast;
}

const char* groupTitle(Quantity quantity)
{
    // The titles are indexed by Quantity, so both lists must keep the same order.
    constexpr const char* kTitles[] = {"Gamma Range", "Brightness Range", "Contrast Range"};
    return kTitles[static_cast<int>(quantity)];
}

std::string gammaField(uint32_t gamma)
{
    // The padding keeps the decimals in place: 22000 becomes 2.2000 and 10500 becomes 1.0500. Four
    // decimals show the stored value without loss.
    return formatText("%d.%04d", static_cast<int>(gamma / kUnitGamma), static_cast<int>(gamma % kUnitGamma));
}

/// The pair of fields of a quantity.
struct Range {
    // Gammas and percentages have different integer types, hence two pairs of pointers, of which
    // rangeOf fills one. A null gammaFrom tells take and spin to use the other pair, so both
    // pointers of a pair are set together.
    uint32_t* gammaFrom = nullptr;
    uint32_t* gammaTo = nullptr;
    int16_t* from = nullptr;
    int16_t* to = nullptr;
};

Range rangeOf(Quantity quantity)
{
    StripParams& p = stripParams();
    switch (quantity) {
    case Quantity::Gamma:
        return {&p.gammaFrom, &p.gammaTo, nullptr, nullptr};
    case Quantity::Brightness:
        return {nullptr, nullptr, &p.brightFrom, &p.brightTo};
    case Quantity::Contrast:
        break;
    }
    return {nullptr, nullptr, &p.contrastFrom, &p.contrastTo};
}

void showRange(HWND dialog, Quantity quantity, int group, int from, int to)
{
    SetDlgItemText(dialog, group, groupTitle(quantity));
    const Range range = rangeOf(quantity);
    const bool gamma = quantity == Quantity::Gamma;
    SetDlgItemText(dialog, from, gamma ? gammaField(*range.gammaFrom) : std::to_string(*range.from));
    SetDlgItemText(dialog, to, gamma ? gammaField(*range.gammaTo) : std::to_string(*range.to));
    // Six characters hold a gamma such as 9.7000, three hold 100.
    SendDlgItemMessage(dialog, from, EM_LIMITTEXT, gamma ? 6 : 3);
    SendDlgItemMessage(dialog, to, EM_LIMITTEXT, gamma ? 6 : 3);
    // The second group needs no change of hints: its quantity is brightness or contrast, and the
    // percent hints of the declaration already fit.
    if (group == kFirstGroup) {
        SetDlgItemText(dialog, kFirstFromHint, gamma ? "(0.1-9.7)" : "% (0-100)");
        SetDlgItemText(dialog, kFirstToHint, gamma ? "(0.1-9.7)" : "% (0-100)");
    }
}

void start(HWND dialog)
{
    StripParams& p = stripParams();
    const bool gray = stripParams().pixelType == IMT_GRAY;
    for (int id = kChannelGroup; id <= kBlueBox; ++id)
        enableItem(dialog, id, !gray);
    if (!gray) {
        // All three channels start selected, whatever the block held before. The bits are set
        // together with the boxes, because command changes a bit only when its own box sends a
        // notification.
        for (int id = kRedBox; id <= kBlueBox; ++id)
            CheckDlgButton(dialog, id, 1);
        p.channels = kRed | kGreen | kBlue;
    }
    SetWindowText(dialog, p.title);
    SetDlgItemText(dialog, kColumns, std::to_string(p.columns));
    SetDlgItemText(dialog, kRows, std::to_string(p.rows));
    SetDlgItemText(dialog, kResize, std::to_string(p.resize));
    SendDlgItemMessage(dialog, kColumns, EM_LIMITTEXT, 2);
    SendDlgItemMessage(dialog, kRows, EM_LIMITTEXT, 2);
    SendDlgItemMessage(dialog, kResize, EM_LIMITTEXT, 3);
    showRange(dialog, firstQuantity(), kFirstGroup, kFirstFrom, kFirstTo);
    if (isPaired())
        showRange(dialog, secondQuantity(), kSecondGroup, kSecondFrom, kSecondTo);
    UTLCENTERDIALOG(dialog);
}

bool isRangeField(int id)
{
    return id == kFirstFrom || id == kFirstTo || id == kSecondFrom || id == kSecondTo;
}

bool isField(int id)
{
    return id == kColumns || id == kRows || id == kResize || isRangeField(id);
}

Quantity quantityOf(int id)
{
    return id == kSecondFrom || id == kSecondTo ? secondQuantity() : firstQuantity();
}

void take(int id, const std::string& text)
{
    StripParams& p = stripParams();
    // Text without a leading number, an empty field included, gives 0. The limits then refuse it
    // for the grid and the size, but 0 is a valid brightness or contrast. Large numbers are
    // clamped to a short rather than wrapped, so they still fail the range checks.
    const auto number = clampToShort(std::atol(text.c_str()));
    if (id == kColumns) {
        p.columns = number;
    } else if (id == kRows) {
        p.rows = number;
    } else if (id == kResize) {
        p.resize = number;
    } else {
        const Range range = rangeOf(quantityOf(id));
        const bool from = id == kFirstFrom || id == kSecondFrom;
        if (range.gammaFrom)
            *(from ? range.gammaFrom : range.gammaTo) =
                static_cast<uint32_t>(UTLPARSESCALED(text.c_str(), 10000));
        else
            *(from ? range.from : range.to) = number;
    }
}

void typing(HWND dialog, int id, int notification)
{
    const std::string text = GetDlgItemText(dialog, id).substr(0, 8);
    // An edit control sends EN_UPDATE before it shows the changed text and EN_CHANGE afterwards,
    // so characters are checked in the first and the value is stored in the second.
    if (notification == EN_UPDATE) {
        const bool real = isRangeField(id) && quantityOf(id) == Quantity::Gamma;
        kit::refuseBadTyping(dialog, id, real ? UTLISREAL(text.c_str()) : UTLISINTEGER(text.c_str()));
    } else if (notification == EN_CHANGE) {
        take(id, text);
    }
}

int16_t stepped(int value, int change, int lowest, int highest)
{
    return static_cast<int16_t>(std::clamp(value + change, lowest, highest));
}

void spin(HWND dialog, int id, int notification)
{
    // The end of a spin carries no step; without this return it would count as a step down, like
    // any notification other than SPIN_UP.
    if (notification == SPIN_ENDED)
        return;
    const int change = notification == SPIN_UP ? 1 : -1;
    StripParams& p = stripParams();
    if (id == kResizeSpin) {
        p.resize = stepped(p.resize, change, 5, 100);
        SetDlgItemText(dialog, kResize, std::to_string(p.resize));
    } else if (id == kColumnsSpin || id == kRowsSpin) {
        int16_t& count = id == kColumnsSpin ? p.columns : p.rows;
        count = stepped(count, change, 1, 9);
        SetDlgItemText(dialog, id == kColumnsSpin ? kColumns : kRows, std::to_string(count));
    } else {
        const bool first = id == kFirstFromSpin || id == kFirstToSpin;
        const bool from = id == kFirstFromSpin || id == kSecondFromSpin;
        const int field = first ? (from ? kFirstFrom : kFirstTo) : (from ? kSecondFrom : kSecondTo);
        const Range range = rangeOf(quantityOf(field));
        if (range.gammaFrom) {
            uint32_t& gamma = *(from ? range.gammaFrom : range.gammaTo);
            // Gammas step through the image manager's table, not by a fixed amount. The current
            // value is first turned into a code, so even a typed gamma between two entries ends on
            // a table value, and the clamp stops at the first and last codes.
            const int16_t code = stepped(IMGAMMATOCODE(gamma), change, 0, IMGAMMACOUNT() - 1);
            gamma = IMCODETOGAMMA(code);
            SetDlgItemText(dialog, field, gammaField(gamma));
        } else {
            int16_t& value = *(from ? range.from : range.to);
            value = stepped(value, change, 0, 100);
            SetDlgItemText(dialog, field, std::to_string(value));
        }
    }
}

bool percent(int value)
{
    return value >= 0 && value <= 100;
}

bool gammaInTable(uint32_t gamma)
{
    // The first and last codes serve as bounds, which takes the table's gammas to rise with the
    // code.
    return gamma >= IMCODETOGAMMA(0) && gamma <= IMCODETOGAMMA(static_cast<int16_t>(IMGAMMACOUNT() - 1));
}

/// The first fault of what was entered, or nothing.
const char* fault()
{
    const StripParams& p = stripParams();
    const int fewest = isPaired() ? 2 : 1;
    // Gray sources are exempt, since start disables the channel boxes for them and leaves the bits
    // as they were.
    if (stripParams().pixelType != IMT_GRAY && p.channels == 0)
        return "Must select at least one channel.";
    if (p.columns < fewest || p.rows < fewest || p.columns > 9 || p.rows > 9)
        return "Number of Images Out of Range.";
    if (p.resize < 5 || p.resize > 100)
        return "Image Resize Value Out of Range.";
    // Only the quantities that this kind varies are checked; the block also carries ranges of the
    // others, which the dialog doesn't show and the user couldn't correct.
    const bool contrast =
        firstQuantity() == Quantity::Contrast || (isPaired() && secondQuantity() == Quantity::Contrast);
    const bool brightness =
        firstQuantity() == Quantity::Brightness || (isPaired() && secondQuantity() == Quantity::Brightness);
    if (contrast && !(percent(p.contrastFrom) && percent(p.contrastTo)))
        return "Contrast Value Out of Range.";
    if (brightness && !(percent(p.brightFrom) && percent(p.brightTo)))
        return "Brightness Value Out of Range.";
    const bool gamma = firstQuantity() == Quantity::Gamma;
    if (gamma && !(gammaInTable(p.gammaFrom) && gammaInTable(p.gammaTo)))
        return "Gamma Value Out of Range.";
    return nullptr;
}

void confirm(HWND dialog)
{
    // A fault leaves the dialog open with the entries untouched; only the first one is reported,
    // so several may appear one after another.
    if (const char* text = fault()) {
        MessageBox(dialog, text, stripParams().boxTitle, MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(dialog, 1);
}

void command(HWND dialog, int id, int notification)
{
    if (isField(id)) {
        typing(dialog, id, notification);
    } else if (id >= kRedBox && id <= kBlueBox) {
        // The bit follows from the box's place after kRedBox: kGreenBox gives 1 << 1 = 2, which is
        // kGreen.
        const auto bit = static_cast<int16_t>(1 << (id - kRedBox));
        const bool checked = IsDlgButtonChecked(dialog, id) != 0;
        stripParams().channels =
            static_cast<int16_t>(checked ? stripParams().channels | bit : stripParams().channels & ~bit);
    } else if (id >= kResizeSpin && id <= kSecondToSpin) {
        spin(dialog, id, notification);
    } else if (id == IDOK) {
        confirm(dialog);
    } else if (id == IDCANCEL) {
        // Cancelling restores nothing: the block already holds what was typed or stepped, and the
        // result 0 is what tells the caller to disregard it.
        EndDialog(dialog, 0);
    }
}

} // namespace

// The argument only selects the layout. Values are read and written through the parked block, so
// that block must be of the same kind, or the fields of the second range would be missing or
// unused.
bool askForRanges(const StripParams& p)
{
    const Dialog& declaration = p.kind >= StripKind::GammaBrightness ? comboDialog : simpleDialog;
    return runDialog(declaration, kit::mainWindow(), TESTSTRIPDLGFN) == 1;
}

} // namespace qv::tilegrid

LRESULT TESTSTRIPDLGFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::tilegrid;
    return onStripDialog(window, message, wParam, lParam, start, command);
}
