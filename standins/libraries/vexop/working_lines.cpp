/*
 * Presents an image's lines in the pixel type that an operation computes in and carries changed
 * pixels back into the stored type. A read hands out the image's own memory where both types agree
 * and otherwise expands the line into one shared buffer, so a store has to follow the read of its
 * line before the next read overwrites that buffer. Once the lines are frozen, reads come from the
 * copy, whatever is written to the image afterwards.
 */
#include "standins/libraries/vexop/working_lines.h"

#include "common/palettes.h"

namespace qv::op {
namespace {

// Gray 128 and above is stored as a set bit and 127 as a cleared one, so untouched values of 0 and
// 255 return to the bits they came from.
constexpr uint8_t kLeastWhite = 128;

template <class Pixel>
constexpr Pixel kWhite = 255;
template <>
constexpr uint16_t kWhite<uint16_t> = kMaxGray12;
template <>
constexpr Rgb kWhite<Rgb> = rgbOf(255);

} // namespace

PixelType workingTypeOf(const Instance& instance)
{
    if (instance.type() == IMT_PALETTE)
        return IMT_RGB;
    return instance.type() == IMT_BILEVEL ? IMT_GRAY : instance.type();
}

WorkingLines::WorkingLines(const Instance& instance, PixelType working)
    : instance_(instance),
      working_(working),
      palette_(instance.type() == IMT_PALETTE ? instance.image().palette() : kGrayPalette),
      line_(lineBytes(working, instance.width()))
{
}

bool WorkingLines::converts(PixelType type, PixelType working)
{
    const bool isIndexed = type == IMT_GRAY || type == IMT_PALETTE;
    return type == working || type == IMT_BILEVEL ||
           (isIndexed && (working == IMT_GRAY || working == IMT_RGB));
}

void WorkingLines::freeze()
{
    // Built aside because read answers from frozen_ as soon as that is not empty.
    std::vector<uint8_t> copy(line_.size() * instance_.height());
    for (int y = 0; y < instance_.height(); ++y)
        std::copy_n(read(y), line_.size(), &copy[line_.size() * y]);
    frozen_ = std::move(copy);
}

uint8_t* WorkingLines::read(int y)
{
    if (!frozen_.empty())
        return &frozen_[line_.size() * y];
    uint8_t* stored = instance_.line<uint8_t>(y).data();
    if (instance_.type() == working_)
        return stored;

    if (instance_.type() == IMT_BILEVEL)
        expandBits(stored);
    else if (working_ == IMT_RGB)
        expand<Rgb>(stored, [&](uint8_t index) { return palette_[index]; });
    else
        expand<uint8_t>(stored, [&](uint8_t index) { return grayOf(palette_[index]); });
    return line_.data();
}

void WorkingLines::store(int y, ArzRun run)
{
    if (instance_.type() == working_)
        return;
    uint8_t* stored = instance_.line<uint8_t>(y).data();
    const auto* colours = reinterpret_cast<const Rgb*>(line_.data());
    for (int x = run.first; x <= run.last; ++x) {
        // A palette index is replaced only where the colour has changed, so an untouched pixel
        // keeps its index even if the palette holds that colour twice.
        if (instance_.type() == IMT_BILEVEL)
            setBit(stored, instance_.firstBit() + x, line_[x] >= kLeastWhite);
        else if (colours[x] != palette_[stored[x]])
            stored[x] = indexOf(colours[x]);
    }
}

template <class Pixel, class PixelOf>
void WorkingLines::expand(const uint8_t* stored, PixelOf pixelOf)
{
    std::transform(stored, stored + instance_.width(), reinterpret_cast<Pixel*>(line_.data()), pixelOf);
}

void WorkingLines::expandBits(const uint8_t* stored)
{
    withPixelType(working_, [&]<class Pixel> {
        auto* pixels = reinterpret_cast<Pixel*>(line_.data());
        for (int x = 0; x < instance_.width(); ++x)
            pixels[x] = bitAt(stored, instance_.firstBit() + x) ? kWhite<Pixel> : Pixel{};
        return IMG_OK;
    });
}

uint8_t WorkingLines::indexOf(Rgb colour)
{
    // The three bytes form one key, so 1, 2, 3 gives 0x010203, and the palette is searched once
    // for each distinct colour.
    const auto [entry, isNew] = nearest_.try_emplace(colour.red << 16 | colour.green << 8 | colour.blue);
    if (isNew)
        entry->second = nearestIndex(palette_, colour);
    return entry->second;
}

} // namespace qv::op
