/*
 * Holds three mouse cursors as text pictures, in which `#` forms the figure, `.` its outline, and
 * a space lies outside both. Other code reaches them by the quoted name, which it passes to
 * `LoadCursor` with this module, so name and caller must change together. The pair after the name
 * counts from 0, column and row, and must move with the picture when rows or columns are added.
 */
#include "platform/gdi/art.h"

namespace qv::frames {
namespace {

// clang-format off
const CursorArt moveCursor{"MoveCursor", {9, 9}, {
    "         .         ",
    "        .#.        ",
    "       .###.       ",
    "      .#####.      ",
    "      ...#...      ",
    "        .#.        ",
    "   ..   .#.   ..   ",
    "  .#.   .#.   .#.  ",
    " .##.....#.....##. ",
    ".#################.",
    " .##.....#.....##. ",
    "  .#.   .#.   .#.  ",
    "   ..   .#.   ..   ",
    "        .#.        ",
    "      ...#...      ",
    "      .#####.      ",
    "       .###.       ",
    "        .#.        ",
    "         .         "}};

// The two corners between which a new frame is drawn.
const CursorArt firstCorner{"Create1Cursor", {5, 5}, {
    "    ...         ",
    "    .#.         ",
    "    .#.         ",
    "    .#.         ",
    ".....#..........",
    ".##############.",
    ".....##########.",
    "    .##.........",
    "    .##.        ",
    "    .##.        ",
    "    .##.        ",
    "    .##.        ",
    "    .##.        ",
    "    .##.        ",
    "    .##.        ",
    "    ....        "}};

// The thick arms run up and left from (10, 10), as the sides of a frame do from its bottom right
// corner.
const CursorArt secondCorner{"Create2Cursor", {10, 10}, {
    "        ....    ",
    "        .##.    ",
    "        .##.    ",
    "        .##.    ",
    "        .##.    ",
    "        .##.    ",
    "        .##.    ",
    "        .##.    ",
    ".........##.    ",
    ".##########.....",
    ".##############.",
    "..........#.....",
    "         .#.    ",
    "         .#.    ",
    "         .#.    ",
    "         ...    "}};
// clang-format on

} // namespace
} // namespace qv::frames
