/*
 * Gives the drawing tests a running application, gestures in image coordinates, and two views of
 * the result: `drawn` reads the image's own pixels, `shown` those on the screen, including what is
 * merely painted over it.
 */
#pragma once

#include "platform/kernel/text.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {

inline constexpr int kLine = 108, kBox = 115, kEllipse = 113, kPolygon = 121;
inline constexpr int kArrow = 1001, kThick = 1002, kFill = 1005;

/// A blank image of 100 x 100 pixels and the palette. A new line runs from (30, 30) to (50, 50).
class DrawingApp : public ::testing::Test, protected RunningApp {
protected:
    static constexpr int kSide = 100;

    DrawingApp() { start(); }

    // Restarting makes older window handles stale, so `palette` is fetched anew; its options have
    // to be set again afterwards.
    void start(PixelType type = IMT_GRAY)
    {
        restart();
        open(createImage(kSide, kSide, type));
        palette = openDialog({"Edit", "Draw..."});
    }

    /// Answers the tool's prompt.
    HWND take(int tool)
    {
        clickControl(palette, tool);
        // Box and ellipse share one title.
        const HWND prompt = findDialog(tool == kLine      ? "Line Drawing"
                                       : tool == kPolygon ? "Polygon Drawing"
                                                          : "Drawing");
        EXPECT_TRUE(prompt && !IsWindowVisible(palette));
        expectTidyLayout(prompt);
        return prompt;
    }

    void dragOnImage(POINT from, POINT to) { drag(onImage(from.x, from.y), onImage(to.x, to.y)); }
    void rightClick() { click(onImage(2, 2), VK_RBUTTON); }

    // Needs a prompt just opened, with its line still in place. The end is parked at (95, 95)
    // first, since a press near both ends takes the start. For the same reason `from` must lie
    // more than 4 pixels from there, across or down.
    void placeLine(POINT from, POINT to)
    {
        dragOnImage({50, 50}, {95, 95});
        dragOnImage({30, 30}, from);
        dragOnImage({95, 95}, to);
    }

    /// The pixels that are not black, line after line, whatever their type.
    std::vector<POINT> drawn() const
    {
        const OpenInstance image(activeImage(), IMA_READ);
        const size_t samples = image.type() == IMT_RGB ? 3 : 1;
        std::vector<uint8_t> line(kSide * samples);
        std::vector<POINT> points;
        for (int16_t y = 0; y < kSide; ++y) {
            IMGETLINE(image.id(), y, line.data(), IML_BYTES);
            for (int16_t x = 0; x < kSide; ++x) {
                // Just the first sample of a pixel is looked at, which is enough for drawings in
                // white.
                if (line[x * samples] != 0)
                    points.push_back({x, y});
            }
        }
        return points;
    }

    // Runs in the same order as `drawn`, so the two can be compared directly.
    template <class Predicate>
    static std::vector<POINT> pointsWhere(Predicate holds)
    {
        std::vector<POINT> points;
        for (int i = 0; i < kSide * kSide; ++i) {
            if (holds(i % kSide, i / kSide))
                points.push_back(makePoint(i % kSide, i / kSide));
        }
        return points;
    }

    std::vector<COLORREF> shown()
    {
        const POINT corner = onImage(0, 0);
        return pixels(rectAt(corner.x, corner.y, kSide, kSide));
    }

    HWND palette;
};

} // namespace qv::test
