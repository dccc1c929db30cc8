/*
 * Reduces an image to a palette image with a limited number of colours in a chosen range of slots.
 * A bilevel source just becomes black and white indices. For other types, Reduction builds
 * histograms, counts the pixels per cell, picks cells by median cut, spreads their colours and
 * finally writes the indices. Progress runs through all of this as one series of steps, and
 * cancelling or a line that can't be accessed ends the work with a status.
 */
#include "common/line_pairs.h"
#include "imaging/tovconv/colour_cube.h"
#include "imaging/tovconv/new_image.h"
#include "imaging/tovconv/source_format.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::conv {
namespace {

constexpr int kFewestColours = 4;
constexpr int kSlots = 256;
constexpr Rgb kWhite = rgbOf(255);

Palette768 paletteOf(std::span<const Rgb> colours, int firstSlot, int count)
{
    Palette768 palette{};
    std::ranges::copy(colours, palette.begin() + firstSlot);
    // A spare slot gets white: the one after the range, or the one before it if the range ends at
    // 256. Slots 10 to 255 put white in slot 9. With fewer than 256 colours one of the two exists.
    // The other unused slots stay black.
    if (count < kSlots)
        palette[firstSlot + count < kSlots ? firstSlot + count : firstSlot - 1] = kWhite;
    return palette;
}

/// Three passes over the source: to fit the cube to it, to fill the cube, and to map its pixels.
class Reduction {
public:
    // The initialisers build on each other in the order of the members: lastStep() needs source_,
    // and progress_ needs stepsPerReport_. With 20,000 lines there are 60,576 steps, so two steps
    // make one report and the last report is 30,288.
    Reduction(const Instance& source, const ProgressBlock* block)
        : source_(source),
          format_(source),
          widened_(source.width()),
          stepsPerReport_(lastStep() / (INT16_MAX + 1) + 1),
          progress_(block, lastStep() / stepsPerReport_)
    {
    }

    Status reduceInto(const Instance& target, int firstSlot, int count)
    {
        std::array<Histogram256, 3> histograms{};
        if (const Status status = countChannels(histograms))
            return status;

        const CubeScale scale(histograms);
        CellCounts counts(kCubeCells);
        if (const Status status = countCells(scale, counts))
            return status;

        CellColours cells(scale, counts, medianCut(counts, count));
        if (const Status status = spread(cells))
            return status;

        target.image().setPalette(paletteOf(cells.colours(), firstSlot, count));
        // The steps go on where spreading ends: lines take 0 to 2 * height in the first two
        // passes, the waves the next 576.
        return eachLine(2 * source_.height() + kSpreadingSteps, [&](int y, std::span<const Rgb> pixels) {
            const std::span indices = target.line<uint8_t>(y);
            if (indices.empty())
                return IMGERR_NOACCESS;
            // This pass reads the same pixels as countCells(), so each cell it meets is occupied
            // and has a colour after spread(). The sum fits a byte because the range of slots ends
            // at 256 at the latest.
            std::ranges::transform(pixels, indices.begin(),
                                   [&](Rgb pixel) { return firstSlot + cells.indexOf(scale.cellOf(pixel)); });
            return IMG_OK;
        });
    }

private:
    static constexpr int kStepsPerWave = 24;
    static constexpr int kSpreadingSteps = CellColours::kMaxWaves * kStepsPerWave;

    Status countChannels(std::array<Histogram256, 3>& histograms)
    {
        return eachLine(0, [&](int, std::span<const Rgb> pixels) {
            for (const Rgb pixel : pixels) {
                ++histograms[0][pixel.red];
                ++histograms[1][pixel.green];
                ++histograms[2][pixel.blue];
            }
            return IMG_OK;
        });
    }

    Status countCells(const CubeScale& scale, CellCounts& counts)
    {
        return eachLine(source_.height(), [&](int, std::span<const Rgb> pixels) {
            for (const Rgb pixel : pixels) {
                uint16_t& count = counts[scale.cellOf(pixel)];
                // The count stops at 65,535. Wrapping to 0 would make a full cell look empty, and
                // it might then be left without a colour.
                count += count < UINT16_MAX ? 1 : 0;
            }
            return IMG_OK;
        });
    }

