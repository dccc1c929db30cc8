/*
 * Fills a context's information block from the attributes stored in it and the bed extent that
 * they select. `computeInfo` looks up the extent, lets a custom page rewrite the window, scales a
 * copy of the attributes to pixels and stores the window. The pixel format needs that window's
 * size, and the inch and millimetre fields are converted from the finished pixel fields, so they
 * come last. Values that could outgrow 16 bits are clamped, not wrapped.
 */
#include "acquisition/scanners/framework/driver.h"

#include <algorithm>

namespace qv::scanners {
namespace {

int16_t word(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, -32768, 32767));
}

/// The window's first and last pixel (or line) from the attributes of its ends, each end on its own.
std::pair<int, int> span(int16_t first, int16_t last, int extent)
{
    return {first == SCAN_UNSET ? 0 : first, last == SCAN_UNSET ? extent - 1 : last};
}

// Page sizes are in hundredths of an inch, a negative one meaning the whole bed: 2550 pixels at
// 300 dpi give 850, and the last pixel becomes 850 * 300 / 100 - 1 = 2549.
void customPage(ScanInfoBlock& block, const Extent& extent)
{
    if (block.pageWidth < 0)
        block.pageWidth = word(int64_t{100} * extent.width / extent.horizontalDpi);
    if (block.pageHeight < 0)
        block.pageHeight = word(int64_t{100} * extent.height / extent.verticalDpi);
    block.attributes[SCANATTR_TOP] = 0;
    block.attributes[SCANATTR_LEFT] = 0;
    block.attributes[SCANATTR_BOTTOM] = word(int64_t{block.pageHeight} * extent.verticalDpi / 100 - 1);
    block.attributes[SCANATTR_RIGHT] = word(int64_t{block.pageWidth} * extent.horizontalDpi / 100 - 1);
}

void pixelFormat(ScanInfoBlock& block, const Attributes& attributes, int width, int height,
                 std::span<const uint8_t, 3> planeCodes)
{
    const int16_t type = attributes[SCANATTR_SCANTYPE];
    // An unset type counts as grey, like type 1. For the others, bit value 4 selects three passes
    // and is tested before bit value 2, which selects planes.
    const bool colour = type != 1 && type != SCAN_UNSET;
    const bool threePass = colour && (type & 4) != 0;
    const bool oneBit = attributes[SCANATTR_DEPTH] == 1;
    if (!colour)
        block.kind = oneBit ? SCANKIND_BILEVEL : SCANKIND_GRAY;
    else if (threePass)
        block.kind = oneBit ? SCANKIND_RGB1_3PASS : SCANKIND_RGB3PASS;
    else
        block.kind = oneBit ? SCANKIND_RGB1 : SCANKIND_RGB;
    block.bitsPerSample = oneBit ? 1 : 8;
    block.bitsPerPixel = static_cast<int16_t>(colour ? block.bitsPerSample * 3 : block.bitsPerSample);

    // A 1-bit channel is padded to whole bytes, so 100 pixels take 13. A window whose ends are
    // crossed gives 0 here, not a negative length.
    const int channel = std::max(oneBit ? (width + 7) / 8 : width, 0);
    std::fill(std::begin(block.planeCodes), std::end(block.planeCodes), uint8_t{0});
    if (threePass) {
        block.layout = SCANLAYOUT_PASSES;
        // Each pass brings the whole window again, so the lines count three times while a line
        // holds a single channel.
        block.lines = word(int64_t{height} * 3);
        block.passes = 3;
        std::copy(planeCodes.begin(), planeCodes.end(), block.planeCodes);
        block.bytesPerLine = word(channel);
        return;
    }
    block.layout = colour && (type & 2) ? SCANLAYOUT_PLANES : SCANLAYOUT_ONE;
    block.lines = word(height);
    block.passes = 1;
    // Type 2 counts its three channels in one line: 100 pixels at 1 bit make 3 * 13 = 39 bytes.
    block.bytesPerLine = word(int64_t{channel} * (type == 2 ? 3 : 1));
}

void sizes(ScanInfoBlock& block, const Extent& extent)
{
    const int64_t h = extent.horizontalDpi, v = extent.verticalDpi;
    // Lengths are cut off, positions are rounded: 200 pixels at 300 dpi are 66 hundredths of an
    // inch as a length, but (666 + 5) / 10 = 67 as a position.
    const auto inch = [](int64_t pixels, int64_t dpi) { return word(pixels * 100 / dpi); };
    const auto inchAt = [](int64_t pixels, int64_t dpi) { return word((pixels * 1000 / dpi + 5) / 10); };
    const auto mm = [](int64_t pixels, int64_t dpi) { return word(pixels * 254 / dpi); };
    const auto mmAt = [](int64_t pixels, int64_t dpi) { return word((pixels * 2540 / dpi + 5) / 10); };
    block.bedWidthInch = inch(block.bedWidth, h);
    block.bedHeightInch = inch(block.bedHeight, v);
    block.topInch = inchAt(block.firstLine, v);
    block.leftInch = inchAt(block.firstPixel, h);
    block.widthInch = inch(block.width, h);
    block.heightInch = inch(block.height, v);
    block.bedWidthMm = mm(block.bedWidth, h);
    block.bedHeightMm = mm(block.bedHeight, v);
    block.topMm = mmAt(block.firstLine, v);
    block.leftMm = mmAt(block.firstPixel, h);
    block.widthMm = mm(block.width, h);
    block.heightMm = mm(block.height, v);
}

} // namespace

int16_t computeInfo(const Engine& engine, ScanInfoBlock& block)
{
    Attributes attributes;
    std::copy(std::begin(block.attributes), std::end(block.attributes), attributes.begin());
    const std::optional<Extent> extent = engine.extentFor(attributes);
    // Both resolutions are divisors further down, so zero or less ends here, with the block
    // untouched.
    if (!extent || extent->horizontalDpi <= 0 || extent->verticalDpi <= 0)
        return SCANERR_RESOLUTION;
    if (engine.description().caps.pageKind == SCAN_PAGEKIND_CUSTOM) {
        customPage(block, *extent);
        std::copy(std::begin(block.attributes), std::end(block.attributes), attributes.begin());
    }
    // Only the local copy is scaled; the block keeps its attributes in their own unit.
    scaleWindow(attributes, *extent);
    const auto [top, bottom] = span(attributes[SCANATTR_TOP], attributes[SCANATTR_BOTTOM], extent->height);
    const auto [left, right] = span(attributes[SCANATTR_LEFT], attributes[SCANATTR_RIGHT], extent->width);
    block.bedWidth = extent->width;
    block.bedHeight = extent->height;
    block.firstLine = word(top);
    block.firstPixel = word(left);
    block.height = word(int64_t{bottom} - top + 1);
    block.width = word(int64_t{right} - left + 1);
    block.dpi = extent->horizontalDpi;
    pixelFormat(block, attributes, block.width, block.height, engine.description().planeCodes);
    sizes(block, *extent);
    return SCAN_OK;
}

} // namespace qv::scanners
