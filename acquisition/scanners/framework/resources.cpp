// The resources that every family-A driver shares: the margins and about dialogs and the cursor that moves
// the whole scan window.
#include "acquisition/scanners/framework/margin_control.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/gdi/art.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

// clang-format off
const Dialog margins{"MARGINS", "Margins", Row{
    Column{
        Grid{2,
            Label{"&Units:"}, Combo{113, Chars{8}},
            Label{"&Top:"}, Edit{104, Chars{8}},
            Label{"&Left:"}, Edit{105, Chars{8}},
            Label{"&Width:"}, Edit{106, Chars{8}},
            Label{"&Height:"}, Edit{107, Chars{8}}},
        Label{112, "", Chars{24}},
        Spacer{},
        Row{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{102, "&Preview"}}},
    Custom{103, kMarginControlClass, Pixels{220, 290}, NoTabStop}}};

const Dialog about{"ABOUT", "About", Column{
    Label{100, "", Chars{28}, Style{SS_CENTER}},
    Label{"Scanner Driver", Chars{28}, Style{SS_CENTER}},
    Buttons{Button{IDOK, "OK", Default}}}};

const CursorArt move{"CURSOR_NSEW", {7, 7}, {
    "       .       ",
    "      .#.      ",
    "     .###.     ",
    "    .#####.    ",
    "   ....#....   ",
    "  .#.  #  .#.  ",
    " .##...#...##. ",
    ".#############.",
    " .##...#...##. ",
    "  .#.  #  .#.  ",
    "   ....#....   ",
    "    .#####.    ",
    "     .###.     ",
    "      .#.      ",
    "       .       ",
}};
// clang-format on

} // namespace
} // namespace qv::scanners
