/*
 * Works out which parts of a window can be seen and marks what must be painted when windows move,
 * hide or change order. coveredRegion clips a window to its ancestors and to siblings in front,
 * and drawableRegion narrows that to where the client may draw. A Rearrangement held around a
 * change compares the region before and after and exposes the difference from the parent down.
 */
#include "platform/user/internal/exposure.h"

#include "platform/gdi/screen.h"

namespace qv::user {
namespace {

void cutOut(Region& region, const Window& window)
{
    if (!window.has(WS_VISIBLE) || window.isTransparent())
        return;
    const RECT rect = windowOnScreen(window);
    if (region.intersects(rect))
        region -= rect;
}

} // namespace

Region coveredRegion(const Window& window)
{
    if (!isOnScreen(window))
        return {};
    Region region = windowOnScreen(window);
    for (const Window* level = &window; level->parent; level = level->parent) {
        region &= clientOnScreen(*level->parent);
        if (!level->has(WS_CLIPSIBLINGS))
            continue;
        // Children run from front to back, so those before this one lie over it.
        for (const Window* sibling : level->parent->children) {
            if (sibling == level)
                break;
            cutOut(region, *sibling);
        }
    }
    return region;
}

Region drawableRegion(const Window& window)
{
    Region region = coveredRegion(window) & clientOnScreen(window);
    if (window.has(WS_CLIPCHILDREN) && !window.has(WS_MINIMIZE)) {
        for (const Window* child : window.children)
            cutOut(region, *child);
    }
    return region;
}

void expose(Window& window, const Region& area)
{
    if (!window.has(WS_VISIBLE) || !area.intersects(windowOnScreen(window)))
        return;
    const RECT client = clientOnScreen(window);
    const Region seen = area & coveredRegion(window);
    if (!(seen - client).empty())
        window.frameInvalid = true;

    const Region own = seen & drawableRegion(window);
    if (!own.empty()) {
        // The invalid region is kept in client coordinates, hence the shift by the client's
        // origin.
        window.invalid |= own.translated(-client.left, -client.top);
        window.needsErasing = true;
    }
    for (Window* child : window.children)
        expose(*child, seen);
}

Rearrangement::Rearrangement(Window& window) : window_(window), rect_(window.rect), client_(window.client)
{
    unlessOutOfMemory([this] { covered_ = coveredRegion(window_); });
}

Rearrangement::~Rearrangement()
{
    invalidateScreenViews();
    if (!window_.parent)
        return;
    unlessOutOfMemory([this] {
        const Region now = coveredRegion(window_);
        const bool stayed = window_.rect == rect_ && window_.client == client_;
        // In place, only what was gained or lost needs painting: if 0 to 60 was visible and now 0
        // to 100 is, that is 60 to 100. After a move or resize both regions count in full.
        expose(*window_.parent, stayed ? (covered_ - now) | (now - covered_) : covered_ | now);
    });
}

} // namespace qv::user
