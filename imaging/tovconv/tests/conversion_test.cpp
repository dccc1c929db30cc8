/*
 * Checks whole-image conversions against slow models that work pixel by pixel. `viewsOf` turns a
 * random source image into what the target types should show inside `kArea`, `each` picks one of
 * those views, and `diffused332` and `packed` turn picked values into palette indices and bilevel
 * bytes. The fixture opens the area once per source type, and its tests compare results and then
 * repeat the operations with forced failures. Two plain tests cover refused arguments, progress
 * steps and the mapper's state.
 */
#include "common/palettes.h"
#include "imaging/tovconv/tovconv.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/progress_log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The edges are inclusive, so the area is 69 pixels wide and 7 high. Neither its left edge nor its
// width is a multiple of 8, so bilevel lines start and end inside a byte.
constexpr RECT kArea{5, 2, 73, 8};
// Spans 192 units. The float case of `viewsOf` repeats 16 and 192 as literals, so they must change
// together.
constexpr FloatRange kRange{16, 208};

/// One source pixel as every type should show it.
struct Views {
    Rgb colour;
    int gray12;
    float real;
    int index;
};

std::vector<Views> viewsOf(ImageId image)
{
    std::vector<Views> views;
    // Gray widens to 12 bits by a shift alone, so 255 becomes 4080 and not 4095.
    const auto ofGray = [](int v) { return Views{rgbOf(v), v << 4, static_cast<float>(v), v}; };
    const auto ofColour = [](Rgb c, int index) {
        // The weights add up to 256, and 128 rounds the 8-bit result. White gives 65408, which is
        // 4088 after the shift by 4 and 255 after the shift by 8.
        const int sum = 77 * c.red + 151 * c.green + 28 * c.blue + 128;
        return Views{c, sum >> 4, static_cast<float>(sum >> 8), index};
    };
    switch (Image(image).type()) {
    case IMT_PALETTE:
        for (const uint8_t v : pixelsOf<uint8_t>(image))
            views.push_back(ofColour(Image(image).palette()[v], v));
        break;
    case IMT_RGB:
        for (const Rgb v : pixelsOf<Rgb>(image))
            views.push_back(ofColour(v, 0));
        break;
    case IMT_GRAY12:
        for (const int v : pixelsOf<uint16_t>(image))
            views.push_back({rgbOf(v >> 4), v, static_cast<float>(255.0 / 4095 * v), v >> 4});
        break;
    case IMT_FLOAT:
        for (const float v : pixelsOf<float>(image)) {
            // Clamped first, then scaled and truncated: 112 gives a share of 96, hence gray 127
            // and 12-bit 2047. The float view keeps the unclamped value.
            const double share = std::clamp(v - 16.0, 0.0, 192.0);
            const int gray = share * (255 / 192.0);
            views.push_back({rgbOf(gray), static_cast<int>(share * (4095 / 192.0)), v, gray});
        }
        break;
    default:
        std::ranges::transform(pixelsOf<uint8_t>(image), std::back_inserter(views), ofGray);
    }

    std::vector<Views> inArea;
    for (int y = kArea.top; y <= kArea.bottom; ++y) {
        for (int x = kArea.left; x <= kArea.right; ++x)
            inArea.push_back(views[y * Image(image).width() + x]);
    }
    return inArea;
}

// `std::invoke` lets `pick` be a member pointer as well as a lambda.
template <class Pixel>
std::vector<Pixel> each(const std::vector<Views>& views, auto pick)
{
    std::vector<Pixel> pixels;
    pixels.reserve(views.size());
    for (const Views& view : views)
        pixels.push_back(std::invoke(pick, view));
    return pixels;
}

