/*
 * Holds the blocks of the scan conversation to fixed byte offsets, then decodes them again.
 * Reading raw bytes beside the round trip matters: an encoder and decoder that shared a wrong
 * offset would still agree with each other.
 */
#include "common/scan_conversation.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace qv::scan;

// Puts the word together from single bytes, low byte first, so the check does not depend on the
// machine's byte order: 0x23, 0xC1 gives 0xC123.
uint16_t wordAt(std::span<const std::byte> block, size_t offset)
{
    return static_cast<uint16_t>(std::to_integer<int>(block[offset]) | std::to_integer<int>(block[offset + 1])
                                                                           << 8);
}

TEST(ScanConversation, TheRequestLiesFieldByFieldAtItsOffsets)
{
    ScanRequest request{.flags = 0x2000, .format = 0xC123, .useCalibration = 1};
    request.application.Id = 0x01020304;
    request.application.Version.MajorNum = 2;
    std::strcpy(request.application.ProductName, "Quintavo Plus");
    std::strcpy(request.source.ProductName, "test:1");
    request.programDirectory = "C:\\QV\\";
    request.profilePath = "C:\\QV\\QVWIN.INI";
    std::array<std::byte, kRequestBytes> block{};
    ASSERT_TRUE(encodeRequest(request, block));
    EXPECT_EQ(wordAt(block, 0), 0x2000);
    EXPECT_EQ(wordAt(block, 2), 0xC123);
    EXPECT_EQ(wordAt(block, 4), 0x0304);
    EXPECT_EQ(wordAt(block, 8), 2);
    // An identity takes 156 bytes with the product name at 122, so the first lies at 4, the second
    // at 160 and the calibration word at 316. The compared lengths include the terminating zero:
    // 13 letters and 1.
    EXPECT_EQ(std::memcmp(block.data() + 4 + 122, "Quintavo Plus", 14), 0);
    EXPECT_EQ(std::memcmp(block.data() + 160 + 122, "test:1", 7), 0);
    EXPECT_EQ(wordAt(block, 316), 1);
    EXPECT_EQ(std::memcmp(block.data() + 318, "C:\\QV\\", 7), 0);
    EXPECT_EQ(std::memcmp(block.data() + 446, "C:\\QV\\QVWIN.INI", 16), 0);

    const std::optional<ScanRequest> back = decodeRequest(block);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->source.ProductName, "test:1");
    EXPECT_EQ(back->application.Id, 0x01020304U);
    EXPECT_EQ(back->profilePath, request.profilePath);
}

TEST(ScanConversation, RefusesPathsThatDoNotFitAndBlocksThatAreNotWhole)
{
    std::array<std::byte, kRequestBytes> block{};
    ScanRequest request;
    // 127 letters and the zero fill the 128-byte field exactly; one letter more is refused.
    request.programDirectory = std::string(127, 'd');
    EXPECT_TRUE(encodeRequest(request, block));
    request.programDirectory = std::string(128, 'd');
    EXPECT_FALSE(encodeRequest(request, block));

    EXPECT_FALSE(decodeRequest(std::span(block).first(kRequestBytes - 1)));
    // Fills all 128 bytes of the last field, leaving no zero in it; the rest still holds the
    // request encoded with 127 letters, so only this field can cause the refusal.
    std::fill(block.begin() + 446, block.end(), std::byte{'x'});
    EXPECT_FALSE(decodeRequest(block)) << "a profile path without its end";
}

TEST(ScanConversation, TheImageBlockCarriesItsIdAfterFlagsAndFormat)
{
    std::array<std::byte, kImageBytes> block{};
    encodeImage({0x2000, 0xC124, 17}, block);
    EXPECT_EQ(wordAt(block, 0), 0x2000);
    EXPECT_EQ(wordAt(block, 4), 17);
    EXPECT_EQ(decodeImage(block)->image, 17);
    // -1 travels as 0xFFFF and must be read back as a signed word, or "no image" would turn into
    // 65535.
    encodeImage({0, 0, -1}, block);
    EXPECT_EQ(decodeImage(block)->image, -1);
    EXPECT_FALSE(decodeImage(std::span(block).first(5)));
}

} // namespace
} // namespace qv::test
