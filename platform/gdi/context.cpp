/*
 * Keeps drawing contexts behind handles, with their modes, coordinates and clipping. Logical
 * coordinates pass through `State` to the context's pixels, and the view's origin takes those on
 * to the surface. A context with a view callback asks it again when the screen's view generation
 * has moved on, and `drawable` caches the region that the view, the surface or screen bounds and
 * the clipping leave. Saving pushes a copy of the `State`, which restoring moves back.
 */
#include "platform/gdi/internal/colours.h"
#include "platform/gdi/internal/context_state.h"
#include "platform/kernel/arithmetic.h"

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kTwipsPerInch = 1440;
// Lengths are cut at 2,097,152 either way, which fits an `int` and leaves ample room for adding an
// origin.
constexpr int64_t kFarthest = 1 << 21;

HandleTable<HDC, Context> contexts("drawing context");

/// Narrows the clipping to the logical rectangle, or to what lies outside it.
bool narrowClip(HDC dc, int left, int top, int right, int bottom, bool inside)
{
    return withContext(dc, [&](Context& context) {
        State& state = context.state;
        const RECT rect = state.toPixels(left, top, right, bottom).rect();
        // Without clipping so far, the widest rectangle stands in, so that excluding has something
        // to subtract from. The clipping is kept in the context's pixels, before the origin is
        // added, so it moves along with the view.
        const Region before = state.clip ? *state.clip : RECT{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
        // Makes a new region instead of changing the old one: saved states share the old one by
        // pointer, and `drawable` notices a change by comparing pointers.
        state.clip = std::make_shared<Region>(inside ? before & rect : before - rect);
        return true;
    });
}

template <class Convert>
bool convertCorners(RECT& rect, Convert convert)
{
    // The corners are written back in the order given, without sorting. When the context is not
    // found they come back unchanged.
    POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    const bool converted = convert(std::span(corners));
    rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return converted;
}

} // namespace

namespace qv::gdi {

int State::lengthInPixels(int64_t length) const
{
    // Clamps while still in 64 bits, before the cast could lose the high part.
    const int limited = static_cast<int>(std::clamp(length, -kFarthest, kFarthest));
    // At 96 pixels to the inch, 720 twips give 720 * 96 / 1440 = 48 pixels.
    return mapMode == MM_TWIPS ? MulDiv(limited, pixelsPerInch, kTwipsPerInch) : limited;
}

int16_t State::logicalLength(int pixels) const
{
    // Logical results are held to 16 bits: at 96 to the inch, 3,000 pixels would be 45,000 twips
    // and come out as 32,767.
    return clampToShort(mapMode == MM_TWIPS ? MulDiv(pixels, kTwipsPerInch, pixelsPerInch) : pixels);
}

Spot State::toPixels(int64_t x, int64_t y) const
{
    // `MM_TWIPS` grows upward and pixels downward, so y changes sign; `toLogical` mirrors this.
    return {viewportOrigin.x + lengthInPixels(x),
            viewportOrigin.y + lengthInPixels(mapMode == MM_TWIPS ? -y : y)};
}

Box State::toPixels(int64_t left, int64_t top, int64_t right, int64_t bottom) const
{
    const Spot a = toPixels(left, top);
    const Spot b = toPixels(right, bottom);
    // Sorts the corners, since `MM_TWIPS` or a negative extent swaps them. From 0 to 1,440 twips
    // in y at 96 to the inch gives 0 and -96, so -96 becomes the top.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

POINT State::toLogical(POINT point) const
{
    const int y = point.y - viewportOrigin.y;
    return {logicalLength(point.x - viewportOrigin.x), logicalLength(mapMode == MM_TWIPS ? -y : y)};
}

int Context::depth() const
{
    constexpr int kTrueColour = 24;
    // A device comes first and counts as true colour, whatever surface the context has.
    return device_ ? kTrueColour : monochrome() ? 1 : screenDepth();
}

Pixel Context::resolve(COLORREF colour) const
{
    // The colour is first resolved against the palette selected in the state; a monochrome surface
    // then reduces the result to black or white.
    const Pixel pixel = resolveColour(colour, *state.palette, device_ != nullptr);
    return monochrome() ? blackOrWhite(pixel) : pixel;
}

void Context::refreshView()
{
    if (!askForView_ || viewGeneration_ == screenViewGeneration())
        return;
    view_ = askForView_();
    viewGeneration_ = screenViewGeneration();
    // The view is not among the things `drawable` compares, so dropping the bounds is what forces
    // it to build the region again.
    drawableBounds_.reset();
}

POINT Context::origin()
{
    refreshView();
    return view_.origin;
}

const Region& Context::drawable()
{
    // Must come before the comparison below, as it may drop the cached bounds.
    refreshView();
    const RECT bounds =
        onScreen_ ? makeRect(0, 0, screenSize().width, screenSize().height) : surface().bounds();
    // Bounds are compared too, because the screen's size or the selected surface can change
    // without a new view. Dropped bounds equal no rectangle.
    if (drawableBounds_ == bounds && drawableClip_ == state.clip)
        return drawable_;

    Region region = askForView_ ? view_.visible & bounds : bounds;
    // The region is in surface coordinates, so the clipping is shifted by the origin before the
    // two meet.
    if (state.clip)
        region &= state.clip->translated(view_.origin.x, view_.origin.y);
    drawable_ = std::move(region);
    drawableBounds_ = bounds;
    drawableClip_ = state.clip;
    // The reference is to the cached region, whose content changes when a later call rebuilds it.
    return drawable_;
}

Context* findContext(HDC dc)
{
    return contexts.find(dc);
}

int screenCapability(int index)
{
    constexpr int kTenthsOfMillimetrePerInch = 254;
    const int depth = screenDepth();
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // 1,024 pixels at 96 to the inch are 1024 * 254 / 960, rounded down to 270 millimetres.
        return screenSize().width * kTenthsOfMillimetrePerInch / (kScreenPixelsPerInch * 10);
    case VERTSIZE:
        return screenSize().height * kTenthsOfMillimetrePerInch / (kScreenPixelsPerInch * 10);
    case HORZRES:
        return screenSize().width;
    case VERTRES:
        return screenSize().height;
    case BITSPIXEL:
        return depth;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return depth > kPaletteDepth ? -1 : std::min(1 << depth, kFixedColourCount);
    case RASTERCAPS:
        return depth == kPaletteDepth ? RC_PALETTE : 0;
    case SIZEPALETTE:
        return depth == kPaletteDepth ? kSystemPaletteSize : 0;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kScreenPixelsPerInch;
    default:
        return 0;
    }
}

int Device::capability(int index) const
{
    return screenCapability(index);
}

HDC createDeviceContext(std::shared_ptr<Device> device)
{
    return contexts.emplace(std::move(device));
}

} // namespace qv::gdi

