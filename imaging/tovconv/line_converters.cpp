/*
 * Converts single lines between pixel types or through lookup tables. Except for RGB to gray and
 * the two plane conversions, the entry points hand convertLine a function for one pixel, and
 * convertLine picks the direction in which the line is walked. That choice lets a line be widened
 * in the buffer it already occupies, which callers may rely on. Scaling objects for float pixels
 * are built once per line from the range.
 */
#include "common/byte_pair.h"
#include "common/vectorise.h"
#include "imaging/tovconv/tovconv.h"

using namespace qv;

namespace {

template <class To, class From, class Convert>
QV_VECTORISED void convertForward(To* dst, const From* src, size_t count, Convert convert)
{
    for (size_t i = 0; i < count; ++i)
        dst[i] = static_cast<To>(convert(src[i]));
}

/// A line that widens in place is walked from its end, so that no pixel is overwritten before it is read.
template <class To, class From, class Convert>
void convertLine(To* dst, const From* src, size_t count, Convert convert)
{
    // The unsigned difference wraps to a huge number when dst lies below src, which selects the
    // forward walk. For four gray bytes widened to RGB in place it is 0, less than 4, so the walk
    // starts with pixel 3, which goes to bytes 9 to 11.
    const auto ahead = static_cast<size_t>(toParam(dst) - toParam(src));
    if (sizeof(To) <= sizeof(From) || ahead >= count * sizeof(From))
        return convertForward(dst, src, count, convert);
    for (size_t i = count; i-- > 0;)
        dst[i] = static_cast<To>(convert(src[i]));
}

/// Two pixels at a time from their three 16-bit words, which a vector splits into channels with fewer
/// shuffles than it takes for single bytes. A line converted in place is safe, as the writes trail the reads.
QV_VECTORISED void chunksToGray(uint8_t* dst, const Rgb* src, size_t count)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(src);
    const auto gray = [](uint16_t red, uint16_t green, uint16_t blue) {
        return grayOf({static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
    };
    size_t i = 0;
    // Adding to i, rather than subtracting from count, keeps an empty line from wrapping to a huge
    // bound.
    for (; i + 1 < count; i += 2) {
        // The words hold red and green, blue and red, green and blue. At i = 2 they start at bytes
        // 6, 8 and 10, while the results go to bytes 2 and 3.
        const BytePair redGreen(bytes + 3 * i), blueRed(bytes + 3 * i + 2), greenBlue(bytes + 3 * i + 4);
        BytePair::store(dst + i, gray(redGreen.first(), redGreen.second(), blueRed.first()),
                        gray(blueRed.second(), greenBlue.first(), greenBlue.second()));
    }
    if (i < count)
        dst[i] = grayOf(src[i]);
}

} // namespace

void TOVAPPLYLUTGRAY(uint8_t* dst, const uint8_t* src, const uint8_t* lut, uint16_t count)
{
    convertLine(dst, src, count, [lut](uint8_t gray) { return lut[gray]; });
}

void TOVAPPLYLUTGRAY12(uint16_t* dst, const uint16_t* src, const uint8_t* lut, uint16_t count)
{
    // The table works on 8-bit levels, so the low four bits of the result are clear: an entry of
    // 255 is stored as 4080.
    convertLine(dst, src, count, [lut](uint16_t word) { return lut[grayOfGray12(word)] << 4; });
}

void TOVAPPLYLUTFLOAT(float* dst, const float* src, const uint8_t* lut, uint16_t count,
                      const FloatRange* range)
{
    const double extent = range->maximum - range->minimum;
    convertLine(dst, src, count, [lut, extent, bounds = *range](float value) {
        // A range without extent would make the division below divide by zero, so its pixels take
        // the first entry.
        if (extent == 0)
            return lut[0];
        // The maximum is narrowed to the pixels' own type, so that a pixel holding it matches.
        // Otherwise rounding could scale it to just under 255 and give entry 254.
        if (value == static_cast<float>(bounds.maximum))
            return lut[255];
        // With a range of 0 to 10 the value 5 scales to 127.5 and takes entry 127. The mask keeps
        // the index inside the table but does not clamp: 20 scales to 510 and takes entry 254.
        return lut[truncateToInt((value - bounds.minimum) * 255 / extent) & 0xFF];
    });
}

void TOVAPPLYLUTCHUNKS(Rgb* dst, const Rgb* src, const DisplayLut* lut, uint16_t count)
{
    convertLine(dst, src, count, [lut](Rgb pixel) { return (*lut)(pixel); });
}

void TOVGRAYTOCHUNKS(Rgb* dst, const uint8_t* src, uint16_t count)
{
    convertLine(dst, src, count, [](uint8_t gray) { return rgbOf(gray); });
}

void TOVGRAYTOFLOAT(float* dst, const uint8_t* src, uint16_t count, const FloatRange* range)
{
    convertLine(dst, src, count, LevelToFloat(*range, 255));
}

void TOVGRAYTOGRAY12(uint16_t* dst, const uint8_t* src, uint16_t count)
{
    convertLine(dst, src, count, [](uint8_t gray) { return gray << 4; });
}

void TOVGRAY12TOCHUNKS(Rgb* dst, const uint16_t* src, uint16_t count)
{
    convertLine(dst, src, count, [](uint16_t word) { return rgbOf(grayOfGray12(word)); });
}

void TOVGRAY12TOFLOAT(float* dst, const uint16_t* src, uint16_t count, const FloatRange* range)
{
    convertLine(dst, src, count, LevelToFloat(*range, kMaxGray12));
}

void TOVGRAY12TOGRAY(uint8_t* dst, const uint16_t* src, uint16_t count)
{
    convertLine(dst, src, count, [](uint16_t word) { return grayOfGray12(word); });
}

void TOVFLOATTOCHUNKS(Rgb* dst, const float* src, uint16_t count, const FloatRange* range)
{
    convertLine(dst, src, count, [level = FloatToLevel(*range, 255)](float value) {
        return rgbOf(static_cast<uint8_t>(level(value)));
    });
}

void TOVFLOATTOGRAY(uint8_t* dst, const float* src, uint16_t count, const FloatRange* range)
{
    convertLine(dst, src, count, FloatToLevel(*range, 255));
}

void TOVFLOATTOGRAY12(uint16_t* dst, const float* src, uint16_t count, const FloatRange* range)
{
    convertLine(dst, src, count, FloatToLevel(*range, kMaxGray12));
}

void TOVPALETTETOCHUNKS(Rgb* dst, const uint8_t* src, const Palette768* palette, uint16_t count)
{
    convertLine(dst, src, count, [palette](uint8_t index) { return (*palette)[index]; });
}

void TOVCHUNKSTOGRAY(uint8_t* dst, const Rgb* src, uint16_t count)
{
    chunksToGray(dst, src, count);
}

void TOVCHUNKSTOGRAY12(uint16_t* dst, const Rgb* src, uint16_t count)
{
    convertLine(dst, src, count, [](const Rgb& pixel) { return gray12Of(pixel); });
}

void TOVCHUNKSTOFLOAT(float* dst, const Rgb* src, uint16_t count, const FloatRange* range)
{
    // Colour passes through 8-bit gray first. A float is a byte larger than an Rgb, so in place
    // this line is walked from its end.
    convertLine(dst, src, count,
                [value = LevelToFloat(*range, 255)](const Rgb& pixel) { return value(grayOf(pixel)); });
}

void TOVCHUNKSTOPLANES(uint8_t* dst, const Rgb* src, uint16_t count)
{
    // The planes follow one another without padding: with 100 pixels green starts at byte 100 and
    // blue at 200. The buffers must not overlap, as the first pixel already writes into all three
    // planes.
    for (size_t i = 0; i < count; ++i) {
        dst[i] = src[i].red;
        dst[count + i] = src[i].green;
        dst[2 * count + i] = src[i].blue;
    }
}

void TOVPLANESTOCHUNKS(Rgb* dst, const uint8_t* src, uint16_t count)
{
    // Separate buffers are needed here too: the first pixel written covers three bytes, two of
    // which would be red values still to be read.
    for (size_t i = 0; i < count; ++i)
        dst[i] = {src[i], src[count + i], src[2 * count + i]};
}
