/*
 * Converts an image to another pixel type, dithers it to bilevel or maps it to the 332 palette.
 * Each entry point checks its arguments and has deriveImage() supply a target, which a short-lived
 * Conversion fills line by line. The palette is chosen before any pixel is converted, so
 * paletteFor() and the branches of toTargetType() have to agree on what an index means.
 */
#include "common/line_pairs.h"
#include "common/palettes.h"
#include "imaging/tovconv/halftoner.h"
#include "imaging/tovconv/new_image.h"
#include "imaging/tovconv/source_format.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::conv {
namespace {

/// Fills a new image from a source of the same size.
class Conversion {
public:
    Conversion(const Instance& target, const Instance& source, const ProgressBlock* progress)
        : target_(target), source_(source), progress_(progress), format_(source), width_(source.width())
    {
    }

    Status toBilevel(int style, int screen)
    {
        constexpr uint16_t kLowestWhite = 127;
        // A bilevel source has only black and white, so it is thresholded whatever style was asked
        // for.
        std::optional<Halftoner> halftoner = source_.type() == IMT_BILEVEL
                                                 ? Halftoner::open(HTS_THRESHOLD, 0, 1, width_)
                                                 : Halftoner::open(style, screen, 1, width_);
        if (!halftoner)
            return IMGERR_BADARG;

        std::vector<uint8_t> gray(width_);
        return eachLine<uint8_t>([&](uint8_t* dst, const uint8_t* src) {
            format_.toGray(gray.data(), src);
            // Halftoning works in place, and the packer then splits its output at kLowestWhite.
            // Packing starts at bit 0 of the target, wherever the source's first bit lies.
            halftoner->halftoneLine(gray.data(), gray.data(), width_);
            TOVPACKBITS(dst, gray.data(), width_, kLowestWhite, 0);
        });
    }

    Status toPalette332()
    {
        // Black and white are the first and the last colour, as they are in the gray ramp.
        if (source_.type() == IMT_BILEVEL)
            return toGray();

        // One state serves all lines, so what the mapper keeps from a line reaches the next. The
        // first width_ bytes hold the indices of the line just mapped, and these are copied out.
        std::vector<uint8_t> mapper(mapperStateBytes(width_));
        return eachLine<uint8_t>([&](uint8_t* dst, const uint8_t* src) {
            TOVMCOLORLINE(mapper.data(), format_.asRgb(src).data(), width_);
            std::copy_n(mapper.begin(), width_, dst);
        });
    }

    Status toTargetType()
    {
        // Has to come before the comparison of types. A bilevel source may start inside a byte,
        // and copying whole bytes would keep that shift, while repacking puts the first pixel at
        // bit 0.
        if (target_.type() == IMT_BILEVEL)
            return toBilevel(HTS_THRESHOLD, 0);
        if (target_.type() == source_.type())
            return copy();

        switch (target_.type()) {
        case IMT_PALETTE:
            // Palette sources were copied above, so what arrives here is RGB or a kind without
            // colour. For the latter, gray levels serve directly as indices into the gray palette.
            return source_.type() == IMT_RGB ? toPalette332() : toGray();
        case IMT_RGB:
            return eachLine<Rgb>([&](Rgb* dst, const uint8_t* src) { format_.toRgb(dst, src); });
        case IMT_GRAY12:
            return eachLine<uint16_t>([&](uint16_t* dst, const uint8_t* src) { format_.toGray12(dst, src); });
        case IMT_FLOAT:
            return eachLine<float>([&, range = target_.image().range()](float* dst, const uint8_t* src) {
                format_.toFloat(dst, src, range);
            });
        default:
            return toGray();
        }
    }

private:
    Status copy()
    {
        // Float values go with their range, so a copy takes over the source's range along with its
        // pixels.
        if (source_.type() == IMT_FLOAT)
            target_.image().setRange(source_.ask<FloatRange>(IMC_GETRANGE));
        return eachLine<uint8_t>(
            [&](uint8_t* dst, const uint8_t* src) { std::copy_n(src, source_.pitch(), dst); });
    }

    Status toGray()
    {
        return eachLine<uint8_t>([&](uint8_t* dst, const uint8_t* src) { format_.toGray(dst, src); });
    }

    template <class Pixel, class Convert>
    Status eachLine(Convert convert)
    {
        // Lines are passed as bytes, so Pixel has to match the target's type; the cast relies on
        // it.
        return eachLinePair(
            target_, source_, source_.height(), progress_,
            [&](uint8_t* dst, const uint8_t* src) { convert(reinterpret_cast<Pixel*>(dst), src); });
    }

    const Instance& target_;
    const Instance& source_;
    const ProgressBlock* progress_;
    SourceFormat format_;
    uint16_t width_;
};

// A palette source keeps its own palette because its indices are copied unchanged. RGB gets the
// 332 palette that its pixels are mapped to, and other types get the gray ramp.
Palette768 paletteFor(const Instance& source)
{
    if (source.type() == IMT_PALETTE)
        return source.ask<Palette768>(IMC_GETPALETTE);
    return source.type() == IMT_RGB ? kPalette332 : kGrayPalette;
}

} // namespace
} // namespace qv::conv

using namespace qv;
using namespace qv::conv;

ImageId TOVCONVERT(InstanceId instance, int16_t type, const ProgressBlock* progress)
{
    const Instance source(instance);
    if (!source)
        return {IMGERR_BADIMAGE};
    // The type has to be checked before the cast to PixelType further down.
    if (!isPixelType(type))
        return {IMGERR_BADARG};
    // Packing bits keeps the bits of a line's last byte that lie beyond its pixels.
    const Coverage coverage = type == IMT_BILEVEL ? Coverage::Partial : Coverage::Whole;
    return deriveImage(
        source, static_cast<PixelType>(type), paletteFor(source),
        [&](const Instance& target) { return Conversion(target, source, progress).toTargetType(); },
        coverage);
}

ImageId TOVDITHER(InstanceId instance, int16_t style, int16_t screen, const ProgressBlock* progress)
{
    const Instance source(instance);
    if (!source)
        return {IMGERR_BADIMAGE};
    return deriveImage(source, IMT_BILEVEL, {}, [&](const Instance& target) {
        return Conversion(target, source, progress).toBilevel(style, screen);
    });
}

// Differs from converting to IMT_PALETTE in that gray and palette sources are also mapped to the
// 332 palette, instead of keeping a gray ramp or their own colours.
ImageId TOVMCOLOR(InstanceId instance, const ProgressBlock* progress)
{
    const Instance source(instance);
    if (!source)
        return {IMGERR_BADIMAGE};
    return deriveImage(
        source, IMT_PALETTE, kPalette332,
        [&](const Instance& target) { return Conversion(target, source, progress).toPalette332(); },
        Coverage::Whole);
}
