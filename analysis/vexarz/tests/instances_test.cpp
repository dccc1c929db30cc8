/*
 * Checks how an area follows an image into an opened instance and how it limits the writing of a
 * line. The `Opening` tests share an image of 10 by 3 pixels with a notched area attached that
 * sticks out above, below and to the right. The `PutLine` tests build their own images and hand
 * the area to the call directly.
 */
#include "analysis/vexarz/tests/pictures.h"
#include "testing/faults.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class Opening : public ::testing::Test {
protected:
    Opening()
    {
        // After the move the area spans x 4 to 10 and y -1 to 3, so opening has to cut it to x 4
        // to 9 and y 0 to 2.
        ARZMOVE(area.get(), 4, -1);
        ARZSETHANDLE(image.get(), area.get());
    }

    OwnedImage image = createImage(10, 3, IMT_GRAY);
    OwnedArea area = createArea(kNotched);
};

TEST_F(Opening, CoversThePartOfTheAreaInsideTheImageOrTheGivenRectangle)
{
    const AreaInstance fitted(image.get(), IMA_READ);
    EXPECT_EQ(fitted.rect(), (RECT{4, 0, 9, 2}));
    EXPECT_EQ(pictureOf(fitted.area()), (Picture{"###..#", "######", "######"}));

    // The instance has its own origin: image column 4, where the area begins, is column 2 of an
    // instance that starts at column 2.
    const AreaInstance given(image.get(), IMA_READ, {2, 0, 7, 1});
    EXPECT_EQ(pictureOf(given.area()), (Picture{"..###.", "..####"}));
    // The area begins at column 4, so none of its pixels lie in columns 0 to 3 and nothing is
    // opened.
    EXPECT_FALSE(AreaInstance(image.get(), IMA_READ, {0, 0, 3, 2}));
}

TEST_F(Opening, WithoutAnAreaEveryLineIsOneRun)
{
    ARZSETHANDLE(image.get(), nullptr);
    const AreaInstance whole(image.get(), IMA_READ);
    LineRuns runs(whole);
    EXPECT_FALSE(whole.area());
    EXPECT_TRUE(std::ranges::equal(runs.of(2), std::array{ArzRun{0, 9}}));
    EXPECT_TRUE(runs.of(3).empty());
}

TEST_F(Opening, ClosingSurvivesAnAreaThatIsGone)
{
    const InstanceId instance = ARZIMOPEN(image.get(), IMA_READ, nullptr);
    // The instance still holds the handle of the destroyed area when it is closed, and closing
    // would normally destroy that area itself.
    ARZDESTROY(ARZGETHANDLEINST(instance));
    EXPECT_EQ(ARZIMCLOSE(instance), IMG_OK);
}

TEST_F(Opening, FailsRatherThanExposePixelsOutsideTheArea)
{
    failEach(Fault::Allocation, [&](Failure& failure) {
        const RECT rect{2, 0, 7, 1};
        const InstanceId instance = failure.during([&] { return ARZIMOPEN(image.get(), IMA_READ, &rect); });
        // A failed allocation must give no instance at all, since one opened without its area
        // would give access to the whole rectangle.
        EXPECT_EQ(!instance, failure.happened());
        ARZIMCLOSE(instance);
    });
}

TEST(PutLine, WritesWhatAWholeLineWouldButOnlyInsideTheAreaAndTheInstance)
{
    const RECT rect{3, 0, 14, 0};
    const OwnedArea area =
        createArea(Points{{1, 0}, {4, 0}, {4, 2}, {9, 2}, {9, 0}, {30, 0}, {30, 3}, {1, 3}});
    // The area covers columns 1 to 4 and 9 to 30 of the instance, which has 12 columns and starts
    // at image column 3. That leaves image columns 4 to 7 and 12 to 14.
    const std::string changed = "....####....###.....";
    const std::vector<uint8_t> buffer = bytesOf(randomImage(IMT_FLOAT, 12, 1, 5).get());
    for (const PixelType type : kAllPixelTypes) {
        for (const LineMode mode : {IML_NATIVE, IML_BYTES}) {
            // Each call starts from a newly made image, so the comparison relies on `randomImage`
            // giving the same pixels for the same arguments.
            const auto bytesAfter = [&](ArzHandle inside, bool write) {
                const OwnedImage image = randomImage(type, 20, 1);
                Image(image.get()).setRange({-10, 500});
                const OpenInstance instance(image.get(), IMA_READWRITE, rect);
                EXPECT_TRUE(!write || ARZPUTLINE(instance.id(), inside, 0, buffer.data(), mode) == IMG_OK);
                return bytesOf(image.get());
            };
            const auto before = bytesAfter(nullptr, false);
            const auto whole = bytesAfter(nullptr, true);
            const auto actual = bytesAfter(area.get(), true);
            // Comparing bit by bit also covers bilevel images, where written and untouched pixels
            // can share a byte.
            for (size_t bit = 0; bit < changed.size() * bitsPerPixel(type); ++bit) {
                const auto& expected = changed[bit / bitsPerPixel(type)] == '#' ? whole : before;
                ASSERT_EQ(bitAt(actual.data(), bit), bitAt(expected.data(), bit)) << type << " " << mode;
            }
        }
    }
}

TEST(PutLine, ThresholdAndErrors)
{
    const OwnedImage image = createImage(2, 1, IMT_BILEVEL);
    const OpenInstance instance(image.get(), IMA_READWRITE);
    const OwnedArea area = createArea(RECT{0, 0, 1, 1});
    const std::array<uint8_t, 2> bytes{126, 127};
    EXPECT_EQ(ARZPUTLINE(instance.id(), area.get(), 0, bytes.data(), 2), IMGERR_BADARG);
    EXPECT_EQ(ARZPUTLINE(instance.id(), area.get(), 1, bytes.data(), IML_BYTES), IMGERR_NOACCESS);
    EXPECT_EQ(ARZPUTLINE(instance.id(), area.get(), 2, bytes.data(), IML_BYTES), IMG_OK);
    EXPECT_EQ(ARZPUTLINE(instance.id(), area.get(), 0, bytes.data(), IML_BYTES), IMG_OK);
    EXPECT_EQ(pixelsOf<uint8_t>(image.get()), (std::vector<uint8_t>{0, 255}));
}

} // namespace
} // namespace qv::test
