/*
 * Shows the options that belong to the chosen filter and writes the user's changes straight into
 * the shared options. Two tables tie control ids to members of FilterOptions, one for number
 * fields and one for radio buttons, and a single window procedure serves all the layouts. Values
 * go from the options to the controls when a pane is created, and back with each command, so Apply
 * has nothing left to collect. OptionPane replaces the window when another filter needs another
 * layout.
 */
#include "extensions/processing/sievera/option_panes.h"

#include "extensions/kit/number_field.h"

namespace qv::sievera {
namespace {

using namespace ui;
using kit::Number;

// The size and element panes share ids such as k5x5, so the id of a radio button has a meaning
// only together with its pane.
enum ControlId {
    k2x2 = 203,
    k3x1 = 204,
    k1x3 = 205,
    k7x7 = 206,
    k11x11 = 207,
    kPasses = 208,
    k5x5 = 209,
    k3x3 = 211,
    kStrength = 301,
    kThreshold = 502,
    kDark = 603,
    kBright = 604,
    kFeatureWidth = 606,
};

// clang-format off
const Dialog sizePane{kSizePane, Column{
    Row{Radio{k3x3, "3 x 3"}, Radio{k5x5, "5 x 5"}, Radio{k7x7, "7 x 7"}},
    Grid{2, Label{"Passes:"},   Number{kPasses},
            Label{"Strength:"}, Number{kStrength}}}};

const Dialog elementPane{kElementPane, Column{
    Grid{3, Radio{k2x2, "2x2 Square"}, Radio{k3x1, "3x1 Row"},    Radio{k1x3, "1x3 Column"},
            Radio{k3x3, "3x3 Cross"},  Radio{k5x5, "5x5 Circle"}, Radio{k7x7, "7x7 Circle"},
            Radio{k11x11, "11x11 Circle"}},
    Row{Label{"Passes:"}, Number{kPasses}}}};

const Dialog thresholdPane{kThresholdPane, Row{
    Label{"Threshold:"}, Number{kThreshold}, Label{"%"}}};

const Dialog backgroundPane{kBackgroundPane, Column{
    Row{Radio{kDark, "Dark"}, Radio{kBright, "Bright"}},
    Row{Label{"Feature Width:"}, Number{kFeatureWidth}}}};
// clang-format on

struct Field {
    ControlId id;
    int16_t FilterOptions::*option;
    int minimum;
    int maximum;
};

// The limits apply to input in the dialog; values from a statement reach the options without
// passing through here.
constexpr Field kFields[] = {
    {kPasses, &FilterOptions::passes, 1, 100},
    {kStrength, &FilterOptions::strength, 1, 10},
    {kThreshold, &FilterOptions::threshold, 1, 100},
    {kFeatureWidth, &FilterOptions::featureWidth, 7, 100},
};

/// A radio button, and the value that it gives an option.
struct Choice {
    const Dialog* pane;
    ControlId id;
    int16_t FilterOptions::*option;
    int16_t value;
};

// The pane decides what an id means: k5x5 sets sizeY to 5 in the size pane, but morphoKernel to
// MORPHO_5x5OCTAGON in the element pane.
const Choice kChoices[] = {
    {&sizePane, k3x3, &FilterOptions::sizeY, 3},
    {&sizePane, k5x5, &FilterOptions::sizeY, 5},
    {&sizePane, k7x7, &FilterOptions::sizeY, 7},
    {&elementPane, k2x2, &FilterOptions::morphoKernel, MORPHO_2x2SQUARE},
    {&elementPane, k3x1, &FilterOptions::morphoKernel, MORPHO_3x1ROW},
    {&elementPane, k1x3, &FilterOptions::morphoKernel, MORPHO_1x3COLUMN},
    {&elementPane, k3x3, &FilterOptions::morphoKernel, MORPHO_3x3CROSS},
    {&elementPane, k5x5, &FilterOptions::morphoKernel, MORPHO_5x5OCTAGON},
    {&elementPane, k7x7, &FilterOptions::morphoKernel, MORPHO_7x7OCTAGON},
    {&elementPane, k11x11, &FilterOptions::morphoKernel, MORPHO_11x11OCTAGON},
    {&backgroundPane, kDark, &FilterOptions::dark, 1},
    {&backgroundPane, kBright, &FilterOptions::dark, 0},
};

const Dialog* paneFor(const Filter* filter)
{
    // No filter is treated like a filter without arguments: there is no pane. The default takes
    // the three kinds that have passes but no element, which share the size pane.
    switch (filter ? filter->arguments : Arguments::None) {
    case Arguments::None:
        return nullptr;
    case Arguments::ElementPasses:
        return &elementPane;
    case Arguments::Threshold:
        return &thresholdPane;
    case Arguments::DarkWidth:
        return &backgroundPane;
    default:
        return &sizePane;
    }
}

void showOptions(HWND window, const Dialog* pane)
{
    for (const Field& field : kFields)
        kit::setNumber(window, field.id, options.*field.option, field.minimum, field.maximum);
    for (const Choice& choice : kChoices) {
        if (choice.pane == pane)
            CheckDlgButton(window, choice.id, options.*choice.option == choice.value);
    }
}

void takeOption(HWND window, const Dialog* pane, int id, LPARAM notification)
{
    for (const Field& field : kFields) {
        if (field.id == id && kit::isNewNumber(notification))
            options.*field.option = kit::wholeNumberIn(window, id);
    }
    for (const Choice& choice : kChoices) {
        if (choice.pane == pane && choice.id == id) {
            options.*choice.option = choice.value;
            // The table sets only sizeY, so sizeX follows here: after a click on 5 x 5 both are 5,
            // and the kernel files agree with the other filters. The element pane leaves sizeX as
            // it is.
            options.sizeX = pane == &sizePane ? choice.value : options.sizeX;
        }
    }
}

LRESULT paneProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The pane's description arrives only with this message, so it is kept in the window for
        // later commands. It is stored before the controls are filled, because filling them may
        // already send commands. The descriptions are static and outlive the window.
        SetWindowLong(window, DWL_USER, lParam);
        showOptions(window, pointerFrom<const Dialog>(lParam));
    } else if (message == WM_COMMAND) {
        takeOption(window, pointerFrom<const Dialog>(GetWindowLong(window, DWL_USER)), wParam, lParam);
    }
    return 0;
}

} // namespace

void OptionPane::showFor(const Filter* filter, HWND dialog)
{
    if (const Dialog* wanted = paneFor(filter); wanted != shown_) {
        remove();
        // This has to follow remove, which clears shown_.
        shown_ = wanted;
        window_ = wanted ? createPane(*wanted, dialog, kPanePlace, paneProc, toParam(wanted)) : HWND{};
    }
    // The filter is not null here, since without one paneFor answers no pane. The buttons are set
    // even when the pane was kept: going from Sharpen to Other changes no window, but the size
    // then comes from the kernel file and can't be chosen.
    if (shown_ == &sizePane) {
        for (const ControlId size : {k3x3, k5x5, k7x7})
            enableItem(window_, size, filter->id != kOther);
    }
}

void OptionPane::remove()
{
    // The member is cleared before the window goes. With no pane there, DestroyWindow gets a null
    // handle and merely fails, so calling this twice does no harm.
    DestroyWindow(std::exchange(window_, {}));
    shown_ = nullptr;
}

} // namespace qv::sievera