HDC qv::createScreenContext(std::function<ScreenView()> view)
{
    return contexts.emplace(std::move(view));
}

HDC CreateCompatibleDC(HDC /*like*/)
{
    // The argument is ignored: the result is a memory context whatever `like` is.
    return contexts.emplace();
}

bool DeleteDC(HDC dc)
{
    return contexts.erase(dc);
}

int SaveDC(HDC dc)
{
    return withContext(dc, [](Context& context) {
        context.saved.push_back(context.state);
        // The level is the depth of the stack after the push, so the first save answers 1 and 0
        // stays free for failure.
        return static_cast<int>(context.saved.size());
    });
}

bool RestoreDC(HDC dc, int level)
{
    return withContext(dc, [&](Context& context) {
        std::vector<State>& saved = context.saved;
        // With three states saved, -1 gives index 2 and level 2 gives index 1. Level 0 gives -1
        // and is refused.
        const ptrdiff_t index = level < 0 ? std::ssize(saved) + level : level - 1;
        if (index < 0 || index >= std::ssize(saved))
            return false;
        context.state = std::move(saved[index]);
        // Drops the restored level together with those saved after it, so a level can be restored
        // only once.
        saved.erase(saved.begin() + index, saved.end());
        return true;
    });
}

int GetDeviceCaps(HDC dc, int index)
{
    return withContext(dc, [&](Context& context) {
        return context.device() ? context.device()->capability(index) : screenCapability(index);
    });
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    return exchangeMode(dc, &State::textColour, colour);
}

COLORREF GetTextColor(HDC dc)
{
    return withContext(dc, [](Context& context) { return context.state.textColour; });
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    return exchangeMode(dc, &State::backgroundColour, colour);
}

int SetBkMode(HDC dc, int mode)
{
    return exchangeMode(dc, &State::backgroundMode, mode);
}

int SetROP2(HDC dc, int mode)
{
    // Other modes are refused with 0 and change nothing; `Canvas::drawingMode` relies on the
    // range, as it takes mode - 1 for a table of four bits.
    return mode >= R2_BLACK && mode <= R2_WHITE ? exchangeMode(dc, &State::drawingMode, mode) : 0;
}

int SetMapMode(HDC dc, int mode)
{
    // The conversions know just these two modes.
    return mode == MM_TEXT || mode == MM_TWIPS ? exchangeMode(dc, &State::mapMode, mode) : 0;
}

POINT SetViewportOrg(HDC dc, int x, int y)
{
    return exchangeMode(dc, &State::viewportOrigin, makePoint(x, y));
}

bool LPtoDP(HDC dc, std::span<POINT> points)
{
    return withContext(dc, [&](Context& context) {
        for (POINT& point : points) {
            const Spot spot = context.state.toPixels(point.x, point.y);
            point = makePoint(spot.x, spot.y);
        }
        return true;
    });
}

bool DPtoLP(HDC dc, std::span<POINT> points)
{
    return withContext(dc, [&](Context& context) {
        for (POINT& point : points)
            point = context.state.toLogical(point);
        return true;
    });
}

bool LPtoDP(HDC dc, RECT& rect)
{
    return convertCorners(rect, [&](std::span<POINT> corners) { return LPtoDP(dc, corners); });
}

bool DPtoLP(HDC dc, RECT& rect)
{
    return convertCorners(rect, [&](std::span<POINT> corners) { return DPtoLP(dc, corners); });
}

bool IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return narrowClip(dc, left, top, right, bottom, true);
}

bool ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return narrowClip(dc, left, top, right, bottom, false);
}

RECT GetClipBox(HDC dc)
{
    return withContext(dc, [&](Context& context) {
        // Answered before converting, since taking away the origins would turn an empty rectangle
        // into one with non-zero corners.
        if (context.drawable().empty())
            return RECT{};
        // Goes from the surface to the context's pixels and then to logical units, the reverse of
        // drawing. In `MM_TWIPS` the top therefore ends up greater than the bottom.
        RECT box = translated(context.drawable().bounds(), -context.origin().x, -context.origin().y);
        DPtoLP(dc, box);
        return box;
    });
}

bool RectVisible(HDC dc, const RECT& rect)
{
    return withContext(dc, [&](Context& context) {
        const POINT origin = context.origin();
        // `toPixels` sorts the corners, so the rectangle may be given either way up; the origin
        // then takes it to the surface, where the drawable region lies.
        return context.drawable().intersects(
            translated(context.state.toPixels(rect).rect(), origin.x, origin.y));
    });
}
