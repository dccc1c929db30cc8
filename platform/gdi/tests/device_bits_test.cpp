/*
 * Checks how pixels travel between bitmaps and device-independent bitmaps: read back at several
 * depths, set through palette indices, unpacked from run lengths and loaded as a packed resource.
 * The last tests turn to the system palette and to what a context reports about the screen.
 * Results are read from the byte buffers or from the fixture's sheet. The packed resource is built
 * once, before the tests, and shared by those that load it.
 */
#include "platform/gdi/tests/sheet.h"
#include "platform/kernel/arithmetic.h"

namespace qv::test {
namespace {

using DeviceBits = Sheet;
using Bytes = std::vector<uint8_t>;

/// A packed DIB of 300 by 2 pixels in runs: red below, blue above, with a white pixel at the far right.
std::string packedRuns()
{
    BITMAPINFOHEADER header{
        .biWidth = 300, .biHeight = 2, .biBitCount = 8, .biCompression = BI_RLE8, .biClrUsed = 3};
    const RGBQUAD colours[] = {{255, 255, 255}, {.rgbRed = 255}, {.rgbBlue = 255}};
    // Pairs of a count and a colour index. A count is one byte, so a row of 300 takes 255 + 44 +
    // 1; the pair 0, 0 ends a row and 0, 1 the bitmap. The bottom row comes first.
    const uint8_t runs[] = {255, 1, 44, 1, 1, 0, 0, 0, 255, 2, 44, 2, 1, 0, 0, 1};
    header.biSizeImage = sizeof runs;
    std::string packed(reinterpret_cast<const char*>(&header), sizeof header);
    packed.append(reinterpret_cast<const char*>(colours), sizeof colours);
    return packed.append(reinterpret_cast<const char*>(runs), sizeof runs);
}

// Has to be defined before the two resources below, which are made from its bytes.
const std::string runBytes = packedRuns();
const RawData runBitmap{"RUNS", runBytes, ResourceKind::PackedBitmap};
// The header takes 40 of the 45 bytes, which leaves 5 for three colours of 4 bytes each.
const RawData shortBitmap{"SHORT", std::string_view(runBytes).substr(0, 45), ResourceKind::PackedBitmap};

/// A colour bitmap of one row: red, green, blue and white.
OwnedBitmap fourColours()
{
    OwnedBitmap bitmap(CreateBitmap(4, 1, 1, 24, nullptr));
    const BitmapContext dc(bitmap.get());
    for (const auto& [x, colour] : {std::pair{0, kRed}, {1, kGreen}, {2, kBlue}, {3, kWhite}})
        SetPixel(dc, x, 0, colour);
    return bitmap;
}

TEST_F(DeviceBits, ABitmapReadsBackAsADibOfEachDepth)
{
    const OwnedBitmap bitmap = fourColours();
    BITMAPINFO info{};
    // Without a buffer the call just fills in the header.
    EXPECT_EQ(GetDIBits(dc, bitmap.get(), 0, 1, nullptr, &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(info.bmiHeader.biWidth, 4);
    EXPECT_EQ(info.bmiHeader.biBitCount, 24);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 12U);

    // One row takes 12 bytes; the other 4 have to stay 0.
    Bytes bits(16);
    ASSERT_EQ(GetDIBits(dc, bitmap.get(), 0, 1, bits.data(), &info, DIB_RGB_COLORS), 1);
    // Each pixel is stored as blue, green, red, so red comes out as 0, 0, 255.
    EXPECT_EQ(bits, (Bytes{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0}));

    // Through the context's palette: the nearest entries, and a table of indices.
    const PALETTEENTRY entries[] = {{250, 250, 250}, {0, 0, 200}, {200, 0, 0}, {0, 200, 0}};
    const OwnedPalette palette(CreatePalette(entries));
    SelectPalette(dc, palette.get(), false);
    info.bmiHeader.biBitCount = 8;
    ASSERT_EQ(GetDIBits(dc, bitmap.get(), 0, 1, bits.data(), &info, DIB_PAL_COLORS), 1);
    // Red is nearest to entry 2, green to 3, blue to 1 and white to 0.
    EXPECT_EQ(Bytes(bits.begin(), bits.begin() + 4), (Bytes{2, 3, 1, 0}));
    EXPECT_EQ(info.bmiHeader.biClrUsed, 4U);
    // The table maps each index to itself, so pixel values are palette entries.
    EXPECT_EQ(info.bmiIndices[3], 3);

    info.bmiHeader.biBitCount = 1;
    ASSERT_EQ(GetDIBits(dc, bitmap.get(), 0, 1, bits.data(), &info, DIB_RGB_COLORS), 1);
    // White is the fourth pixel, so its bit is 0001 in the upper half of the byte.
    EXPECT_EQ(bits[0], 0x10) << "only white is bright enough";
    EXPECT_EQ(info.bmiColors[1].rgbRed, 255);
    info.bmiHeader.biBitCount = 16;
    EXPECT_EQ(GetDIBits(dc, bitmap.get(), 0, 1, bits.data(), &info, DIB_RGB_COLORS), 0);
}

TEST_F(DeviceBits, PaletteIndicesSetABitmapsPixelsThroughTheContextsPalette)
{
    const PALETTEENTRY entries[] = {{10, 20, 30}, {200, 150, 100}};
    const OwnedPalette palette(CreatePalette(entries));
    SelectPalette(dc, palette.get(), false);
    const OwnedBitmap line(CreateCompatibleBitmap(dc, 3, 1));
    BITMAPINFO info{{.biWidth = 3, .biHeight = 1, .biBitCount = 8, .biClrUsed = 2}};
    // Swaps the two entries: value 0 stands for entry 1 and value 1 for entry 0.
    info.bmiIndices[0] = 1;
    info.bmiIndices[1] = 0;
    // Three pixels and one byte that fills the row up to four.
    const uint8_t bits[] = {0, 1, 1, 0};
    ASSERT_EQ(SetDIBits(dc, line.get(), 0, 1, bits, &info, DIB_PAL_COLORS), 1);
    drawBitmap(dc, 0, 0, line.get());
    EXPECT_EQ(colourAt(0, 0), RGB(200, 150, 100));
    EXPECT_EQ(colourAt(2, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetNearestPaletteIndex(palette.get(), RGB(190, 160, 90)), 1);
    EXPECT_EQ(GetNearestPaletteIndex({}, RGB(0, 0, 0)), 0);
}

TEST_F(DeviceBits, RunLengthEncodedDibsAreDecodedWithinTheirBytes)
{
    // Bottom row: three 1s, then 2 and 1 as they stand; next row: a jump of two, then a 2.
    const Bytes runs = {3, 1, 0, 3, 2, 1, 2, 0, 0, 0, 0, 2, 2, 0, 1, 2, 0, 1};
    BITMAPINFO info{{.biWidth = 6,
                     .biHeight = 2,
                     .biBitCount = 8,
                     .biCompression = BI_RLE8,
                     .biSizeImage = uint32_t(runs.size()),
                     .biClrUsed = 3}};
    info.bmiColors[0] = {255, 255, 255};
    info.bmiColors[1] = {.rgbRed = 255};
    info.bmiColors[2] = {.rgbBlue = 255};
    ASSERT_EQ(SetDIBitsToDevice(dc, 0, 0, 6, 2, 0, 0, 0, 2, runs.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(art(7, 3), (Art{"..b....", "rrrbrb.", "......."}));

    // Runs that claim more than there is stop at the end of the bytes and of the bitmap.
    for (const Bytes& bad : {Bytes{0, 200, 1}, Bytes{255, 1, 0, 2, 99, 99}, Bytes{0}}) {
        info.bmiHeader.biSizeImage = uint32_t(bad.size());
        SetDIBitsToDevice(dc, 0, 0, 6, 2, 0, 0, 0, 2, bad.data(), &info, DIB_RGB_COLORS);
    }
    // Run lengths cannot be decoded without knowing how many bytes there are, so a size of 0 is
    // refused.
    info.bmiHeader.biSizeImage = 0;
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 6, 2, 0, 0, 0, 2, runs.data(), &info, DIB_RGB_COLORS), 0);
}

TEST_F(DeviceBits, APackedDibIsABitmapResource)
{
    const OwnedBitmap bitmap(LoadBitmap(moduleAt(&runBitmap), "runs"));
    ASSERT_EQ(bitmapSize(bitmap.get()), (SIZE{300, 2}));
    const BitmapContext source(bitmap.get());
    BitBlt(dc, 0, 0, 4, 2, source, 0, 0, SRCCOPY);
    // Columns 298 and 299 are the end of the second run and the white pixel, which shows that the
    // runs were joined without a gap.
    BitBlt(dc, 4, 0, 2, 2, source, 298, 0, SRCCOPY);
    EXPECT_EQ(art(6, 2), (Art{"bbbbb.", "rrrrr."}));
    EXPECT_FALSE(LoadBitmap(moduleAt(&runBitmap), "short")) << "the colours do not fit";
    EXPECT_FALSE(LoadBitmap(moduleAt(&runBitmap), "none"));
}

TEST_F(DeviceBits, AnExplicitEntryIsTheSystemPalettesColour)
{
    setScreenDepth(8);
    std::vector<PALETTEENTRY> entries;
    for (int index = 0; index < 256; ++index)
        entries.push_back({uint8_t(index), 0, 0, PC_EXPLICIT});
    const OwnedPalette palette(CreatePalette(entries));
    SelectPalette(dc, palette.get(), true);
    // Explicit entries add no colours of their own.
    EXPECT_EQ(RealizePalette(dc), 0);
    const OwnedBrush brush(CreateSolidBrush(PALETTEINDEX(2)));
    FillRect(dc, {0, 0, 4, 4}, brush.get());
    // The system palette's third colour, green, where an ordinary entry would have been a red of
    // 2.
    EXPECT_EQ(colourAt(1, 1), RGB(0, 128, 0));
    // The entry is compared by the system colour it points to; the last one is white.
    EXPECT_EQ(GetNearestPaletteIndex(palette.get(), RGB(255, 255, 255)), 255);
}

TEST_F(DeviceBits, TheScreensSizeInMillimetresGives96PixelsToTheInch)
{
    for (const SIZE size :
         {SIZE{640, 480}, SIZE{800, 600}, SIZE{1024, 768}, SIZE{1280, 800}, SIZE{1920, 1080}}) {
        resizeScreen(size);
        for (const auto& [resolution, millimetres] : {std::pair{HORZRES, HORZSIZE}, {VERTRES, VERTSIZE}}) {
            // Pixels in a thousand millimetres, then 0.0254 of that in whole numbers: 3780 gives
            // (960120 + 500) / 10000 = 96. Division cuts off the rest, so a screen size in
            // millimetres that is a little too large would give 95.
            const int dotsPerInch =
                (MulDiv(GetDeviceCaps(dc, resolution), 1000, GetDeviceCaps(dc, millimetres)) * 254 + 500) /
                10000;
            EXPECT_EQ(dotsPerInch, 96) << size.width << " by " << size.height;
        }
    }

    // An information context answers as the screen does and draws nothing.
    const OwnedContext information(CreateIC("DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_EQ(GetDeviceCaps(information.get(), HORZRES), 1920);
    EXPECT_EQ(GetDeviceCaps(information.get(), TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetTextMetrics(information.get()).tmHeight, GetTextMetrics(dc).tmHeight);
    // The sheet's own size again, which the drawing below is checked against.
    resizeScreen({kAll.right, kAll.bottom});
    clear();
    // Reports success although nothing is painted.
    EXPECT_TRUE(PatBlt(information.get(), 0, 0, 10, 10, BLACKNESS));
    EXPECT_TRUE(IsRectEmpty(inked()));
}

} // namespace
} // namespace qv::test