/// The 3-3-2 indices, with the errors of the whole picture kept in one table.
Bytes diffused332(const std::vector<Rgb>& pixels, size_t width)
{
    Bytes indices(pixels.size());
    for (const auto& [channel, top, shift] :
         {std::tuple{&Rgb::red, 7, 5}, {&Rgb::green, 7, 2}, {&Rgb::blue, 3, 0}}) {
        // Red and green levels stand for 0, 36, 73, 109, 146, 182, 219 and 255, blue levels for 0,
        // 85, 170 and 255.
        const auto valueOf = [top = top](int level) {
            return static_cast<int>(std::lround(level * 255.0 / top));
        };
        std::vector<int> errors(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const size_t x = i % width;
            // Adds the errors of the left neighbour and of up to three pixels above, with equal
            // weight. In column 0 the scan starts at 0, because `x - 1` would wrap around.
            int around = x > 0 ? errors[i - 1] : 0;
            // The last pixel of a line hands nothing down.
            for (size_t above = x > 0 ? x - 1 : 0; i >= width && above <= x + 1 && above + 1 < width; ++above)
                around += errors[i - width - x + above];
            // The shift rounds down, so an error of -18 is passed on as -5.
            const int sum = (around >> 2) + pixels[i].*channel;
            int level = 0;
            // Climbs only while the next level is strictly nearer, so a tie keeps the lower one.
            while (level < top && std::abs(valueOf(level + 1) - sum) < std::abs(valueOf(level) - sum))
                ++level;
            // Above 255 the error is taken from 256, not from the top level's 255: a sum of 260
            // leaves 4.
            errors[i] = sum - (sum > 255 ? 256 : valueOf(level));
            indices[i] |= level << shift;
        }
    }
    return indices;
}

/// Bilevel lines of 0 and 255 as they are stored, with the bits after the last pixel clear.
Bytes packed(const Bytes& pixels, size_t width)
{
    const size_t pitch = lineBytes(IMT_BILEVEL, static_cast<int>(width));
    Bytes bytes(pixels.size() / width * pitch);
    for (size_t i = 0; i < pixels.size(); ++i)
        setBit(&bytes[i / width * pitch], i % width, pixels[i] != 0);
    return bytes;
}

class Conversion : public ::testing::TestWithParam<PixelType> {
protected:
    // The members are initialised before this body runs, so range and resolution are set while the
    // instance is already open.
    Conversion()
    {
        Image(image.get()).setRange(kRange);
        Image(image.get()).setResolution({3000, 4000});
    }

    OwnedImage converted(PixelType type) const
    {
        useImageMemory(source.width(), source.height(), type);
        OwnedImage result(TOVCONVERT(source.id(), type, nullptr));
        const Image made(result.get());
        EXPECT_EQ(made.type(), type);
        EXPECT_EQ(made.resolution(), (Resolution{3000, 4000}));
        EXPECT_FALSE(made.modified());
        return result;
    }

    // Must stay declared before `source`, which needs it on opening and is destroyed first.
    OwnedImage image = randomImage(GetParam(), 79, 11);
    OpenInstance source{image.get(), IMA_READ, kArea};
};

TEST_P(Conversion, GivesEveryTypeOfARectangle)
{
    const std::vector<Views> views = viewsOf(image.get());
    EXPECT_EQ(bytesOf(converted(IMT_BILEVEL).get()),
              packed(each<uint8_t>(views, [](const Views& v) { return grayOf(v.colour) >= 128 ? 255 : 0; }),
                     source.width()));
    EXPECT_EQ(pixelsOf<uint8_t>(converted(IMT_GRAY).get()),
              each<uint8_t>(views, [](const Views& v) { return grayOf(v.colour); }));
    EXPECT_EQ(pixelsOf<Rgb>(converted(IMT_RGB).get()), each<Rgb>(views, &Views::colour));
    EXPECT_EQ(pixelsOf<uint16_t>(converted(IMT_GRAY12).get()), each<uint16_t>(views, &Views::gray12));

    const OwnedImage real = converted(IMT_FLOAT);
    EXPECT_EQ(pixelsOf<float>(real.get()), each<float>(views, &Views::real));
    // Only a float source hands its range on; the other types end with the default range.
    EXPECT_EQ(Image(real.get()).range(), GetParam() == IMT_FLOAT ? kRange : FloatRange());

    const OwnedImage indexed = converted(IMT_PALETTE);
    // RGB pixels have no index of their own and are diffused; the other types keep their indices
    // together with the source's palette.
    const bool mapped = GetParam() == IMT_RGB;
    EXPECT_EQ(pixelsOf<uint8_t>(indexed.get()),
              mapped ? diffused332(each<Rgb>(views, &Views::colour), source.width())
                     : each<uint8_t>(views, &Views::index));
    EXPECT_EQ(Image(indexed.get()).palette(), mapped ? kPalette332 : source.image().palette());
}

TEST_P(Conversion, MapsToTheFixedPalette)
{
    const OwnedImage result(TOVMCOLOR(source.id(), nullptr));
    EXPECT_EQ(pixelsOf<uint8_t>(result.get()),
              diffused332(each<Rgb>(viewsOf(image.get()), &Views::colour), source.width()));
    // Red level 2, green level 5 and blue level 1 give 73, 182 and 85.
    EXPECT_EQ(Image(result.get()).palette()[0b010'101'01], (Rgb{73, 182, 85}));
}