    Status spread(CellColours& cells)
    {
        constexpr int kWavesOnceCovered = 8;
        int coveredWaves = 0;
        for (int wave = 0; wave < CellColours::kMaxWaves && coveredWaves < kWavesOnceCovered; ++wave) {
            if (cancelledAt(2 * source_.height() + wave * kStepsPerWave))
                return IMGERR_CANCELLED;
            cells.spread();
            // Once covered, the cells stay covered, so this counts the covering wave and those
            // after it. If the third wave covers all pixels, the tenth is the last.
            coveredWaves += cells.coverAllPixels() ? 1 : 0;
        }
        cells.coverTheRest();
        return IMG_OK;
    }

    // Stops at the first status that isn't IMG_OK, whether from cancelling, reading or the
    // visitor. Cancelling is asked about before the line is read.
    template <class Visit>
    Status eachLine(int firstStep, Visit visit)
    {
        for (int y = 0; y < source_.height(); ++y) {
            if (cancelledAt(firstStep + y))
                return IMGERR_CANCELLED;
            const std::span pixels = coloursOfLine(y);
            if (const Status status = pixels.empty() ? IMGERR_NOACCESS : visit(y, pixels))
                return status;
        }
        return IMG_OK;
    }

    std::span<const Rgb> coloursOfLine(int y)
    {
        if (source_.type() == IMT_GRAY12 || source_.type() == IMT_FLOAT) {
            // The gray bytes go to the front of widened_ and are then expanded to colours in the
            // same buffer. The returned span is valid only until the next line is read. An empty
            // span means that the line could not be read.
            auto* grays = reinterpret_cast<uint8_t*>(widened_.data());
            if (IMGETLINE(source_.id(), y, grays, IML_BYTES) != IMG_OK)
                return {};
            TOVGRAYTOCHUNKS(widened_.data(), grays, widened_.size());
            return widened_;
        }
        const std::span line = source_.line<uint8_t>(y);
        return line.empty() ? std::span<const Rgb>() : format_.asRgb(line.data());
    }

    int lastStep() const { return 3 * source_.height() + kSpreadingSteps; }
    bool cancelledAt(int step) { return progress_.cancelledAt(step / stepsPerReport_); }

    const Instance& source_;
    SourceFormat format_;
    std::vector<Rgb> widened_;
    /// More than 1 only for an image so tall that its steps would not fit a report's 16 bits.
    int stepsPerReport_;
    Progress progress_;
};

// Needs no cube, as two colours suffice. The caller's slots, count and progress play no part, and
// the indices are always 0 and 1.
ImageId reduceBilevel(const Instance& source)
{
    return deriveImage(source, IMT_PALETTE, {Rgb{}, kWhite}, [&](const Instance& target) {
        return eachLinePair(target, source, source.height(), nullptr, [&](uint8_t* dst, const uint8_t* src) {
            // An instance may begin inside a byte, so pixels count from its first bit.
            for (int x = 0; x < source.width(); ++x)
                dst[x] = bitAt(src, source.firstBit() + x) ? 1 : 0;
        });
    });
}

} // namespace
} // namespace qv::conv

using namespace qv;
using namespace qv::conv;

ImageId TOVCOLORREDUCE(InstanceId instance, int16_t firstSlot, int16_t count, const ProgressBlock* progress)
{
    const Instance source(instance);
    if (!source)
        return {IMGERR_BADIMAGE};
    // Both arguments are 16 bits wide but are added as int, so large values can't overflow past
    // this check.
    if (count < kFewestColours || firstSlot < 0 || firstSlot + count > kSlots)
        return {IMGERR_BADARG};
    if (source.type() == IMT_BILEVEL)
        return reduceBilevel(source);
    // The gray palette is only a start; reduceInto() replaces it before it writes any index.
    return deriveImage(source, IMT_PALETTE, kGrayPalette, [&](const Instance& target) {
        return Reduction(source, progress).reduceInto(target, firstSlot, count);
    });
}
