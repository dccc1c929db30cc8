/*
 * Holds the one screen of the process: its size, depth, frame buffer and a short list of changed
 * rectangles. Drawing code reports changes through `noteScreenChange`, and whoever shows the
 * screen collects them with `takeScreenChanges`, which empties the list. The frame is made on
 * first use, so a size set earlier costs no copying.
 */
#include "platform/gdi/screen.h"

#include "platform/gdi/internal/colours.h"

#include <array>

namespace qv {
namespace {

constexpr size_t kMostChanges = 16;

SIZE size = kDefaultScreenSize;
int depth = 24;
uint64_t viewGeneration = 1;
std::optional<gdi::Surface> frame;
std::array<RECT, kMostChanges> changes;
size_t changeCount = 0;

int64_t areaOf(const RECT& rect)
{
    // 64 bits are needed: sides of up to 65535 give an area beyond the range of `int`.
    return int64_t{widthOf(rect)} * heightOf(rect);
}

// Nothing is clipped here; the caller must keep both blocks inside their surfaces.
void copyBlock(gdi::Surface& to, const RECT& target, const gdi::Surface& from, int x, int y)
{
    for (int row = 0; row < heightOf(target); ++row)
        std::copy_n(from.row(y + row) + x, widthOf(target), to.row(target.top + row) + target.left);
}

} // namespace

gdi::Surface gdi::copyOf(const Surface& surface, const RECT& part)
{
    Surface copy(widthOf(part), heightOf(part), surface.monochrome);
    copyBlock(copy, copy.bounds(), surface, part.left, part.top);
    return copy;
}

gdi::Surface& gdi::screenSurface()
{
    if (!frame)
        frame.emplace(size.width, size.height, false);
    return *frame;
}

void gdi::noteScreenChange(const RECT& rect)
{
    if (IsRectEmpty(rect))
        return;
    // The pixels that a merge would repaint for nothing. Two 10 by 10 squares side by side waste
    // 200 - 100 - 100 = 0 and merge; with a gap of 10 between them it is 100, and they stay apart.
    const auto waste = [&](const RECT& known) {
        return areaOf(enclosing(known, rect)) - areaOf(known) - areaOf(rect);
    };
    const std::span known = std::span(changes).first(changeCount);
    const auto nearest = std::ranges::min_element(known, {}, waste);
    // A full list merges at any cost, so no change is lost. The count test also means `nearest`
    // points at a real entry whenever it is written to.
    if (changeCount == kMostChanges || (nearest != known.end() && waste(*nearest) <= 0))
        *nearest = enclosing(*nearest, rect);
    else
        changes[changeCount++] = rect;
}

uint64_t gdi::screenViewGeneration()
{
    return viewGeneration;
}

SIZE screenSize()
{
    return size;
}

void resizeScreen(SIZE wanted)
{
    wanted = makeSize(std::max<int>(wanted.width, 1), std::max<int>(wanted.height, 1));
    if (frame) {
        gdi::Surface resized(wanted.width, wanted.height, false);
        // Keeps the top left part that both sizes share.
        copyBlock(resized, intersection(resized.bounds(), frame->bounds()), *frame, 0, 0);
        frame = std::move(resized);
    }
    size = wanted;
    // Older rectangles may lie outside the new size, and the whole screen is reported anyway.
    changeCount = 0;
    gdi::noteScreenChange(makeRect(0, 0, size.width, size.height));
    invalidateScreenViews();
}

int screenDepth()
{
    return depth;
}

bool setScreenDepth(int wanted)
{
    constexpr std::array kDepths{1, 4, 8, 15, 16, 24, 32};
    // An unsupported depth changes nothing, not even the system palette.
    if (std::ranges::count(kDepths, wanted) == 0)
        return false;
    depth = wanted;
    gdi::resetSystemPalette();
    return true;
}

std::span<const uint32_t> screenPixels()
{
    return gdi::screenSurface().pixels;
}

bool screenHasChanged()
{
    return changeCount != 0;
}

std::vector<RECT> takeScreenChanges()
{
    // Only the count is reset; the old entries stay in the array until new ones overwrite them.
    return {changes.begin(), changes.begin() + std::exchange(changeCount, 0)};
}

void invalidateScreenViews()
{
    ++viewGeneration;
}

} // namespace qv
