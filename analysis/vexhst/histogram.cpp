/*
 * Counts the pixels in an instance's area into bins that are cleared first. countPixels picks a
 * counter by pixel type: bytes, colours and 12-bit words are counted level by level in local
 * tables, which addLevels then maps to the caller's bins, while bits and floats go straight into
 * the bins. The calibrated histogram lets the plain one fill a buffer and multiplies the counts by
 * the area of a pixel. The cube is counted separately, with the three channels of a pixel together
 * choosing one cell.
 */
#include "analysis/vexarz/area.h"
#include "analysis/vexcal/vexcal.h"
#include "analysis/vexhst/colours.h"
#include "common/image_memory.h"
#include "common/vexop.h"

#include <limits>

namespace qv::hst {
namespace {

using Bins = std::span<int32_t>;

/// Calls `count(pixels)` for each run of the instance's area.
template <class Pixel, class Count>
void forEachRun(const Instance& source, Count count)
{
    LineRuns runs(source);
    for (int y = 0; y < source.height(); ++y) {
        const std::span line = source.line<const Pixel>(y);
        for (const ArzRun run : runs.of(y))
            count(pixelsIn(line, run));
    }
}

/// The nearest of `count` bins that span the levels 0 to `top`.
size_t nearestBin(size_t level, size_t top, size_t count)
{
    // Adding half of top before dividing rounds to the nearest bin. With top 255 and 16 bins,
    // level 8 gives (120 + 128) / 255 = 0 and level 9 gives (135 + 128) / 255 = 1. Level 0 lands
    // in the first bin and top in the last; top must not be 0.
    return ((count - 1) * level + (top + 1) / 2) / top;
}

/// Adds a count of each level to the bins.
void addLevels(std::span<const uint32_t> levels, Bins bins)
{
    for (size_t level = 0; level < levels.size(); ++level) {
        // With at least as many bins as levels, a level keeps its own number and the bins beyond
        // the last level stay 0: 256 levels in 5000 bins fill only the first 256.
        const size_t bin =
            bins.size() >= levels.size() ? level : nearestBin(level, levels.size() - 1, bins.size());
        // Several levels can share a bin, so this must add; it relies on countPixels having
        // cleared the bins.
        bins[bin] += static_cast<int32_t>(levels[level]);
    }
}

void countBits(const Instance& source, Bins bins)
{
    // Set pixels belong in bin 1, so a single bin could not hold them and stays 0 altogether.
    if (bins.size() < 2)
        return;
    LineRuns runs(source);
    for (int y = 0; y < source.height(); ++y) {
        const uint8_t* line = source.line<uint8_t>(y).data();
        for (const ArzRun run : runs.of(y)) {
            // A run includes its last pixel. The first bit is added because an instance may begin
            // inside a byte of the packed line.
            for (int x = run.first; line && x <= run.last; ++x)
                ++bins[bitAt(line, source.firstBit() + x)];
        }
    }
}

/// Counts levels in several tables, so that equal neighbours need not wait for each other: four where a
/// run's first pixels repeat their neighbours, two elsewhere, since more tables slow the counting of noise.
/// Narrow counters count faster than wide ones, and are emptied into wide totals before any can overflow.
class ByteCounter {
public:
    void count(std::span<const uint8_t> pixels)
    {
        const bool smooth = isSmooth(pixels.first(std::min(pixels.size(), kSample)));
        while (!pixels.empty()) {
            // At most room_ pixels are counted before the next emptying, so no 16-bit counter can
            // wrap even if all of them hit the same one. After 65000 pixels, a run of 700 is split
            // into 535, an emptying, and 165.
            const size_t size = std::min(pixels.size(), room_);
            if (smooth)
                countSome<kMostTables>(pixels.first(size));
            else
                countSome<2>(pixels.first(size));
            pixels = pixels.subspan(size);
            room_ -= size;
            if (room_ == 0)
                empty();
        }
    }

    // Collects what the narrow counters still hold; without that, a picture of fewer than 65535
    // pixels would come out as all zeros.
    const Histogram256& totals()
    {
        empty();
        return totals_;
    }

private:
    static constexpr size_t kLevels = 256;
    static constexpr size_t kMostTables = 4;
    static constexpr size_t kUnrolled = 16;
    static constexpr size_t kSample = 64;

