/*
 * Turns a module's art, a standard number or a pair of bit planes into a `CursorShape` and keeps
 * it behind a handle. Loaded shapes are shared as stock, so equal ones get the same handle, while
 * `CreateCursor` adds a new object for `DestroyCursor` to remove.
 */
#include "platform/gdi/cursor.h"

#include "platform/gdi/art.h"
#include "platform/gdi/internal/bit_plane.h"
#include "platform/gdi/internal/object_table.h"

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kLargestSide = 256;

ObjectTable<HCURSOR, CursorShape> cursors("cursor");

bool isStandard(int number)
{
    return (number >= IDC_ARROW && number <= IDC_UPARROW) || (number >= IDC_SIZE && number <= IDC_SIZENS);
}

CursorShape shapeOf(const CursorArt& art)
{
    // The order must match `CursorPixel`, as a symbol's position becomes its value: # is 0, black,
    // and x is 3, inverted.
    constexpr std::string_view kSymbols = "#. x";
    size_t width = 0;
    for (const std::string_view row : art.rows)
        width = std::max(width, row.size());

    CursorShape shape{.size = makeSize(int(width), std::ssize(art.rows)), .hotSpot = art.hotSpot};
    for (const std::string_view row : art.rows) {
        for (size_t x = 0; x < width; ++x) {
            // Rows shorter than the widest are filled up with spaces, and a space or an unknown
            // symbol comes out clear.
            const size_t index = kSymbols.find(x < row.size() ? row[x] : ' ');
            shape.pixels.push_back(index < kSymbols.size() ? CursorPixel(index) : CursorPixel::Clear);
        }
    }
    return shape;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE module, ResourceId id)
{
    return unlessOutOfMemory([&] {
        if (const auto* art = module ? findResource<CursorArt>(module, id) : nullptr)
            return cursors.findOrAddStock(shapeOf(*art));
        // Also reached when the module has no such art, so a standard number still works with a
        // module given.
        return isStandard(id.number()) ? cursors.findOrAddStock({.standard = id.number()}) : HCURSOR{};
    });
}

HCURSOR CreateCursor(HINSTANCE /*module*/, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane)
{
    // Sides of at least 1 are needed for the hot spot's clamping below, whose upper limit is the
    // side less one.
    if (!andPlane || !xorPlane || std::min(width, height) < 1 || std::max(width, height) > kLargestSide)
        return {};
    return unlessOutOfMemory([&] {
        CursorShape shape{.size = makeSize(width, height),
                          .hotSpot =
                              makePoint(std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1))};
        for (int y = 0; y < height; ++y) {
            // AND 1 with XOR 0 gives 2, clear; both 1 give 3, inverted.
            for (int x = 0; x < width; ++x)
                shape.pixels.push_back(
                    CursorPixel(planeBit(andPlane, width, x, y) * 2 + planeBit(xorPlane, width, x, y)));
        }
        return cursors.add(std::move(shape));
    });
}

bool DestroyCursor(HCURSOR cursor)
{
    return cursors.erase(cursor);
}

const CursorShape* qv::cursorShape(HCURSOR cursor)
{
    // The bare pointer does not keep the shape alive, so it must not be held beyond the cursor's
    // destruction.
    return cursors.find(cursor).get();
}
