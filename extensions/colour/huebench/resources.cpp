/*
 * Draws three small pictures as text, one character to a pixel, and ties each to a resource name.
 * The marker is a triangle whose tip points left, with its straight edge in column 6.
 */
#include "platform/gdi/art.h"

namespace qv::huebench {
namespace {

// clang-format off
const BitmapArt marker{"HMARKER", {
    "                ",
    "                ",
    "                ",
    "                ",
    "      #         ",
    "     ##         ",
    "    ###         ",
    "   ####         ",
    "  #####         ",
    "   ####         ",
    "    ###         ",
    "     ##         ",
    "      #         ",
    "                ",
    "                ",
    "                ",
}};

const IconArt crosshair{"COLORMARKERICON", {
    "    #    ",
    "    #    ",
    "    .    ",
    "         ",
    "##.   .##",
    "         ",
    "    .    ",
    "    #    ",
    "    #    ",
}};

// The pair 7, 7 is the middle of the 15 by 15 grid, where the four arms leave a gap around the
// point.
const CursorArt pointer{"COLORMARKERCURSOR", {7, 7}, {
    "       #       ",
    "       #       ",
    "       #       ",
    "       #       ",
    "               ",
    "               ",
    "               ",
    "####       ####",
    "               ",
    "               ",
    "               ",
    "       #       ",
    "       #       ",
    "       #       ",
    "       #       ",
}};
// clang-format on

} // namespace
} // namespace qv::huebench
