/*
 * Checks the life of images: creation, instances, destruction, attached texts and properties, and
 * the allocator beneath. An image is named by an id, and instances opened on it give access to its
 * shared pixels. The tests pin down what outlives what, which input is refused with which status,
 * and that failed calls leave earlier values in place.
 */
#include "common/properties.h"
#include "testing/faults.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(Store, NewImagesOfEveryTypeAreZeroWithTheirOwnPitch)
{
    // Pitches at a width of 32767 have no padding beyond whole bytes: 32767 bits round up to 4096
    // bytes, while 32767 gray pixels keep their odd pitch.
    const std::pair<PixelType, int32_t> cases[] = {{IMT_BILEVEL, 4096},  {IMT_GRAY, 32767},
                                                   {IMT_PALETTE, 32767}, {IMT_RGB, 98301},
                                                   {IMT_GRAY12, 65534},  {IMT_FLOAT, 131068}};
    for (const auto& [type, pitch] : cases) {
        // The high bit added to the type is accepted and does not show in the type reported later.
        const OwnedImage owned(IMCREATE(32767, 2, static_cast<int16_t>(type | 0x8000), nullptr));
        const Image image(owned.get());
        EXPECT_EQ(image.type(), type);
        EXPECT_EQ(image.ask<int32_t>(IMC_IMAGEPITCH), pitch);
        EXPECT_EQ(image.rect(), (RECT{0, 0, 32766, 1}));
        EXPECT_EQ(image.range(), (FloatRange{0, 255}));
        EXPECT_FALSE(image.modified());
        // A vector made from a size alone holds zeros, so this checks the contents and the total
        // of two rows together.
        EXPECT_EQ(bytesOf(owned.get()), std::vector<uint8_t>(2 * pitch));
    }
}

// Memory is used and given back before each creation, so a new image may receive a block with old
// contents. One check reads through the histogram, the other reads the bytes, as each might be the
// first to touch the pixels.
TEST(Store, NewImagesAreZeroWhereverTheirMemoryWasUsedBefore)
{
    constexpr int kSide = 60;
    useImageMemory(kSide, kSide, IMT_GRAY);
    EXPECT_EQ(Image(createImage(kSide, kSide, IMT_GRAY).get()).ask<Histogram256>(IMC_HISTOGRAM)[0],
              kSide * kSide);
    useImageMemory(kSide, kSide, IMT_GRAY);
    EXPECT_EQ(bytesOf(createImage(kSide, kSide, IMT_GRAY).get()), std::vector<uint8_t>(kSide * kSide));
}

TEST(Store, RefusesBadSizesTypesModesAndRectangles)
{
    EXPECT_EQ(IMCREATE(0, 1, IMT_GRAY, nullptr).status(), IMGERR_BADSIZE);
    EXPECT_EQ(IMCREATE(1, -1, IMT_GRAY, nullptr).status(), IMGERR_BADSIZE);
    EXPECT_EQ(IMCREATE(1, 1, 6, nullptr).status(), IMGERR_BADTYPE);

    const OwnedImage image = createImage(4, 3, IMT_GRAY);
    EXPECT_FALSE(IMOPENINST(image.get(), 3, nullptr));
    // In a 4 by 3 image the last column is 3 and the last row is 2. The rectangles fail in turn by
    // a negative left edge, a right edge of 4, a bottom edge of 3, and a left edge beyond the
    // right.
    for (const RECT rect : {RECT{-1, 0, 1, 1}, RECT{0, 0, 4, 1}, RECT{0, 0, 1, 3}, RECT{2, 0, 1, 1}})
        EXPECT_FALSE(IMOPENINST(image.get(), IMA_READ, &rect));
}

TEST(Store, OverlappingInstancesShareTheirPixels)
{
    const OwnedImage image = createImage(4, 3, IMT_RGB);
    const OpenInstance whole(image.get(), IMA_READWRITE);
    const OpenInstance part(image.get(), IMA_READWRITE, {2, 1, 3, 2});

    part.line<Rgb>(1)[0] = {1, 2, 3};
    EXPECT_EQ(whole.line<Rgb>(2)[2], (Rgb{1, 2, 3}));
    // The instance's pitch counts its own two pixels of three bytes, yet the image size asked
    // through it is that of the whole image.
    EXPECT_EQ(part.ask<int32_t>(IMC_INSTPITCH), 6);
    EXPECT_EQ(part.ask<SIZE>(IMC_IMAGESIZE), (SIZE{4, 3}));
    EXPECT_EQ(IMLINEPTR(part.id(), -1), nullptr);
    EXPECT_EQ(IMLINEPTR(part.id(), 2), nullptr);
}

