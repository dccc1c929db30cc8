// The program's own checks of what a source hands over: a native bitmap's header, a memory strip's lengths
// and the fixed-point texts of the saved settings. A source over SANE never hands over a bad one, so these
// call the checks themselves.
#include "acquisition/twain/fixed_text.h"
#include "acquisition/twain/transfer_lines.h"
#include "platform/gdi/dib.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace qv::pellway {
namespace {

/// An information header, a table of `colours` entries (gray unless `tinted`) and whole rows.
std::vector<uint8_t> bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t colours,
                            bool tinted = false)
{
    // Width and height go into the header as given, even when negative or zero, so a case can
    // describe a bitmap that must be refused while the block itself stays well formed.
    BITMAPINFOHEADER header{};
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = bits;
    header.biClrUsed = colours;
    std::vector<uint8_t> block(sizeof header);
    std::memcpy(block.data(), &header, sizeof header);
    // The table stops at 256 entries even if the header claims more, which is how the case of 257
    // colours is made. A tinted entry has blue and green i and red 255 - i; these are never equal,
    // since 255 is odd, so no tinted entry counts as gray.
    for (uint32_t i = 0; i < colours && i < 256; ++i)
        block.insert(block.end(), {uint8_t(i), uint8_t(i), uint8_t(tinted ? 255 - i : i), 0});
    // Rows are padded to whole 32-bit units: 13 pixels of 8 bits are 104 bits, so 16 bytes a row
    // and 64 for four rows. A negative width or height counts as 0 here and adds no rows.
    const int64_t rows = (int64_t{std::max(width, 0)} * bits + 31) / 32 * 4 * std::max(height, 0);
    block.resize(block.size() + static_cast<size_t>(std::min<int64_t>(rows, 1 << 20)));
    return block;
}

// Takes the block by value and overwrites four bytes of the copy. Offset 0 is the header's own
// size and offset 32 its number of colours.
std::vector<uint8_t> withHeaderField(std::vector<uint8_t> block, size_t offset, uint32_t value)
{
    std::memcpy(block.data() + offset, &value, 4);
    return block;
}

TEST(NativeBitmapHeader, RefusesWhatItCannotTakeWithItsText)
{
    // The whole block is 40 + 1024 + 3 * 12 = 1100 bytes, so this one has 1099 and must fail only
    // on the length of its rows.
    std::vector<uint8_t> short1 = bitmap(10, 3, 8, 256);
    short1.pop_back();
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        int error;
    };
    // Error 10 stands for a bitmap that cannot be used and 6 for one that is too wide. The last
    // block is complete, so its width alone refuses it.
    const Case cases[] = {
        {"shorter than any header", std::vector<uint8_t>(11), 10},
        {"a header size between the two kinds", withHeaderField(bitmap(10, 3, 8, 256), 0, 39), 10},
        {"a header larger than the block", withHeaderField(bitmap(1, 1, 8, 0), 0, 4096), 10},
        {"stored top-down", bitmap(10, -3, 8, 256), 10},
        {"no width", bitmap(0, 3, 8, 256), 10},
        {"16 bits a pixel", bitmap(10, 3, 16, 0), 10},
        {"more than 256 colours", bitmap(10, 3, 8, 257), 10},
        {"one byte of its rows missing", short1, 10},
        {"wider than 4096 pixels", bitmap(4097, 1, 8, 256), 6},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh layout and palette, because describeBitmap may write to both
        // before it refuses.
        Layout layout{.native = true};
        Palette768 palette{};
        EXPECT_EQ(describeBitmap(c.block, layout, palette).error, c.error) << c.what;
    }
}

