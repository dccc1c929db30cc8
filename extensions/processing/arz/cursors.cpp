/*
 * Keeps two mouse cursors drawn as text, hands them out as loaded handles by their identifiers,
 * and finds the pointer's place in a window.
 */
#include "extensions/processing/arz/cursors.h"

#include "platform/gdi/art.h"

namespace qv::arz {
namespace {

// clang-format off
const CursorArt circle{"CIRCLECUR", {6, 6}, {
    "     ...",
    "     .#.",
    "     .#.",
    "     .#.",
    "     .#.",
    "......#......",
    ".###########.",
    "......#......",
    "     .#.",
    "     .#.",
    "     .#.    ......",
    "     .#.  ..######..",
    "     ... .##......##.",
    "        .#..      ..#.",
    "        .#.        .#.",
    "        .#..      ..#.",
    "         .##......##.",
    "          ..######..",
    "            ......"}};

// The pair 7, 7 names the blank pixel at column 7 of row 7, between the four arms, so the drawing
// leaves its own middle uncovered.
const CursorArt sight{"DragCursor", {7, 7}, {
    "      ...",
    "      .#.",
    "      .#.",
    "      .#.",
    "      .#.",
    "      ...",
    "......   ......",
    ".####.   .####.",
    "......   ......",
    "      ...",
    "      .#.",
    "      .#.",
    "      .#.",
    "      .#.",
    "      ..."}};
// clang-format on

} // namespace

HCURSOR circleCursor()
{
    return LoadCursor(thisModule(), circle.id());
}

HCURSOR dragCursor()
{
    return LoadCursor(thisModule(), sight.id());
}

POINT pointerIn(HWND window)
{
    POINT point;
    GetCursorPos(&point);
    // Converts in place from screen coordinates; the result is negative or beyond the client
    // area's size when the pointer is outside it.
    ScreenToClient(window, &point);
    return point;
}

} // namespace qv::arz