TEST_P(Conversion, LeavesNothingBehindAfterAnyFailure)
{
    std::vector<std::function<ImageId(const ProgressBlock*)>> operations{
        [&](const auto* progress) { return TOVDITHER(source.id(), HTS_FLATDOT, 0, progress); },
        [&](const auto* progress) { return TOVDITHER(source.id(), HTS_DIFFUSION, 1, progress); },
        [&](const auto* progress) { return TOVMCOLOR(source.id(), progress); },
        [&](const auto* progress) { return TOVCOLORREDUCE(source.id(), 0, 4, progress); }};
    // The lambda copies `type`, since the loop variable is gone by the time the operation runs.
    for (const PixelType type : kAllPixelTypes)
        operations.emplace_back(
            [&, type](const auto* progress) { return TOVCONVERT(source.id(), type, progress); });
    for (const auto& operation : operations) {
        for (const Fault fault : {Fault::Allocation, Fault::ProgressStep}) {
            failEach(fault, [&](Failure& failure) {
                ProgressLog log;
                const ImageId id = failure.during([&] { return operation(log.block()); });
                // Takes ownership before the checks, so that a result is released at the end of
                // each round.
                const OwnedImage result(id);
                EXPECT_EQ(static_cast<bool>(id), !failure.happened());
                EXPECT_EQ(id.status() == IMGERR_CANCELLED,
                          failure.happened() && fault == Fault::ProgressStep);
                EXPECT_EQ(id.status() == IMGERR_NOMEMORY, failure.happened() && fault == Fault::Allocation);
                // Progress that has started must also end after a failure. The text is empty when
                // the failure comes before the start.
                EXPECT_TRUE(log.text().empty() || log.text().ends_with("end"));
            });
        }
    }
}

INSTANTIATE_TEST_SUITE_P(From, Conversion, ::testing::ValuesIn(kAllPixelTypes));

TEST(Conversions, RefuseBadArgumentsSilentlyAndReportEachLine)
{
    const OwnedImage image = randomImage(IMT_GRAY, 4, 3);
    const OpenInstance source(image.get(), IMA_READ);
    // One log serves all the calls, so the text expected at the end also proves that the refused
    // ones reported nothing.
    ProgressLog log;
    EXPECT_EQ(TOVCONVERT({}, IMT_GRAY, log.block()).status(), IMGERR_BADIMAGE);
    EXPECT_EQ(TOVCONVERT(source.id(), 6, log.block()).status(), IMGERR_BADARG);
    EXPECT_EQ(TOVDITHER(source.id(), HTS_FIRSTUSER, 0, log.block()).status(), IMGERR_BADARG);
    EXPECT_EQ(TOVDITHER(source.id(), HTS_THRESHOLD, 4, log.block()).status(), IMGERR_BADARG);
    // Too few colours, slots that would run on to 256, and a negative first slot.
    for (const auto& [first, count] : {std::pair{0, 3}, {200, 57}, {-1, 8}})
        EXPECT_EQ(TOVCOLORREDUCE(source.id(), first, count, log.block()).status(), IMGERR_BADARG);

    // Step 1 is answered with 2, which must not cancel.
    log.answerAt(1, 2);
    EXPECT_TRUE(OwnedImage(TOVCONVERT(source.id(), IMT_RGB, log.block())));
    EXPECT_EQ(log.text(), "start 0..2 0 1 2 end");
}

TEST(Mapper332, WorksInAnOpenedStateAsInTheCallersOwn)
{
    const std::vector<Rgb> line(3, rgbOf(128));
    const Owned<uint8_t*, TOVMCOLORCLOSE> opened(TOVMCOLOROPEN(3));
    Bytes own(7 * 3 + 12);
    TOVMCOLORLINE(own.data(), line.data(), 3);
    TOVMCOLORLINE(opened.get(), line.data(), 3);
    // 128 is nearest to 146 in red and green and to 170 in blue, leaving errors of -18 and -42.
    // Their quarters, rounded down, make the next pixel 123 and 117, which fall to levels 3 and 1.
    EXPECT_EQ(own[0], 0b100'100'10);
    EXPECT_EQ(own[1], 0b011'011'01);
    // Compares all 33 bytes of the state, so the errors must agree as well as the indices.
    EXPECT_TRUE(std::equal(own.begin(), own.end(), opened.get()));
}

} // namespace
} // namespace qv::test
