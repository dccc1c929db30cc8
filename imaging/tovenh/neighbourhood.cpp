/*
 * Sharpens, blurs or filters an instance in place with 3 x 3 kernels. The entry points check their
 * arguments and hand a Filter to filterInstance, which opens the area with a margin for
 * neighbours; filterArea then has either the gray of RGB pixels or each channel filtered. Both
 * ways run through slideWindow, whose copies of three lines keep finished results out of later
 * ones. The outermost pixels of the opened area are only read.
 */
#include "common/image.h"
#include "imaging/tovconv/tovconv.h"
#include "imaging/tovenh/kernels.h"
#include "imaging/tovenh/line_window.h"
#include "imaging/tovenh/samples.h"

namespace qv::enh {
namespace {

constexpr int kWindowSide = 3;

/// Slides the window down the area. `load(row, line)` makes a window row of `samples` samples from a stored
/// line, and `write(line, rows)` replaces the stored line in the window's middle.
template <class Sample, class Load, class Write>
Status slideWindow(const Instance& area, Progress& progress, size_t samples, Load load, Write write)
{
    LineWindow<Sample> window(kWindowSide, samples);
    for (int y = 0; y < area.height(); ++y) {
        const bool fillsWindow = y >= kWindowSide - 1;
        // Steps are counted in rows of the image: with the area's top at 20, y = 2 reports 21, the
        // row of the middle line.
        if (fillsWindow && progress.cancelledAt(area.rect().top + y - 1))
            return IMGERR_CANCELLED;

        const std::span entering = area.line<Sample>(y);
        if (entering.empty())
            return IMGERR_NOACCESS;
        // Line y is copied before line y - 1 is written, so every line enters the window
        // unfiltered.
        load(window.advance(), entering);
        if (!fillsWindow)
            continue;

        const std::span middle = area.line<Sample>(y - 1);
        if (middle.empty())
            return IMGERR_NOACCESS;
        write(middle, Rows<Sample>{window.rows()[0], window.rows()[1], window.rows()[2]});
    }
    return IMG_OK;
}

template <class Sample>
Status filterChannels(const Instance& area, const Filter& filter, Progress& progress)
{
    const size_t channels = lineBytes(area.type(), 1) / sizeof(Sample);
    return slideWindow<Sample>(
        area, progress, area.width() * channels,
        [](Sample* row, std::span<Sample> line) { std::copy_n(line.data(), line.size(), row); },
        [&](std::span<Sample> line, Rows<Sample> rows) {
            // Neighbours of the same channel lie one pixel apart, which is 3 samples in RGB. A
            // line of 10 RGB pixels has 30 samples, of which 3 to 26 are replaced.
            rows.step = channels;
            filterLine(filter, line.subspan(channels, line.size() - 2 * channels), rows);
        });
}

/// Scales the channels alike, as the pixel's gray goes from `before` to `after`.
Rgb recoloured(Rgb pixel, uint8_t before, uint8_t after)
{
    // Black has no proportions to scale and would mean dividing by 0, so it becomes plain gray.
    if (before == 0)
        return rgbOf(after);
    // As the gray goes from 100 to 150, a channel of 80 becomes 120, and one of 200 would become
    // 300 and stops at 255. The products reach 65025 at most, well within the range where Divider
    // is exact.
    const auto scaled = [after, divide = Divider(before)](uint8_t channel) {
        return static_cast<uint8_t>(std::min(255, divide(channel * after)));
    };
    return {scaled(pixel.red), scaled(pixel.green), scaled(pixel.blue)};
}

// The window holds one gray byte per pixel while the stored lines stay RGB, so the kernel runs
// once per pixel and its result is carried over to the three channels.
Status filterIntensity(const Instance& area, const Filter& filter, Progress& progress)
{
    std::vector<uint8_t> filtered(area.width() - 2);
    return slideWindow<uint8_t>(
        area, progress, area.width(),
        [&](uint8_t* row, std::span<uint8_t> line) {
            TOVCHUNKSTOGRAY(row, reinterpret_cast<const Rgb*>(line.data()), area.width());
        },
        [&](std::span<uint8_t> line, const Rows<uint8_t>& rows) {
            filterLine<uint8_t>(filter, filtered, rows);
            auto* pixels = reinterpret_cast<Rgb*>(line.data());
            // The first and last pixels have no result, hence filtered[x - 1] belongs to pixel x.
            for (size_t x = 1; x <= filtered.size(); ++x)
                pixels[x] = recoloured(pixels[x], rows.own[x], filtered[x - 1]);
        });
}

Status filterArea(const Instance& area, const Filter& filter, const ProgressBlock* block)
{
    Progress progress(block, area.rect().bottom, CancelOn::One, area.rect().top);
    if (area.type() == IMT_RGB && filter.keepsHue())
        return filterIntensity(area, filter, progress);
    return withPixelType(
        area.type(), [&]<class Pixel> { return filterChannels<SampleType<Pixel>>(area, filter, progress); });
}

Status filterInstance(const Instance& target, const Filter& filter, const ProgressBlock* block)
{
    const RECT& rect = target.rect();
    const RECT grown = makeRect(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
    // The margin lets the target's own border pixels be filtered with their real neighbours:
    // columns 10 to 19 open 9 to 20, and 10 to 19 are written. At the image's edge the overlap
    // cuts the margin off, and the pixels there stay unchanged.
    const OpenInstance area(target.image().id(), IMA_READWRITE,
                            inclusiveOverlap(grown, target.image().rect()).value_or(rect));
    if (!area)
        return IMGERR_NOACCESS;
    // The size is tested with the margin, so even a single pixel inside the image can be filtered.
    if (area.width() < kWindowSide || area.height() < kWindowSide)
        return IMGERR_TOOSMALL;
    return guarded([&] { return filterArea(area, filter, block); });
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

// The strength lowers the centre's weight from 19: a strength of 3 weighs the centre 16 and each
// neighbour -1, and divides by 8.
Status TOVSHARPEN(InstanceId instance, int16_t strength, const ProgressBlock* progress)
{
    const Instance target(instance);
    if (const Status status = checkContinuousTone(target))
        return status;
    return filterInstance(target, {ENHF_SHARPEN, strength}, progress);
}

// The strength lowers the centre's weight from 10: a strength of 4 weighs the centre 6 and each
// neighbour 1, and divides by 14.
Status TOVBLUR(InstanceId instance, int16_t strength, const ProgressBlock* progress)
{
    const Instance target(instance);
    if (const Status status = checkContinuousTone(target))
        return status;
    return filterInstance(target, {ENHF_BLUR, strength}, progress);
}

Status TOVFILTER(InstanceId instance, int16_t type, const ProgressBlock* progress)
{
    const Instance target(instance);
    if (const Status status = checkContinuousTone(target))
        return status;
    // The kernel's weights are looked up by type with no test for a miss, so other values must
    // stop here.
    if (type < ENHF_LAPLACIAN || type > ENHF_LINES)
        return IMGERR_BADARG;
    return filterInstance(target, {static_cast<FilterType>(type)}, progress);
}