    /// In noise a pixel equals its neighbour once in 256 times.
    static bool isSmooth(std::span<const uint8_t> sample)
    {
        size_t repeats = 0;
        for (size_t i = 1; i < sample.size(); ++i)
            repeats += sample[i] == sample[i - 1];
        // The limit is 8 repeats whatever the sample's size, so a run of fewer than 10 pixels,
        // with at most 8 pairs of neighbours, never counts as smooth.
        return repeats > kSample / 8;
    }

    template <size_t tables>
    void countSome(std::span<const uint8_t> pixels)
    {
        // The block size is a multiple of 2 and of 4, so the tables keep taking turns from one
        // block to the next.
        for (; pixels.size() >= kUnrolled; pixels = pixels.subspan(kUnrolled)) {
            for (size_t i = 0; i < kUnrolled; ++i)
                ++counts_[i % tables][pixels[i]];
        }
        // Up to 15 pixels are left over. They may go to any table, as empty() adds all of them up.
        for (const uint8_t level : pixels)
            ++counts_[0][level];
    }

    void empty()
    {
        for (std::array<uint16_t, kLevels>& counts : counts_) {
            std::ranges::transform(totals_, counts, totals_.begin(), std::plus());
            counts.fill(0);
        }
        // The room may be restored only because the counters above are back at 0.
        room_ = UINT16_MAX;
    }

    std::array<std::array<uint16_t, kLevels>, kMostTables> counts_{};
    Histogram256 totals_{};
    // The pixels that may still be counted before an emptying; no narrow counter exceeds
    // UINT16_MAX - room_.
    size_t room_ = UINT16_MAX;
};

void countBytes(const Instance& source, Bins bins)
{
    ByteCounter counter;
    forEachRun<uint8_t>(source, [&](std::span<const uint8_t> pixels) { counter.count(pixels); });
    addLevels(counter.totals(), bins);
}

void countColours(const Instance& source, Bins bins, ColorModel model, std::span<Rgb> buffer)
{
    std::array<Histogram256, kChannels> channels{};
    forEachRun<Rgb>(source, [&](std::span<const Rgb> pixels) {
        // The run points into the image, so conversion works on a copy. The buffer must hold the
        // longest run, hence the width given by countPixels. Afterwards red, green and blue stand
        // for the three channels of the model.
        if (model != CM_RGB) {
            std::ranges::copy(pixels, buffer.begin());
            OPCONVERTPIXELS(buffer.data(), model, buffer.data(), CM_RGB,
                            static_cast<uint16_t>(pixels.size()));
            pixels = buffer.first(pixels.size());
        }
        for (const Rgb pixel : pixels) {
            ++channels[0][pixel.red];
            ++channels[1][pixel.green];
            ++channels[2][pixel.blue];
        }
    });
    // The bins lie channel after channel: with 12 bins in all, the second channel has bins 4 to 7.
    const size_t count = bins.size() / kChannels;
    for (size_t channel = 0; channel < kChannels; ++channel)
        addLevels(channels[channel], bins.subspan(channel * count, count));
}

void countWords(const Instance& source, Bins bins)
{
    std::array<uint32_t, kMaxGray12 + 1> levels{};
    forEachRun<uint16_t>(source, [&](std::span<const uint16_t> pixels) {
        // The mask drops the bits above the 12-bit level and so keeps the index inside the table:
        // 0xF001 counts as level 1.
        for (const uint16_t word : pixels)
            ++levels[word & kMaxGray12];
    });
    addLevels(levels, bins);
}

void countFloats(const Instance& source, Bins bins)
{
    const FloatRange range = source.image().range();
    // The range is cut into one step fewer than there are bins, which leaves the last bin to the
    // maximum and anything above it. From 0 to 0.7 in 3 bins the width is 0.35, so 0.69 goes to
    // bin 1. An empty range or a single bin sends every value to bin 0, and the width of 1 avoids
    // a division by zero.
    const int last = range.maximum == range.minimum ? 0 : static_cast<int>(bins.size()) - 1;
    const double width = last == 0 ? 1 : (range.maximum - range.minimum) / last;
    // Rounding in the width, or of the maximum to a float, can leave the maximum just short of its bin.
    const auto maximum = static_cast<float>(range.maximum);
    forEachRun<float>(source, [&](std::span<const float> pixels) {
        for (const float value : pixels)
            ++bins[value == maximum ? last
                                    : std::clamp(truncateToInt((value - range.minimum) / width), 0, last)];
    });
}

void countPixels(const Instance& source, Bins bins, ColorModel model)
{
    // Allocated before the bins are cleared, so that running out of memory leaves them as they
    // were. Only a colour conversion needs the space.
    ImageVector<Rgb> buffer(source.type() == IMT_RGB && model != CM_RGB ? source.width() : 0);
    std::ranges::fill(bins, 0);
    if (source.type() == IMT_BILEVEL)
        countBits(source, bins);
    else if (source.type() == IMT_RGB)
        countColours(source, bins, model, buffer);
    else if (source.type() == IMT_GRAY12)
        countWords(source, bins);
    else if (source.type() == IMT_FLOAT)
        countFloats(source, bins);
    else
        countBytes(source, bins);
}

template <class Cell>
void countInCube(const Instance& source, void* cube, size_t side)
{
    // Works out the bin for each of the 256 levels once, which spares three divisions per pixel.
    std::array<size_t, kIdentityLut.size()> step{};
    std::ranges::transform(kIdentityLut, step.begin(),
                           [side](uint8_t level) { return nearestBin(level, UINT8_MAX, side); });
    forEachRun<Rgb>(source, [&](std::span<const Rgb> pixels) {
        for (const Rgb pixel : pixels) {
            Cell& cell = static_cast<Cell*>(
                cube)[(step[pixel.red] * side + step[pixel.green]) * side + step[pixel.blue]];
            // Adds 0 to a full cell, so a `uint8_t` cell stops at 255 instead of wrapping to 0.
            cell += cell != std::numeric_limits<Cell>::max();
        }
    });
}

} // namespace
} // namespace qv::hst

