/*
 * Draws instances onto a small corner of the screen with DISPLAYINSTFACTOR and DISPLAYINST and
 * compares the result, pixel by pixel, with a picture computed here. The expected colours come
 * from TOVCONVERT, so drawing and conversion have to agree on how a pixel type looks. The fixture
 * turns a screen position back into a source position, and the tests vary pixel type, factor,
 * offset, clipping, colour tables and masks around that. The last test makes allocations fail and
 * asks only that the calls survive.
 */
#include "common/properties.h"
#include "imaging/qvwdisp/tests/screen.h"
#include "imaging/tovconv/tovconv.h"
#include "testing/faults.h"

namespace qv::test {
namespace {

// The right and bottom edges belong to the part: in a 40 by 21 image, 39 and 20 are the last
// column and row, which makes it 35 by 19 pixels.
constexpr RECT kPart{5, 2, 39, 20};
// Unlike kPart, this leaves out its right and bottom edges, so it is 57 by 29 pixels.
constexpr RECT kLimits{3, 1, 60, 30};

class ImageDisplay : public Screen {
protected:
    /// The colours of an instance, by its coordinates.
    static std::function<Rgb(int, int)> coloursOf(const Instance& source)
    {
        // The pixels are copied into the returned function, which can therefore outlive the
        // converted image. Coordinates count from the instance's corner, not the image's.
        const OwnedImage converted(TOVCONVERT(source.id(), IMT_RGB, nullptr));
        return [pixels = pixelsOf<Rgb>(converted.get()), width = source.width()](int x, int y) {
            return pixels.at(y * width + x);
        };
    }

