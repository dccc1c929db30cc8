/*
 * Gives display tests a screen of known depth and content and reads back what was drawn. Tests
 * call startAt() to blank the corner and choose a depth, draw through dc, then compare shown()
 * with picture() or grays(), which list colours in the same row order. The screen's depth outlasts
 * a test, so the destructor puts it back to 24.
 */
#pragma once

#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {

using Colours = std::vector<Rgb>;

/// A small corner of the screen to draw on, which starts out blank.
class Screen : public ::testing::Test {
protected:
    static constexpr RECT kCorner{0, 0, 64, 32};
    static constexpr Rgb kBlank{0, 128, 128};

    Screen() { startAt(24); }
    ~Screen() override { setScreenDepth(24); }

    void startAt(int depth)
    {
        // The blank colour is painted at 24 bits, before the switch, so that it does not depend on
        // what the wanted depth can show.
        setScreenDepth(24);
        const ScopedBrush brush(dc, RGB(kBlank.red, kBlank.green, kBlank.blue));
        PatBlt(dc, 0, 0, kCorner.right, kCorner.bottom, PATCOPY);
        setScreenDepth(depth);
    }

    /// `colourAt(x, y)` for a rectangle, row by row.
    static Colours picture(const RECT& area, const std::function<Rgb(int, int)>& colourAt)
    {
        Colours colours;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                colours.push_back(colourAt(x, y));
        }
        return colours;
    }

    static Colours shown(const RECT& area = kCorner)
    {
        return picture(area, [](int x, int y) {
            // A screen pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
            // 0x008080 is kBlank. The area must lie on the screen, as nothing checks it here.
            const uint32_t pixel = screenPixels()[y * screenSize().width + x];
            return Rgb{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
        });
    }

    static Colours grays(std::initializer_list<uint8_t> levels)
    {
        Colours colours;
        std::ranges::transform(levels, std::back_inserter(colours), rgbOf);
        return colours;
    }

    OwnedContext context{createScreenContext()};
    // Must stay below context, because members are initialised in the order of their declaration.
    HDC dc = context.get();
};

} // namespace qv::test