using namespace qv;
using namespace qv::hst;

Status HSTHISTOGRAM(InstanceId instance, int32_t* bins, uint16_t count, int16_t rgbMode)
{
    const Instance source(instance);
    if (!source)
        return IMGERR_BADIMAGE;
    if (!bins || count == 0)
        return IMGERR_BADARG;
    return guarded([&] {
        // The count is per channel, so an RGB instance needs room for three times as many bins.
        countPixels(source, {bins, count * channelsOf(source.type())}, modelOf(rgbMode));
        return IMG_OK;
    });
}

Status HSTCALHISTOGRAM(InstanceId instance, double* bins, uint16_t count, int16_t rgbMode)
{
    return guarded([&] {
        ImageVector<int32_t> counts(count * channelsOf(Instance(instance).type()));
        double pixelArea = 1;
        Status status = bins ? HSTHISTOGRAM(instance, counts.data(), count, rgbMode) : IMGERR_BADARG;
        // Without a spatial calibration the pixel area stays 1 and the results equal the plain
        // counts.
        if (SpatialCal* cal = SCALGETHANDLEINST(instance); cal && status == IMG_OK)
            status = SCALCONTROL(cal, SCALC_GETPIXELAREA, 0, 0, &pixelArea);
        // The caller's bins are first written here, after everything that can fail, so an error
        // leaves them untouched.
        if (status == IMG_OK)
            std::ranges::transform(counts, bins, [pixelArea](int32_t pixels) { return pixels * pixelArea; });
        return status;
    });
}

Status HSTCUBEHISTOGRAM(InstanceId instance, void* cube, uint16_t side, uint16_t cellSize)
{
    const Instance source(instance);
    if (source.type() != IMT_RGB || !cube || side == 0)
        return IMGERR_BADARG;

    // The cells are only ever incremented, so they must start from 0. The caller provides side *
    // side * side cells.
    std::fill_n(static_cast<uint8_t*>(cube), size_t{side} * side * side * cellSize, 0);
    if (cellSize == sizeof(uint8_t))
        countInCube<uint8_t>(source, cube, side);
    else if (cellSize == sizeof(uint16_t))
        countInCube<uint16_t>(source, cube, side);
    else if (cellSize == sizeof(uint32_t))
        countInCube<uint32_t>(source, cube, side);
    return IMG_OK;
}

QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    return 1;
}