    /// `kPart` as it should look within `kLimits`.
    static Colours zoomed(const std::function<Rgb(int, int)>& colourAt, int factor, POINT offset,
                          const RECT& clip = kCorner)
    {
        // Works backwards from each screen pixel. Offsets are screen pixels, added before scaling,
        // and the vertical one counts only for factors above 1. With factor 2 and offset 1, column
        // 3 shows source column (3 - 3 + 1) / 2 = 0 and column 4 shows column 1.
        return picture(kCorner, [&](int x, int y) {
            const auto source = [=](int at) { return factor > 0 ? at / factor : at * -factor; };
            const int sourceX = source(x - kLimits.left + offset.x);
            const int sourceY = source(y - kLimits.top + (factor > 1 ? offset.y : 0));
            // A reduced pixel stands for a whole block of source pixels and is drawn only if the
            // block fits. At factor -2 the 35 columns give 17 pixels, because the block starting
            // at column 34 would need a column 35.
            const int covered = std::max(1, -factor);
            const bool drawn = PtInRect(intersection(kLimits, clip), makePoint(x, y)) &&
                               sourceX + covered <= inclusiveWidth(kPart) &&
                               sourceY + covered <= inclusiveHeight(kPart);
            return drawn ? colourAt(sourceX, sourceY) : kBlank;
        });
    }
};

TEST_F(ImageDisplay, ZoomsEveryTypeWithOffsetsAndClipping)
{
    struct Case {
        int16_t factor;
        POINT offset;
        RECT clip;
        int rest;
    };
    for (const PixelType type : kAllPixelTypes) {
        const OwnedImage image = randomImage(type, 40, 21);
        Image(image.get()).setRange({-10, 300});
        const OpenInstance source(image.get(), IMA_READ, kPart);
        // Where the whole width fits, the expected rest is the width of the limits less the width
        // drawn: 57 - 35 = 22 at factor 1, 57 - 17 = 40 at -2 and 57 - 11 = 46 at -3. The last
        // case takes coordinates past 16 bits: column 10 gives 10 - 3 + 32760 = 32767, where
        // source column 1 begins.
        for (const Case& each : {Case{1, {0, 0}, kCorner, 22},
                                 {1, {4, 9}, {9, 4, 50, 12}, 22},
                                 {2, {1, 1}, kCorner, -1},
                                 {3, {70, 40}, {7, 5, 64, 32}, -48},
                                 {-2, {0, 0}, kCorner, 40},
                                 {-3, {1, 0}, {6, 3, 64, 32}, 46},
                                 {32767, {32760, 32750}, kCorner, -32760}}) {
            startAt(24);
            // IntersectClipRect can only narrow the clip region, so each case has to start from
            // the context's earlier state. Otherwise the clips would add up and also hold back the
            // next blanking.
            const SavedContext saved(dc);
            IntersectClipRect(dc, each.clip.left, each.clip.top, each.clip.right, each.clip.bottom);
            EXPECT_EQ(DISPLAYINSTFACTOR(dc, kLimits, source.id(), each.factor, each.offset.x, each.offset.y),
                      each.rest);
            EXPECT_TRUE(shown() == zoomed(coloursOf(source), each.factor, each.offset, each.clip))
                << "type " << type << ", factor " << each.factor;
        }
    }
}

TEST_F(ImageDisplay, StretchesEveryTypeOverARectangle)
{
    for (const PixelType type : kAllPixelTypes) {
        const OwnedImage image = randomImage(type, 40, 21);
        const OpenInstance source(image.get(), IMA_READ, {5, 2, 24, 5});
        const auto colourAt = coloursOf(source);
        // The 20 by 4 part is doubled to 40 by 8, with 7 columns off the left of the screen.
        // Screen column 0 is therefore column 7 of the picture and shows source column 7 / 2 = 3.
        DISPLAYINST(dc, {-7, 0, 33, 8}, source.id());
        // Four rows shrink to two here, and the expected picture keeps the second row of each
        // pair, rows 1 and 3.
        DISPLAYINST(dc, {0, 8, 20, 10}, source.id());
        EXPECT_EQ(shown({0, 0, 33, 8}),
                  picture({7, 0, 40, 8}, [&](int x, int y) { return colourAt(x / 2, y / 2); }));
        EXPECT_EQ(shown({0, 8, 20, 10}),
                  picture({0, 0, 20, 2}, [&](int x, int y) { return colourAt(x, 2 * y + 1); }));
    }
}

TEST_F(ImageDisplay, PseudoColoursReplaceTheDisplayTable)
{
    const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, 2, {1, 2});
    // The pixel values 1 and 2 pick entries of these tables, giving {200, 10, 90} and {64, 0, 0}.
    // Lower depths show the closest they have: at 8 bits, red 200 becomes 182, which is five steps
    // of 255 / 7.
    DisplayLut colours{{0, 200, 64}, {0, 10, 0}, {0, 90, 0}};
    Image(image.get()).setDisplayLut({});
    Image(image.get()).setProperty(PROP_DISPLAYLUT, &colours);
    for (const auto& [depth, expected] : {std::pair{24, Colours{{200, 10, 90}, {64, 0, 0}}},
                                          {8, Colours{{182, 0, 85}, {73, 0, 0}}},
                                          {4, Colours{{128, 0, 128}, {128, 0, 0}}}}) {
        startAt(depth);
        DISPLAYINSTFACTOR(dc, kCorner, OpenInstance(image.get(), IMA_READ).id(), 1, 0, 0);
        EXPECT_EQ(shown({0, 0, 2, 1}), expected) << depth;
    }
}

TEST_F(ImageDisplay, MasksTintTheirPixels)
{
    const auto marked = [](int x, int y) { return (x * x + y) % 3 == 0; };
    const OwnedImage image = makeImage(IMT_RGB, 40, Colours(40 * 21, {100, 50, 50}));
    const OpenInstance source(image.get(), IMA_READ, kPart);
    for (const auto& [type, tint] : {std::pair{IMT_BILEVEL, Rgb{177, 0, 0}}, {IMT_GRAY, rgbOf(33)}}) {
        const OwnedImage mask = makeImage<uint8_t>(type, 40, 21, marked);
        Image(image.get()).setProperty(PROP_MASKOVERLAY, mask.get());
        DISPLAYINSTFACTOR(dc, kLimits, source.id(), 2, 5, 1);
        EXPECT_TRUE(shown() == zoomed(
                                   [&, tint = tint](int x, int y) {
                                       // The mask is laid out in image coordinates while zoomed()
                                       // counts from the part's corner, hence the shift by kPart.
                                       return marked(x + kPart.left, y + kPart.top) ? tint : Rgb{100, 50, 50};
                                   },
                                   2, {5, 1}))
            << type;
    }

    // Each mask was destroyed at the end of its pass, and nothing here took the property off the
    // image. Drawing must then give the plain colours. Blanking in between is unnecessary, as this
    // zoom fills all of kLimits each time.
    DISPLAYINSTFACTOR(dc, kLimits, source.id(), 2, 5, 1);
    EXPECT_TRUE(shown() == zoomed(coloursOf(source), 2, {5, 1})) << "the mask is gone";
}

TEST_F(ImageDisplay, DrawsNothingWithoutAFactorAndSurvivesALackOfMemory)
{
    const OwnedImage image = randomImage(IMT_RGB, 8, 2);
    const OwnedImage mask = randomImage(IMT_GRAY, 8, 2);
    Image(image.get()).setProperty(PROP_MASKOVERLAY, mask.get());
    const OpenInstance source(image.get(), IMA_READ);
    EXPECT_EQ(DISPLAYINSTFACTOR(dc, kCorner, source.id(), 0, 0, 0), 0);
    EXPECT_EQ(shown({0, 0, 8, 2}), Colours(16, kBlank));

    startAt(8);
    // No picture is compared in here, since a failed allocation may leave any part undrawn. The
    // handle from DISPLAYLINEOPEN is passed on unchecked, so the later calls must also cope with a
    // failed open.
    const int failures = failEach(Fault::Allocation, [&](Failure& failure) {
        failure.during([&] {
            DISPLAYINST(dc, {0, 0, 9, 2}, source.id());
            DISPLAYINSTFACTOR(dc, kCorner, source.id(), 2, 0, 0);
            const OwnedLineDisplay display(DISPLAYLINEOPEN(dc, IMT_RGB, 99, kCorner, nullptr, nullptr));
            DISPLAYLINEOPENUPDATE(display.get(), 8, kCorner);
            DISPLAYBUFFEREDLINEFACTOR(display.get(), source.line<Rgb>(0).data(), 0, 24, 2, 2, nullptr);
        });
    });
    // Guards against a test that passes because hardly any allocation was made to fail.
    EXPECT_GT(failures, 10);
}

} // namespace
} // namespace qv::test