TEST(Store, DestroyingAnImageLeavesItsInstancesHarmless)
{
    // A plain id is held here instead of an owning one, because the test destroys the image
    // itself.
    const ImageId image = IMCREATE(2, 2, IMT_GRAY, nullptr);
    const OpenInstance instance(image, IMA_READWRITE);
    const std::span<uint8_t> line = instance.line<uint8_t>(1);

    ASSERT_EQ(IMDESTROY(image), IMG_OK);
    // The instance is still open, so a line obtained earlier must remain writable. New requests
    // for a line fail from now on.
    line[1] = 7;
    EXPECT_FALSE(IMINSTIMAGE(instance.id()));
    EXPECT_EQ(IMLINEPTR(instance.id(), 0), nullptr);
    // A new image must not get the old id, or a stale id would reach the wrong image.
    EXPECT_NE(createImage(2, 2, IMT_GRAY).get(), image);
    EXPECT_EQ(IMDESTROY(image), IMGERR_BADIMAGE);
}

TEST(Store, KeepsTextsResolutionsAndTheModifiedMark)
{
    const OwnedImage owned = createImage(1, 1, IMT_GRAY);
    const Image image(owned.get());
    const OpenInstance instance(owned.get(), IMA_READ);

    std::string text(2000, 'x');
    IMINSTCONTROL(instance.id(), IMC_SETINFO2, 0, 0, text.data());
    image.setPath(text);
    using Info = std::array<char, kMaxInfoText>;
    // An info text is cut to leave room for its terminating zero, while the path keeps all 2000
    // characters. Setting the second info text leaves the first empty.
    EXPECT_EQ(image.ask<Info>(IMC_GETINFO2).data(), text.substr(0, kMaxInfoText - 1));
    EXPECT_STREQ(image.ask<Info>(IMC_GETINFO1).data(), "");
    EXPECT_EQ(image.path(), text);

    IMCONTROL(owned.get(), IMC_SETRESOLUTION, 0, 11811, nullptr);
    // Selector 0 sets both resolutions, while selector 2 below sets just the second. 100000 also
    // shows that the value is not limited to 16 bits.
    EXPECT_EQ(image.resolution(), (Resolution{11811, 11811}));
    IMCONTROL(owned.get(), IMC_SETRESOLUTION, 2, 100000, nullptr);
    EXPECT_EQ(image.resolution(), (Resolution{11811, 100000}));

    // Even an instance opened for reading may set the modified mark, and the mark belongs to the
    // image.
    instance.send(IMC_SETMODIFIED, 1);
    EXPECT_TRUE(image.modified());
    EXPECT_EQ(instance.send(IMC_PIXELTYPE), IMGERR_BADARG);
    EXPECT_EQ(IMCONTROL(owned.get(), 99, 0, 0, text.data()), IMGERR_BADARG);
}

TEST(Properties, AreCopiesKeptApartForImageAndInstance)
{
    const OwnedImage owned = createImage(1, 1, IMT_GRAY);
    const Image image(owned.get());
    const OpenInstance instance(owned.get(), IMA_READ);

    int32_t value = 5;
    ASSERT_EQ(image.setProperty(PROP_ARZ, value), IMG_OK);
    // The property set on the image is not found on the instance.
    EXPECT_NE(IMGETINSTPROP(instance.id(), PROP_ARZ, &value), IMG_OK);
    value = 6;
    IMSETINSTPROP(instance.id(), &value, sizeof value, PROP_ARZ);
    // Neither changing the variable nor setting 6 on the instance reaches the image's copy, which
    // is still 5.
    EXPECT_EQ(image.property<int32_t>(PROP_ARZ), 5);

    failEach(Fault::Allocation, [&](Failure& failure) {
        const Status status = failure.during([&] { return image.setProperty(PROP_ARZ, int64_t{9}); });
        EXPECT_EQ(status, failure.happened() ? IMGERR_NOMEMORY : IMG_OK);
        // A set that runs out of memory must leave the old value, so the new block has to be
        // obtained before the old one is given up.
        EXPECT_EQ(image.property<int64_t>(PROP_ARZ), failure.happened() ? 5 : 9);
    });
    EXPECT_EQ(IMREMOVEPROP(owned.get(), PROP_ARZ), IMG_OK);
    EXPECT_EQ(image.property<int64_t>(PROP_ARZ), std::nullopt);
    EXPECT_EQ(image.setProperty(1, value), IMGERR_BADARG);
}

TEST(Allocator, RefusesToFreeABlockTwice)
{
    void* block = IMALLOC(2, 100000);
    ASSERT_NE(block, nullptr);
    // Index 99999 is the last byte of the block, so the size is honoured and the memory is zeroed
    // to its end.
    EXPECT_EQ(static_cast<uint8_t*>(block)[99999], 0);
    EXPECT_EQ(IMFREE(block), IMG_OK);
    EXPECT_EQ(IMFREE(block), IMGERR_BADARG);
}

} // namespace
} // namespace qv::test
