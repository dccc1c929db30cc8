/*
 * Turns stored lines of one source into gray, RGB, 12-bit gray or float pixels by choosing the
 * line converter that fits the source's type. The constructor fetches what the later calls need,
 * such as the float range or the palette, so that a line costs no further queries. Where no direct
 * converter is used, the line is first laid down as 8-bit gray at the start of the destination and
 * then widened there.
 */
#include "imaging/tovconv/source_format.h"

#include "imaging/tovconv/tovconv.h"

namespace qv::conv {
namespace {

template <class Pixel>
const Pixel* as(const uint8_t* line)
{
    return reinterpret_cast<const Pixel*>(line);
}

/// Where a line is laid down as gray before it is widened in place.
uint8_t* bytesOf(void* line)
{
    return static_cast<uint8_t*>(line);
}

} // namespace

// The buffer takes its size from width_, so width_ must stay declared before colours_.
SourceFormat::SourceFormat(const Instance& source)
    : type_(source.type()), width_(source.width()), firstBit_(source.firstBit()), colours_(width_)
{
    if (type_ == IMT_FLOAT)
        range_ = source.ask<FloatRange>(IMC_GETRANGE);
    if (type_ == IMT_PALETTE) {
        palette_ = source.ask<Palette768>(IMC_GETPALETTE);
        // Working out the grays once leaves toGray a single table lookup per pixel.
        std::ranges::transform(palette_, paletteGrays_.begin(), grayOf);
    }
}

void SourceFormat::toGray(uint8_t* dst, const uint8_t* src) const
{
    switch (type_) {
    case IMT_BILEVEL:
        return TOVUNPACKBITS(dst, src, width_, firstBit_);
    case IMT_PALETTE:
        return TOVAPPLYLUTGRAY(dst, src, paletteGrays_.data(), width_);
    case IMT_RGB:
        return TOVCHUNKSTOGRAY(dst, as<Rgb>(src), width_);
    case IMT_GRAY12:
        return TOVGRAY12TOGRAY(dst, as<uint16_t>(src), width_);
    case IMT_FLOAT:
        return TOVFLOATTOGRAY(dst, as<float>(src), width_, &range_);
    case IMT_GRAY:
        std::copy_n(src, width_, dst);
    }
}

void SourceFormat::toRgb(Rgb* dst, const uint8_t* src) const
{
    switch (type_) {
    case IMT_BILEVEL:
        // The grays fill the first third of dst and are then widened over themselves, which works
        // because convertLine starts at the end. With a width of 4, bytes 0 to 3 grow into bytes 0
        // to 11.
        toGray(bytesOf(dst), src);
        return TOVGRAYTOCHUNKS(dst, bytesOf(dst), width_);
    case IMT_GRAY:
        return TOVGRAYTOCHUNKS(dst, src, width_);
    case IMT_PALETTE:
        return TOVPALETTETOCHUNKS(dst, src, &palette_, width_);
    case IMT_GRAY12:
        return TOVGRAY12TOCHUNKS(dst, as<uint16_t>(src), width_);
    case IMT_FLOAT:
        return TOVFLOATTOCHUNKS(dst, as<float>(src), width_, &range_);
    case IMT_RGB:
        std::copy_n(as<Rgb>(src), width_, dst);
    }
}

void SourceFormat::toGray12(uint16_t* dst, const uint8_t* src) const
{
    switch (type_) {
    case IMT_GRAY:
        return TOVGRAYTOGRAY12(dst, src, width_);
    case IMT_RGB:
        return TOVCHUNKSTOGRAY12(dst, as<Rgb>(src), width_);
    case IMT_FLOAT:
        return TOVFLOATTOGRAY12(dst, as<float>(src), width_, &range_);
    case IMT_PALETTE:
        // This goes straight from the palette's colours to 12 bits, not through the 8-bit grays in
        // paletteGrays_.
        std::transform(src, src + width_, dst, [this](uint8_t index) { return gray12Of(palette_[index]); });
        return;
    default:
        toGray(bytesOf(dst), src);
        TOVGRAYTOGRAY12(dst, bytesOf(dst), width_);
    }
}

void SourceFormat::toFloat(float* dst, const uint8_t* src, const FloatRange& range) const
{
    // Gray and bilevel lines are scaled with this fixed range, while palette grays take the
    // caller's, as RGB and 12-bit lines do.
    static constexpr FloatRange kByteRange{0, 255};
    switch (type_) {
    case IMT_GRAY:
        return TOVGRAYTOFLOAT(dst, src, width_, &kByteRange);
    case IMT_RGB:
        return TOVCHUNKSTOFLOAT(dst, as<Rgb>(src), width_, &range);
    case IMT_GRAY12:
        return TOVGRAY12TOFLOAT(dst, as<uint16_t>(src), width_, &range);
    default:
        toGray(bytesOf(dst), src);
        TOVGRAYTOFLOAT(dst, bytesOf(dst), width_, type_ == IMT_BILEVEL ? &kByteRange : &range);
    }
}

std::span<const Rgb> SourceFormat::asRgb(const uint8_t* src)
{
    // No copy is made here, so the span is valid only as long as the caller's line is.
    if (type_ == IMT_RGB)
        return {as<Rgb>(src), width_};
    toRgb(colours_.data(), src);
    return colours_;
}

} // namespace qv::conv
