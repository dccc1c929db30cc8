/*
 * Gives the drawing tests a 96 by 64 screen, a context on it and ways to read its pixels back as
 * colours, characters, bounds or a copy. Tests draw through `dc`, and the readers look at the
 * screen's pixels directly, so they don't depend on what is selected there.
 */
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"
#include "testing/images.h"

#include <gmock/gmock.h>

namespace qv::test {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

using Art = std::vector<std::string>;

/// A small white screen.
class Sheet : public testing::Test {
protected:
    static constexpr RECT kAll{0, 0, 96, 64};

    Sheet()
    {
        resizeScreen({kAll.right, kAll.bottom});
        clear();
    }
    // The next test expects 24 bits, whatever depth this one chose.
    ~Sheet() override { setScreenDepth(24); }

    // Uses a context of its own, so the modes and objects set in `dc` have no effect on it.
    static void clear() { fillRect(OwnedContext(createScreenContext()).get(), kAll, kWhite); }

    static COLORREF colourAt(int x, int y)
    {
        // Rows follow one another without a gap, so `x` must stay below 96: (96, 0) would read (0,
        // 1).
        const auto pixel = static_cast<int>(screenPixels()[y * kAll.right + x]);
        // Pixels hold red in the high byte and `COLORREF` in the low one: 0xFF0000 becomes
        // 0x0000FF.
        return RGB(pixel >> 16, pixel >> 8, pixel);
    }

    /// The top left of the screen in the symbols of `BitmapArt`, with '?' for any other colour.
    static Art art(int width, int height)
    {
        // The order must match the symbols below. A colour not found gives index 5, the '?'.
        constexpr std::array kColours{kWhite, kBlack, kRed, kGreen, kBlue};
        Art rows(height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                rows[y] += ".#rgb?"[std::ranges::find(kColours, colourAt(x, y)) - kColours.begin()];
        }
        return rows;
    }

    /// Around all that is not white.
    static RECT inked()
    {
        RECT bounds;
        for (int y = 0; y < kAll.bottom; ++y) {
            for (int x = 0; x < kAll.right; ++x)
                bounds = colourAt(x, y) == kWhite ? bounds : enclosing(bounds, rectAt(x, y, 1, 1));
        }
        return bounds;
    }

    // A copy, since later drawing changes the screen.
    static std::vector<uint32_t> snapshot() { return {screenPixels().begin(), screenPixels().end()}; }

    // Must be declared before `dc`, which borrows its handle.
    OwnedContext context{createScreenContext()};
    HDC dc = context.get();
};

} // namespace qv::test
