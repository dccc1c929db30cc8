/*
 * Counts the pixels of a view line by line into 256 gray levels, bringing types other than RGB to
 * one byte per pixel through `readAsBytes`.
 */
#include "standins/libraries/tovimmgr/histogram.h"

#include "standins/libraries/tovimmgr/lines.h"

#include <span>

namespace qv::immgr {

Histogram256 histogramOf(const View& view)
{
    Histogram256 counts{};
    std::array<uint8_t, kMaxImageSide> bytes;
    for (int y = 0; y < view.height(); ++y) {
        if (view.image.type == IMT_RGB) {
            for (const Rgb pixel : std::span(reinterpret_cast<const Rgb*>(view.line(y)), view.width()))
                ++counts[grayOf(pixel)];
            continue;
        }
        readAsBytes(view, y, bytes.data());
        for (const uint8_t value : std::span(bytes).first(view.width()))
            ++counts[value];
    }
    // For a palette image the counts so far are by index, not by gray.
    if (view.image.type != IMT_PALETTE)
        return counts;

    Histogram256 byGray{};
    // Entries with the same gray add up: if indices 3 and 7 both have gray 76, level 76 gets the
    // sum of their counts.
    for (size_t index = 0; index < counts.size(); ++index)
        byGray[grayOf(view.image.palette[index])] += counts[index];
    return byGray;
}

} // namespace qv::immgr
