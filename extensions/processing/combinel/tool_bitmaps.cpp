/*
 * Holds the pictures of two tool buttons as text, each 20 rows of 20 characters under a pair of
 * bitmap names. Formatting is switched off around them to keep the rows aligned. The first shows
 * the signs for plus, minus, times and divide.
 */
#include "extensions/kit/tool_bitmaps.h"

namespace qv::combinel {
namespace {

// clang-format off
const kit::ToolBitmaps operations{"OPERUP", "OPERDN", {
    "                    ",
    "                    ",
    "     #              ",
    "     #              ",
    "     #              ",
    "  #######  #######  ",
    "     #              ",
    "     #              ",
    "     #              ",
    "                    ",
    "                    ",
    "  #     #     #     ",
    "   #   #            ",
    "    # #             ",
    "     #     #######  ",
    "    # #             ",
    "   #   #            ",
    "  #     #     #     ",
    "                    ",
    "                    ",
}};

// Inside the frame, three shades stand in bands 3, 4 and 7 characters wide, with a dark disc
// across the last two.
const kit::ToolBitmaps background{"BACKSUBUP", "BACKSUBDN", {
    "                    ",
    "                    ",
    "                    ",
    "  ################  ",
    "  #+++----.......#  ",
    "  #+++----.......#  ",
    "  #+++----.......#  ",
    "  #+++--####.....#  ",
    "  #+++-######....#  ",
    "  #+++-######....#  ",
    "  #+++-######....#  ",
    "  #+++-######....#  ",
    "  #+++--####.....#  ",
    "  #+++----.......#  ",
    "  #+++----.......#  ",
    "  #+++----.......#  ",
    "  ################  ",
    "                    ",
    "                    ",
    "                    ",
}};
// clang-format on

} // namespace
} // namespace qv::combinel
