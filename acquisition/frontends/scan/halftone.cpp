/*
 * Averages a bilevel halftone down to gray by counting the set bits in cells of 6 x 6 pixels. Six
 * source lines are copied into a band, which is then turned into one output line, 24 pixels (3
 * bytes) giving 4 gray pixels. halftoneToGray() owns the source throughout, and the new image is
 * released to the caller only at the very end, so a cancel or a failure leaves neither.
 */
#include "acquisition/frontends/scan/halftone.h"
#include "acquisition/frontends/scan/scan_texts.h"
#include "platform/kernel/arithmetic.h"

#include <array>
#include <bit>
#include <vector>

namespace qv::scan {
namespace {

constexpr int kCell = 6;
constexpr int kScale = 7; ///< 256 / 36, the fraction dropped

// The number of set bits for each value of 6 bits, which is one line of a cell.
constexpr std::array<uint8_t, 64> kOnes = [] {
    std::array<uint8_t, 64> ones{};
    for (unsigned v = 0; v < 64; ++v)
        ones[v] = static_cast<uint8_t>(std::popcount(v));
    return ones;
}();

/// One band of 6 lines of whole groups of 3 bytes into one line of 4 pixels a group.
void convertBand(const std::vector<std::vector<uint8_t>>& band, size_t groups, uint8_t* out)
{
    for (size_t g = 0; g < groups; ++g) {
        std::array<int, 4> counts{};
        for (const std::vector<uint8_t>& line : band) {
            // Three bytes hold four cells side by side. The shifts 18, 12, 6 and 0 take them from
            // left to right, as the highest bit is the leftmost pixel.
            const uint32_t bits =
                uint32_t{line[3 * g]} << 16 | uint32_t{line[3 * g + 1]} << 8 | line[3 * g + 2];
            for (size_t f = 0; f < 4; ++f)
                counts[f] += kOnes[(bits >> (18 - 6 * f)) & 63U];
        }
        // A cell with all 36 bits set gives 7 * 36 = 252, one with 18 set gives 126.
        for (size_t f = 0; f < 4; ++f)
            out[4 * g + f] = static_cast<uint8_t>(std::min(kScale * counts[f], 255));
    }
}

ImageId convertCells(HWND owner, InstanceId source, int width, int height, int dpi, ProgressProc progressProc)
{
    if (Instance(source).type() != IMT_BILEVEL) {
        showError(owner, kOnlyBilevel);
        return ImageId{-1};
    }
    // Columns beyond the last whole 24, and lines beyond the last whole 6, are left out: a width
    // of 100 gives 4 groups and 16 pixels.
    const auto groups = static_cast<size_t>(width / 24);
    const int outWidth = static_cast<int>(4 * groups), outHeight = height / kCell;
    std::vector<std::vector<uint8_t>> band(kCell, std::vector<uint8_t>(3 * groups));
    OwnedImage gray = createImage(outWidth, outHeight, IMT_GRAY);
    if (!gray) {
        showError(owner, kNoMemoryForImage);
        return ImageId{-1};
    }
    const Image image(gray.get());
    // A sixth of the dots, rounded up: 300 becomes 50. It is then turned into dots per metre,
    // 39.37 inches each.
    const int32_t outDpi = (dpi + 5) / 6;
    image.setResolution({MulDiv(outDpi, 3937, 100), MulDiv(outDpi, 3937, 100)});
    image.setPath("");
    const OpenInstance target(gray.get(), IMA_READWRITE);
    if (!target) {
        showError(owner, kCannotCreateImage);
        return ImageId{-1};
    }
    const char* title = "Converting";
    const ProgressBlock block{progressProc, reinterpret_cast<intptr_t>(title)};
    Progress progress(progressProc ? &block : nullptr, kCell * outHeight - 1);
    for (int y = 0; y < outHeight; ++y) {
        if (progress.cancelledAt(kCell * y))
            return ImageId{-1};
        for (int j = 0; j < kCell; ++j) {
            const auto* line =
                static_cast<const uint8_t*>(IMLINEPTR(source, static_cast<int16_t>(kCell * y + j)));
            if (!line) {
                showError(owner, kCannotAccessImage);
                return ImageId{-1};
            }
            std::copy_n(line, 3 * groups, band[static_cast<size_t>(j)].begin());
        }
        auto* out = static_cast<uint8_t*>(IMLINEPTR(target.id(), static_cast<int16_t>(y)));
        if (!out) {
            showError(owner, kCannotAccessImage);
            return ImageId{-1};
        }
        convertBand(band, groups, out);
    }
    return gray.take();
}

} // namespace

ImageId halftoneToGray(HWND owner, ImageId image, int width, int height, ProgressProc progress)
{
    // Takes ownership at once, so each return below destroys the image. It is declared before the
    // open instance and therefore goes after it.
    const OwnedImage given(image);
    const Resolution resolution = Image(image).resolution();
    // Back from dots per metre, rounded: 11811 gives 300.
    const int dpi = static_cast<int>((int64_t{resolution.x} * 254 + 5000) / 10000);
    const OpenInstance source(image, IMA_READ);
    if (!source) {
        showError(owner, kCannotAccessImage);
        return ImageId{-1};
    }
    return convertCells(owner, source.id(), width, height, dpi, progress);
}

} // namespace qv::scan
