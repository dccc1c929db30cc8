// What the setup dialogs of HP's scanners share: their lists of resolutions and halftones, and the groups
// of their templates that are the same in each.
#pragma once

#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

#include <string_view>

namespace qv::scanners {

using namespace std::string_view_literals;

inline constexpr std::string_view kHpResolutions = "60\0"
                                                   "75\0"
                                                   "100\0"
                                                   "120\0"
                                                   "150\0"
                                                   "200\0"
                                                   "300\0"
                                                   "\0"sv;
inline constexpr std::string_view kHpHalftones = "none\0"
                                                 "8x8 Fatting\0"
                                                 "4x4 Fatting\0"
                                                 "4x4 Bayer\0"
                                                 "vertical\0"
                                                 "\0"sv;

/// The resolutions, with the variable resolution's bar and its text.
inline ui::Item hpResolutionGroup()
{
    using namespace qv::ui;
    return Group{"&DPI", Grid{3, Combo{100, Chars{8}}, Spacer{0}, Spacer{0}, Label{"Variable:"},
                              ScrollBar{101, Chars{18}}, Label{102, "", Chars{4}}}};
}

/// A level's label, bar and the text that shows it.
inline ui::Item hpLevelRow(const char* label, int bar, int text)
{
    using namespace qv::ui;
    return Row{Label{label, Chars{10}}, ScrollBar{bar, Chars{18}}, Label{text, "", Chars{6}}};
}

/// The threshold, brightness and contrast, each a row of `hpLevelRow`.
inline ui::Item hpLevelControl()
{
    using namespace qv::ui;
    return Group{"&Level Control", hpLevelRow("Threshold:", 202, 201), hpLevelRow("Brightness:", 204, 203),
                 hpLevelRow("Contrast:", 206, 205)};
}

/// The setup of an HP scanner: the resolutions, the levels and the pixel control given, the negative switch
/// under the driver's name for it, and the buttons without Configure.
inline ui::Item hpSetup(const ui::Item& levels, const ui::Item& pixels, const char* negative)
{
    using namespace qv::ui;
    return Column{hpResolutionGroup(), levels, pixels, effects(negative), setupButtons(false)};
}

} // namespace qv::scanners
