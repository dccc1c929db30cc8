/*
 * Changes samples in place through functions from byte to byte. `PointOperation` carries such a
 * function over to the pixel types, and `apply` runs it either over the instance's lines or, for a
 * palette image, over the palette's entries alone. Bilevel images stay out of that path:
 * posterizing returns early for them, and inverting flips whole bytes in `invertBits`. Both ways
 * over the lines end in `changeAndAnnounce`, which sends its message after the change.
 */
#include "imaging/tovenh/in_place.h"
#include "imaging/tovenh/samples.h"
#include "imaging/tovenh/tovenh.h"

namespace qv::enh {
namespace {

/// Takes every selected sample through a function from byte to byte.
template <class Map>
struct PointOperation {
    // Deeper samples come back with byte precision: a 12-bit 0x123 is seen as 0x12, inverts to
    // 0xED and is stored as 0xED0.
    template <class Sample>
    void operator()(std::span<Sample> line) const
    {
        for (Sample& sample : line)
            sample = sampleOf<Sample>(map(byteOf(sample)));
    }

    void operator()(std::span<Rgb> line) const
    {
        for (Rgb& pixel : line)
            pixel = channels.mix({map(pixel.red), map(pixel.green), map(pixel.blue)}, pixel);
    }

    Map map;
    Channels channels;
};

struct Posterize {
    /// The kept bits are repeated downward, which spreads the levels evenly from black to white.
    explicit Posterize(int bits)
    {
        for (int value = 0; value < 256; ++value) {
            // With 3 bits, 0xB5 keeps 0xA0, then adds 0x14 and 0x02, which makes 0xB6. The loop
            // ends once the shifted bits run out.
            for (int kept = value >> (8 - bits) << (8 - bits); kept > 0; kept >>= bits)
                levels[value] |= kept;
        }
    }

    uint8_t operator()(uint8_t value) const { return levels[value]; }

    GrayLut levels{};
};

struct Invert {
    // The complement is an `int`, and the return type cuts it to the low byte, which is 255 -
    // value.
    uint8_t operator()(uint8_t value) const { return ~value; }
};

template <class Sample, class Change>
Status changeAndAnnounce(const Instance& target, const ProgressBlock* block, Change change)
{
    // The message goes out whatever the status, since a run that stops early may have changed some
    // lines.
    const Status status = changeLines<Sample>(target, block, target.height(), change);
    target.send(IMC_DATACHANGED, 1);
    return status;
}

template <class Map>
Status apply(const Instance& target, const PointOperation<Map>& operation, const ProgressBlock* block)
{
    // A palette image keeps its indexes, so the change shows in the whole image and not just in
    // the instance's rectangle.
    if (target.type() != IMT_PALETTE)
        return withPixelType(target.type(),
                             [&]<class Pixel> { return changeAndAnnounce<Pixel>(target, block, operation); });

    auto palette = target.ask<Palette768>(IMC_GETPALETTE);
    operation(std::span<Rgb>(palette));
    target.image().setPalette(palette);
    return IMG_OK;
}

Status invertBits(const Instance& target, const ProgressBlock* block)
{
    // The masks cover the neighbours' bits in the outer bytes: a first bit of 3 gives 0xE0, and a
    // right edge at column 44 gives 0x07.
    const auto beforeFirst = static_cast<uint8_t>(0xFF00 >> target.firstBit());
    const auto behindLast = static_cast<uint8_t>(0x7F >> target.rect().right % 8);
    return changeAndAnnounce<uint8_t>(target, block, [=](std::span<uint8_t> line) {
        std::ranges::transform(line, line.begin(), Invert());
        // Flipping these bits a second time restores them. This also holds when the line is a
        // single byte and both masks fall on it.
        line.front() ^= beforeFirst;
        line.back() ^= behindLast;
    });
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

Status TOVPOSTERIZE(InstanceId instance, int16_t red, int16_t green, int16_t blue, int16_t bits,
                    const ProgressBlock* progress)
{
    const Instance target(instance);
    if (!target)
        return IMGERR_BADIMAGE;
    if (bits < 1 || bits > 7)
        return IMGERR_BADARG;
    if (target.type() == IMT_BILEVEL)
        return IMG_OK;
    return apply<Posterize>(target, {Posterize(bits), {red != 0, green != 0, blue != 0}}, progress);
}

Status TOVINVERT(InstanceId instance, int16_t red, int16_t green, int16_t blue, const ProgressBlock* progress)
{
    const Instance target(instance);
    if (!target)
        return IMGERR_BADIMAGE;
    if (target.type() == IMT_BILEVEL)
        return invertBits(target, progress);

    const Status status = apply<Invert>(target, {Invert(), {red != 0, green != 0, blue != 0}}, progress);
    // Has to follow `apply`, which is what sets the new palette.
    if (target.type() == IMT_PALETTE)
        target.send(IMC_LUTBUILD);
    return status;
}