TEST(NativeBitmapHeader, GivesTheKindLinesAndWhereTheRowsStart)
{
    // A 12-byte core header in bytes, low byte first: size 12, width 6, height 2, one plane, 8
    // bits.
    std::vector<uint8_t> core{12, 0, 0, 0, 6, 0, 2, 0, 1, 0, 8, 0};
    for (int i = 0; i < 256; ++i)
        core.insert(core.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
    // Six pixels of one byte are padded to 8, and there are two rows.
    core.resize(core.size() + 2 * 8);
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        Kind kind;
        size_t sourceLine, imageLine, bitsOffset;
    };
    // The expected offset is the header plus its table: 40 + 256 * 4 for 256 colours. Nine 1-bit
    // pixels need 2 bytes in the image but 4 in the block; seven 4-bit pixels take 4 bytes in the
    // block but 7 in the image, which has one byte for each index.
    const Case cases[] = {
        {"256 grays", bitmap(13, 4, 8, 256), Kind::Gray, 16, 13, 40 + 1024},
        {"256 colours", bitmap(13, 4, 8, 256, true), Kind::Palette, 16, 13, 40 + 1024},
        {"two grays", bitmap(9, 5, 1, 2), Kind::Bilevel, 4, 2, 40 + 8},
        {"16 grays stay a palette", bitmap(7, 3, 4, 16), Kind::Palette, 4, 7, 40 + 64},
        {"the table's size from the bits", withHeaderField(bitmap(7, 3, 4, 16), 32, 0), Kind::Palette, 4, 7,
         40 + 64},
        {"24 bits", bitmap(5, 6, 24, 0), Kind::Rgb, 16, 15, 40},
        {"a core header's three-byte table", core, Kind::Gray, 8, 6, 12 + 768},
    };
    for (const Case& c : cases) {
        Layout layout{.native = true};
        Palette768 palette{};
        const Bitmap described = describeBitmap(c.block, layout, palette);
        // Stops the test here, since the layout means nothing once the header is refused.
        ASSERT_EQ(described.error, 0) << c.what;
        EXPECT_EQ(layout.kind, c.kind) << c.what;
        EXPECT_EQ(layout.sourceLine, c.sourceLine) << c.what;
        EXPECT_EQ(layout.imageLine, c.imageLine) << c.what;
        EXPECT_EQ(described.bitsOffset, c.bitsOffset) << c.what;
    }
}

TEST(MemoryStrip, IsTakenOnlyInWholeRowsThatFitTheBuffer)
{
    // Ten gray pixels need at least 10 bytes, padded to 12. A strip row of 9 bytes is therefore
    // too short, while one of 20 is taken.
    Layout gray{.kind = Kind::Gray, .width = 10, .height = 50, .bits = 8};
    setLines(gray); // rows of 12 bytes
    struct Case {
        const char* what;
        uint32_t bytesPerRow, bytesWritten;
        std::optional<size_t> rows;
    };
    const Case cases[] = {
        {"rows as the layout has them", 12, 120, 10},
        {"longer rows, which the buffer holds", 20, 100, 5},
        {"rows shorter than the image's", 9, 90, std::nullopt},
        {"no row length", 0, 100, std::nullopt},
        {"a row longer than the buffer", 121, 121, std::nullopt},
        {"not one whole row written", 12, 11, std::nullopt},
        {"more written than the buffer holds", 12, 100000, 10},
        {"a part row at the end", 12, 30, 2},
    };
    for (const Case& c : cases) {
        TW_IMAGEMEMXFER strip{};
        strip.BytesPerRow = c.bytesPerRow;
        strip.BytesWritten = c.bytesWritten;
        // The buffer of 120 bytes holds ten rows of 12, so 100000 reported bytes still count as
        // ten rows, and 30 bytes as two with the part row dropped.
        EXPECT_EQ(stripRows(strip, gray, 120), c.rows) << c.what;
    }
}

TEST(FixedText, WritesOneOrTwoDigitsAndReadsBackWithinItsRange)
{
    struct Written {
        TW_FIX32 value;
        const char* text;
    };
    // The fraction counts in 65536ths, so 16384 is .25. 65300 is about .996, which rounds up to
    // the next whole number and must carry from 1 to 2.
    for (const auto& [value, text] :
         {Written{{0, 0}, "0.0"}, Written{{300, 32768}, "300.5"}, Written{{1, 65300}, "2.0"},
          Written{{72, 16384}, "72.25"}, Written{{4, 6553}, "4.1"}})
        EXPECT_EQ(fixedText(value), text);
    struct Read {
        const char* text;
        TW_INT16 whole;
        TW_UINT16 fraction;
    };
    // Digits after the second are dropped: 1.999 reads as 1.99, and .99 * 65536 cut to a whole
    // number is 64880. A whole part above 32767 stays at 32767 and keeps its fraction, and text
    // without digits reads as 0.
    for (const auto& [text, whole, fraction] :
         {Read{"300.5", 300, 32768}, Read{"1.999", 1, 64880}, Read{"99999.25", 32767, 16384},
          Read{"123456789012345678901234567890", 32767, 0}, Read{"", 0, 0}, Read{".x", 0, 0}}) {
        const TW_FIX32 read = fixedFromText(text);
        EXPECT_EQ(read.Whole, whole) << text;
        EXPECT_EQ(read.Frac, fraction) << text;
    }
}

} // namespace
} // namespace qv::pellway
