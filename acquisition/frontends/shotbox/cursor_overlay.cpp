/*
 * Paints the current pointer onto the screen when constructed and copies the saved pixels back
 * when destroyed, so a screen copy made in between contains the pointer. The constructor saves the
 * rectangle under the pointer before painting over it, and the destructor uses the same rectangle
 * and contexts to undo it. If no pointer is wanted or a resource is missing, nothing is painted.
 */
#include "acquisition/frontends/shotbox/cursor_overlay.h"

#include "platform/gdi/art.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/shapes.h"
#include "platform/user/input.h"

namespace qv::shotbox {
namespace {

// The desktop draws its standard pointers itself, so a capture draws this arrow in their place.
// clang-format off
const CursorArt arrow{"CAPTUREARROW", {0, 0}, {
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#",
    "     #..#",
    "      ##"}};
// clang-format on

const CursorShape* shapeOf(HCURSOR cursor)
{
    const CursorShape* shape = cursor ? cursorShape(cursor) : nullptr;
    // A null cursor, and one without pixels of its own here, both end up as the arrow.
    if (!shape || shape->pixels.empty())
        shape = cursorShape(LoadCursor(thisModule(), "CAPTUREARROW"));
    return shape;
}

void draw(HDC screen, const CursorShape& shape, POINT corner)
{
    for (int y = 0; y < shape.size.height; ++y) {
        for (int x = 0; x < shape.size.width; ++x) {
            const CursorPixel pixel =
                shape.pixels[static_cast<size_t>(y) * shape.size.width + static_cast<size_t>(x)];
            const int sx = corner.x + x;
            const int sy = corner.y + y;
            // A pixel of any other kind is skipped, so the screen shows through there.
            if (pixel == CursorPixel::Black)
                SetPixel(screen, sx, sy, RGB(0, 0, 0));
            else if (pixel == CursorPixel::White)
                SetPixel(screen, sx, sy, RGB(255, 255, 255));
            else if (pixel == CursorPixel::Inverted)
                PatBlt(screen, sx, sy, 1, 1, DSTINVERT);
        }
    }
}

} // namespace

CursorOverlay::CursorOverlay(bool wanted)
{
    if (!wanted)
        return;
    const CursorShape* shape = shapeOf(GetCursor());
    if (!shape)
        return;
    POINT position;
    GetCursorPos(&position);
    // With the pointer at (3, 50) and a hot spot of (7, 7) the corner is (-4, 43), so it may lie
    // off the screen.
    const POINT corner{static_cast<int16_t>(position.x - shape->hotSpot.x),
                       static_cast<int16_t>(position.y - shape->hotSpot.y)};
    screen_ = OwnedContext(createScreenContext());
    saved_ = OwnedBitmap(CreateCompatibleBitmap(screen_.get(), shape->size.width, shape->size.height));
    savedContext_ = OwnedContext(CreateCompatibleDC(screen_.get()));
    if (!screen_ || !saved_ || !savedContext_)
        return;
    where_ = rectAt(corner.x, corner.y, shape->size.width, shape->size.height);
    SelectObject(savedContext_.get(), saved_.get());
    // The copy has to come before draw(), or the destructor would put the pointer back instead of
    // what was beneath it.
    BitBlt(savedContext_.get(), 0, 0, widthOf(where_), heightOf(where_), screen_.get(), where_.left,
           where_.top, SRCCOPY);
    draw(screen_.get(), *shape, corner);
}

CursorOverlay::~CursorOverlay()
{
    if (savedContext_)
        BitBlt(screen_.get(), where_.left, where_.top, widthOf(where_), heightOf(where_), savedContext_.get(),
               0, 0, SRCCOPY);
}

} // namespace qv::shotbox
