// SETUP: resolution, level controls, scan type, bits per channel, halftone, gamma and effects. Changes go
// to the context through the engine's set, so the device's checks apply; Cancel puts back what was there.
#include "acquisition/scanners/framework/dialogs.h"
#include "acquisition/scanners/framework/driver.h"
#include "platform/controls/controls.h"
#include "platform/user/window.h"

#include <array>
#include <optional>

namespace qv::scanners {
namespace {

// Runs the setup dialog on the attributes of the driver's one engine, with a SetupBlock for what
// must last between messages. Opening takes a copy of the attributes, then fills the lists and
// bars from the device's description and capability entries. Resolution, scan type and depth are
// stored in the engine as soon as they are chosen, because the depth list and the enabled controls
// follow from them. The level bars, halftone, gamma and effects stay in their controls until OK
// stores them. Cancel gives the copy back to the engine.
enum Control {
    kDpi = 100,
    kVariableBar = 101,
    kVariableText = 102,
    kGamma = 200,
    kMono = 300,
    kColour = 301,
    kDepth = 302,
    kHalftone = 303,
    kFirstEffect = 400,
    kSecondEffect = 401,
    kConfigure = 500,
    kAbout = 501,
};

/// The level bars: the attribute, its bar and the text that shows it.
struct Level {
    int attribute, bar, text;
};
// The order matters: the index constants below name the first rows, and every row from
// kFirstColour to the end is treated as a colour level.
constexpr std::array<Level, 6> kLevels{{
    {SCANATTR_CONTRAST, 206, 205},
    {SCANATTR_BRIGHTNESS, 204, 203},
    {SCANATTR_BWLEVEL, 202, 201},
    {SCANATTR_REDLEVEL, 207, 208},
    {SCANATTR_GREENLEVEL, 209, 210},
    {SCANATTR_BLUELEVEL, 211, 212},
}};
constexpr size_t kContrast = 0, kBrightness = 1, kBlackWhite = 2, kFirstColour = 3;

// Indexed by bit number, not by the attribute's value: bit 0 (value 1) is "binary", bit 7 (value
// 0x80) is "8 bits".
constexpr std::array<const char*, 8> kDepthNames{"binary", "2 bits", "3 bits", "4 bits",
                                                 "5 bits", "6 bits", "7 bits", "8 bits"};
constexpr std::array<const char*, 8> kOlderDepthNames{
    "binary",           "2 bits per pixel", "3 bits per pixel", "4 bits per pixel",
    "5 bits per pixel", "6 bits per pixel", "7 bits per pixel", "8 bits per pixel"};

// State of one open dialog. A bar that was not made keeps its empty DialogBar, which enableBar and
// scroll pass over.
struct SetupBlock : DialogBlock {
    std::array<DialogBar, kLevels.size()> levels{};
    DialogBar variable{};
    // Stays -1 when the device has no variable resolution.
    int variableIndex = -1;     ///< of "Variable" in the resolution list
    std::vector<int> depthBits; ///< the bit of each entry of the depth list
    // The attributes as they were before the dialog changed anything, for Cancel.
    Attributes opened{};
    /// Whether the capability lookup worked when the dialog opened; without it there is nothing to offer.
    bool lookedUp = false;
};

Engine& engine()
{
    return driver().engine;
}

int16_t attribute(int id)
{
    return engine().attribute(id);
}

// Goes through the engine's setter, unlike a write to attribute(). The value is narrowed to 16
// bits, so a caller with a larger one must clamp it first.
void set(int id, int value)
{
    engine().setAttribute(id, static_cast<int16_t>(value));
}

// Turns a row of the resolution list into a capability entry. The named rows match the entries by
// index, but "Variable" comes after them wherever the list ends: behind five names it is row 5 and
// becomes SCAN_VARIABLEDPI. Testing for a selection first keeps "nothing selected" from matching a
// variableIndex of -1.
int entryOfSelection(const SetupBlock& block, int selection)
{
    return selection >= 0 && selection == block.variableIndex ? SCAN_VARIABLEDPI : selection;
}

void fillResolutions(HWND dialog, SetupBlock& block)
{
    std::vector<std::string> texts = textList("DPIS");
    if (engine().description().maxima[SCANATTR_VARDPI] != 0) {
        block.variableIndex = static_cast<int>(texts.size());
        texts.emplace_back("Variable");
    }
    const int entry = attribute(SCANATTR_DPIENTRY);
    fillCombo(dialog, kDpi, texts, entry == SCAN_VARIABLEDPI ? block.variableIndex : entry);
}

// Needs variableIndex from fillResolutions and lookedUp from initialise, so it runs after both are
// set. For the variable entry the two resolution fields serve as the lower and upper limit of the
// bar.
void makeVariableBar(HWND dialog, SetupBlock& block)
{
    const std::optional<ScanCapsEntry> variable =
        block.lookedUp ? engine().entry(SCAN_VARIABLEDPI) : std::nullopt;
    if (block.variableIndex < 0 || !variable)
        return;
    const int minimum = std::max<int>(variable->horizontalDpi, 25);
    const int maximum = variable->verticalDpi;
    int position = attribute(SCANATTR_VARDPI);
    // An unset or outdated value starts the bar at its minimum.
    if (position < minimum || position > maximum)
        position = minimum;
    // The added 1 keeps the step from being zero on a short range: 25 to 300 gives 276 / 10 + 1 =
    // 28.
    block.variable = makeBar(dialog, {kVariableBar, minimum, maximum, (maximum - minimum + 1) / 10 + 1},
                             kVariableText, position, false);
}

void makeLevelBars(HWND dialog, SetupBlock& block)
{
    for (size_t i = 0; i < kLevels.size(); ++i) {
        const Level& level = kLevels[i];
        // The maximum in the description is a count, so the bar ends one below it: 16 gives 0 to
        // 15, and an unset level is shown at 7.
        const int last = engine().description().maxima[static_cast<size_t>(level.attribute)] - 1;
        const int value = attribute(level.attribute);
        block.levels[i] = makeBar(dialog, {level.bar, 0, last, last / 10 + 1}, level.text,
                                  value == SCAN_UNSET ? last / 2 : value, true);
    }
}

void enableBar(const DialogBar& bar, bool enable)
{
    if (bar.bar)
        EnableWindow(bar.bar, enable);
}

// Works from the stored attributes, so it must run after they are set; only the variable bar
// depends on the list's selection. Binary scans use thresholds, B/W for mono or red, green and
// blue for colour, while deeper scans use brightness and contrast. Depth 1 with type 2 thus
// enables the halftone list and the three colour bars and disables the other levels.
void enableControls(HWND dialog, const SetupBlock& block)
{
    const bool binary = attribute(SCANATTR_DEPTH) == 1;
    const bool mono = (attribute(SCANATTR_SCANTYPE) & 1) != 0;
    enableItem(dialog, kHalftone, binary);
    enableBar(block.levels[kBlackWhite], binary && mono);
    for (size_t i = kFirstColour; i < kLevels.size(); ++i)
        enableBar(block.levels[i], binary && !mono);
    enableBar(block.levels[kBrightness], !binary);
    enableBar(block.levels[kContrast], !binary);
    enableBar(block.variable,
              block.variableIndex >= 0 && comboSelection(dialog, kDpi) == block.variableIndex);
}

/// The depths of the selected entry; a depth that the entry lacks becomes its lowest.
void fillDepths(HWND dialog, SetupBlock& block)
{
    block.depthBits.clear();
    const std::optional<ScanCapsEntry> entry =
        block.lookedUp ? engine().entry(attribute(SCANATTR_DPIENTRY)) : std::nullopt;
    // One bit for each depth offered: 0x81 lists "binary" and "8 bits" and makes depthBits {0, 7}.
    // Without an entry the list is empty and the depth stays as it is.
    const int mask = entry ? entry->depths : 0;
    std::vector<std::string> names;
    for (int bit = 0; bit < 8; ++bit)
        if (mask & (1 << bit)) {
            block.depthBits.push_back(bit);
            names.emplace_back((olderFamily() ? kOlderDepthNames : kDepthNames)[static_cast<size_t>(bit)]);
        }
    const int depth = attribute(SCANATTR_DEPTH);
    // A valid depth is a single bit within the mask; depth & (depth - 1) is zero only for one bit,
    // and the first test rejects an unset value.
    const bool offered = depth > 0 && (depth & (depth - 1)) == 0 && (mask & depth) != 0;
    if (!block.depthBits.empty() && !offered)
        set(SCANATTR_DEPTH, 1 << block.depthBits.front());
    int selected = -1;
    // The depth is read back from the engine instead of assumed, since the setter applies the
    // device's checks; with no match nothing is selected.
    for (size_t i = 0; i < block.depthBits.size(); ++i)
        if (attribute(SCANATTR_DEPTH) == 1 << block.depthBits[i])
            selected = static_cast<int>(i);
    fillCombo(dialog, kDepth, names, selected);
}

// The order matters: the copy for Cancel comes first because fillDepths may already store another
// depth, the capabilities must be ready before the lists, and enableControls comes last because it
// needs the bars.
void initialise(HWND dialog, SetupBlock& block)
{
    openDialog(dialog, "Setup - ");
    block.opened = engine().attributes();
    // The lists come from the capability entries, which some scanners correct once they are identified.
    block.lookedUp = engine().prepareCapabilities() == SCAN_OK;
    fillResolutions(dialog, block);
    makeVariableBar(dialog, block);
    fillDepths(dialog, block);
    const int halftone = attribute(SCANATTR_HALFTONE), gamma = attribute(SCANATTR_GAMMA);
    // The stored number is the row of the list. An unset halftone shows row 0, an unset gamma row
    // 1.
    fillCombo(dialog, kHalftone, textList("HALFTONES"), halftone == SCAN_UNSET ? 0 : halftone);
    fillCombo(dialog, kGamma, textList("GAMMAS"), gamma == SCAN_UNSET ? 1 : gamma);
    const int type = attribute(SCANATTR_SCANTYPE);
    CheckRadioButton(dialog, kMono, kColour, type == 1 || type == SCAN_UNSET ? kMono : kColour);
    makeLevelBars(dialog, block);
    // "B/W reversal" shows 0 as checked; the older family's "Negative" shows 1.
    const auto effect = [](int id) { return attribute(id) == 0 || attribute(id) == SCAN_UNSET; };
    // The check boxes are optional, as a driver's dialog may have one, both or neither.
    if (hasItem(dialog, kFirstEffect))
        CheckDlgButton(dialog, kFirstEffect,
                       olderFamily() ? attribute(SCANATTR_NEGATIVE) == 1 : effect(SCANATTR_NEGATIVE));
    if (hasItem(dialog, kSecondEffect))
        CheckDlgButton(dialog, kSecondEffect, effect(SCANATTR_EFFECT2));
    enableControls(dialog, block);
}

/// The window keeps its place on the bed when the resolution changes: each edge is scaled by the ratio
/// of the new extent to the old in its direction.
void changeResolution(HWND dialog, SetupBlock& block, int entry, int variableDpi)
{
    // A copy carries the new resolution, so both extents can be computed before the engine is
    // changed.
    Attributes next = engine().attributes();
    next[SCANATTR_DPIENTRY] = static_cast<int16_t>(entry);
    next[SCANATTR_VARDPI] = static_cast<int16_t>(variableDpi);
    const std::optional<Extent> before = engine().extentFor(engine().attributes());
    const std::optional<Extent> after = engine().extentFor(next);
    // Without usable extents, or with an old one of zero that could not be a divisor, the window
    // stays and only the resolution changes.
    if (block.lookedUp && before && after && before->width > 0 && before->height > 0) {
        // An unset edge counts as the edge of the whole old extent. The product is taken in 64
        // bits and clamped to what an attribute holds: 50 on a width of 1000 becomes 100 on a
        // width of 2000.
        const auto scaled = [&](int id, int unset, int newExtent, int oldExtent) {
            const int value = attribute(id) == SCAN_UNSET ? unset : attribute(id);
            return static_cast<int>(
                std::clamp<int64_t>(int64_t{value} * newExtent / oldExtent, -32768, 32767));
        };
        // All four edges are worked out before the first is stored, so no setter can alter a value
        // that is still to be read.
        const int top = scaled(SCANATTR_TOP, 0, after->height, before->height);
        const int bottom = scaled(SCANATTR_BOTTOM, before->height - 1, after->height, before->height);
        const int left = scaled(SCANATTR_LEFT, 0, after->width, before->width);
        const int right = scaled(SCANATTR_RIGHT, before->width - 1, after->width, before->width);
        set(SCANATTR_TOP, top);
        set(SCANATTR_BOTTOM, bottom);
        set(SCANATTR_LEFT, left);
        set(SCANATTR_RIGHT, right);
    }
    set(SCANATTR_DPIENTRY, entry);
    set(SCANATTR_VARDPI, barPosition(block.variable));
    // The new entry may offer other depths, and the enabled controls depend on the depth settled
    // here.
    fillDepths(dialog, block);
    enableControls(dialog, block);
}

// Mono is 1, the bit that enableControls tests. Colour takes the device's maximum without that
// bit, so it is never read as mono: a maximum of 3 gives 2.
void chooseType(HWND dialog, SetupBlock& block, bool mono)
{
    set(SCANATTR_SCANTYPE, mono ? 1 : engine().description().maxima[SCANATTR_SCANTYPE] & 6);
    fillDepths(dialog, block);
    enableControls(dialog, block);
}

void chooseDepth(HWND dialog, SetupBlock& block)
{
    // The row is looked up in depthBits because the list skips depths that are not offered: with
    // {0, 7}, row 1 stores 0x80.
    const int selected = comboSelection(dialog, kDepth);
    if (selected < 0 || static_cast<size_t>(selected) >= block.depthBits.size())
        return;
    set(SCANATTR_DEPTH, 1 << block.depthBits[static_cast<size_t>(selected)]);
    enableControls(dialog, block);
}

void scroll(HWND dialog, SetupBlock& block, WPARAM code, LPARAM lParam)
{
    // The bar's handle arrives in the high word of lParam; testing each stored handle first keeps
    // a missing bar from matching a null one.
    const HWND bar{HIWORD(lParam)};
    for (const DialogBar& level : block.levels)
        if (level.bar && level.bar == bar)
            scrollBar(dialog, level, code, lParam);
    if (block.variable.bar && block.variable.bar == bar) {
        const int position = scrollBar(dialog, block.variable, code, lParam);
        // Acts only on a real move, as each change scales the window again with truncation and
        // refills the depth list.
        if (position != attribute(SCANATTR_VARDPI))
            changeResolution(dialog, block, SCAN_VARIABLEDPI, position);
    }
}

// Stores the settings that so far existed only in their controls; resolution, type and depth are
// in the engine already.
void confirm(HWND dialog, const SetupBlock& block)
{
    set(SCANATTR_HALFTONE, comboSelection(dialog, kHalftone));
    set(SCANATTR_GAMMA, comboSelection(dialog, kGamma));
    for (size_t i = 0; i < kLevels.size(); ++i)
        set(kLevels[i].attribute, barPosition(block.levels[i]));
    // A checked box gives 0 and an unchecked one 1; a box that the dialog lacks gives -1, which
    // the older family's inversion must leave alone.
    const auto effect = [&](int id) {
        return hasItem(dialog, id) ? (IsDlgButtonChecked(dialog, id) ? 0 : 1) : -1;
    };
    // The older family's "Negative" sets 1 when it is checked.
    const int negative = effect(kFirstEffect);
    set(SCANATTR_NEGATIVE, olderFamily() && negative >= 0 ? 1 - negative : negative);
    set(SCANATTR_EFFECT2, effect(kSecondEffect));
    EndDialog(dialog, 1);
}

bool command(HWND dialog, SetupBlock& block, WPARAM id, LPARAM lParam)
{
    // The notification code is in the high word of lParam. Other notifications of a known control
    // count as handled but change nothing.
    const bool changed = HIWORD(lParam) == CBN_SELCHANGE;
    switch (id) {
    case IDOK:
        confirm(dialog, block);
        return true;
    case IDCANCEL:
        // Also takes back the resolution, window, type and depth that were stored while the dialog
        // was open.
        engine().restoreAttributes(block.opened);
        EndDialog(dialog, 0);
        return true;
    case kDpi:
        if (changed)
            changeResolution(dialog, block, entryOfSelection(block, comboSelection(dialog, kDpi)),
                             barPosition(block.variable));
        return true;
    case kMono:
    case kColour:
        if (HIWORD(lParam) == BN_CLICKED)
            chooseType(dialog, block, id == kMono);
        return true;
    case kDepth:
        if (changed)
            chooseDepth(dialog, block);
        return true;
    case kConfigure:
        INITCONFIGDLG(dialog, block.context, 0, 0);
        return true;
    case kAbout:
        DialogBoxParam(thisModule(), "ABOUT", dialog, ABOUTDLGPROC);
        return true;
    }
    return false;
}

// Returning 1 for WM_INITDIALOG lets the system set the first focus; 0 marks a message as not
// handled.
LRESULT handle(HWND dialog, SetupBlock& block, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog, block);
        return 1;
    case WM_COMMAND:
        return command(dialog, block, wParam, lParam) ? 1 : 0;
    case WM_HSCROLL:
        scroll(dialog, block, wParam, lParam);
        return 1;
    }
    return 0;
}

} // namespace
} // namespace qv::scanners

using namespace qv::scanners;

// The block type must be the same here and in SETUPDLGPROC, which works on the block of this call.
int16_t INITSETUPDLG(HWND parent, int16_t context, int16_t /*flag*/, int32_t /*reserved*/)
{
    return runDialogWithBlock<SetupBlock>(parent, context, "SETUP", SETUPDLGPROC);
}

LRESULT SETUPDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return handleWithBlock<SetupBlock>(dialog, message, wParam, lParam, handle);
}
