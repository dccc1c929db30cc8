/*
 * Paints a fill into the area of an open image, one pixel type at a time. fillArea picks the
 * routine for the type; the routines supply a small function for the new pixel, and walkArea calls
 * it along the runs of the area on each line. Where samples can be blended, Mixer combines the old
 * and the new value by the transparency. Writing goes straight into the image lines, and
 * cancelling is checked between lines, so a stopped fill leaves complete lines behind.
 */
#include "extensions/colour/flodwash/fills.h"

#include "analysis/vexarz/area.h"
#include "extensions/colour/flodwash/hsv.h"
#include "extensions/colour/flodwash/pattern.h"
#include "extensions/kit/ink.h"
#include "extensions/kit/services.h"

namespace qv::flodwash {
namespace {

/// The old pixel keeps `transparency` percent.
class Mixer {
public:
    // The two shares add up to 100. With a transparency in 0 to 100 a mixed value lies between the
    // old and the new one, so it fits the sample type again.
    explicit Mixer(int transparency) : keep_(transparency), take_(100 - transparency) {}

    uint8_t operator()(uint8_t old, int fresh) const
    {
        // The division truncates. At 25 percent, old 200 and fresh 100 give (5000 + 7500) / 100 =
        // 125.
        return static_cast<uint8_t>((keep_ * old + take_ * fresh) / 100);
    }
    uint16_t operator()(uint16_t old, int fresh) const
    {
        return static_cast<uint16_t>((keep_ * old + take_ * fresh) / 100);
    }
    float operator()(float old, double fresh) const
    {
        return static_cast<float>((keep_ * double{old} + take_ * fresh) / 100);
    }
    Rgb operator()(Rgb old, Rgb fresh) const
    {
        return {(*this)(old.red, fresh.red), (*this)(old.green, fresh.green), (*this)(old.blue, fresh.blue)};
    }

private:
    int keep_;
    int take_;
};

/// Calls `paint(line, x, y)` for every pixel of the area, x in the instance's line and y in the image.
template <class Sample, class Paint>
void walkArea(const Instance& target, Progress& progress, Paint paint)
{
    LineRuns runs(target);
    const int top = target.rect().top;
    for (int y = 0; y < target.height(); ++y) {
        // Asked with the line number in the image, to match the top and bottom that fillArea gave
        // the Progress.
        if (progress.cancelledAt(top + y))
            return;
        const std::span<Sample> line = target.line<Sample>(y);
        if (line.empty())
            return;
        // One line of an area can consist of several runs. A run includes its last pixel, hence
        // the <= below.
        for (const ArzRun run : runs.of(y)) {
            for (int x = run.first; x <= run.last; ++x)
                paint(line, x, top + y);
        }
    }
}

/// Gives every pixel of the area `paint(old, x, y)`, x and y in image coordinates.
template <class Pixel, class Paint>
void paintArea(const Instance& target, Progress& progress, Paint paint)
{
    const int left = target.rect().left;
    // The line is indexed from the area's left edge, while `paint` gets image coordinates: with
    // left 10, x = 3 is column 13. A pattern therefore stays in place in the image wherever the
    // area begins.
    walkArea<Pixel>(target, progress,
                    [&](std::span<Pixel> line, int x, int y) { line[x] = paint(line[x], left + x, y); });
}

void paintBits(const Instance& target, Progress& progress, bool white)
{
    // A line of bits need not start at a byte boundary. With a first bit of 3, pixel 6 is bit 9
    // counted from the start of the line's data.
    const auto firstBit = static_cast<size_t>(target.firstBit());
    walkArea<uint8_t>(target, progress, [&](std::span<uint8_t> line, int x, int) {
        setBit(line.data(), static_cast<size_t>(x) + firstBit, white);
    });
}

/// A level of 0 to 255 as a sample of the target: bytes as they are, 12-bit scaled by 16, floats placed
/// in the image's range.
template <class Sample>
auto sampleOf(const Instance& target)
{
    if constexpr (std::is_same_v<Sample, float>) {
        const LevelToFloat toFloat(target.image().range(), 255);
        // The converter is copied into the lambda because the local one is gone once this function
        // returns.
        return [toFloat](int level) { return double{toFloat(level)}; };
    } else if constexpr (std::is_same_v<Sample, uint16_t>) {
        // The highest level, 255, becomes 4080, which stays within 12 bits.
        return [](int level) { return level * 16; };
    } else {
        return [](int level) { return level; };
    }
}

// Fills one-channel images. Hue and tint match neither branch and change nothing, and neither does
// a pattern or texture fill with a null pattern.
template <class Sample>
void fillLevels(const Instance& target, const FillOptions& fill, const ColorBlock& colour,
                const Pattern* pattern, Progress& progress)
{
    const Mixer mix(fill.transparency);
    const auto sample = sampleOf<Sample>(target);
    if (fill.type == kColour) {
        // A colour fill has one value for the whole area, so it is converted once here; a
        // pattern's level has to be converted for each pixel.
        const auto fresh = sample(static_cast<uint8_t>(colour.gray));
        paintArea<Sample>(target, progress, [&](Sample old, int, int) { return mix(old, fresh); });
    } else if ((fill.type == kPattern || fill.type == kTexture) && pattern) {
        paintArea<Sample>(target, progress,
                          [&](Sample old, int x, int y) { return mix(old, sample(pattern->levelAt(x, y))); });
    }
}

void fillColours(const Instance& target, const FillOptions& fill, const ColorBlock& colour,
                 const Pattern* pattern, Progress& progress)
{
    const Mixer mix(fill.transparency);
    const Rgb fresh = kit::rgbOf(colour);
    const Hsv tone = hsvOf(fresh);
    switch (fill.type) {
    case kColour:
        return paintArea<Rgb>(target, progress, [&](Rgb old, int, int) { return mix(old, fresh); });
    case kHue:
    case kTint:
        return paintArea<Rgb>(target, progress, [&](Rgb old, int, int) {
            // The old pixel keeps its value and, for a hue fill, its saturation too; a tint
            // replaces both hue and saturation. The transparency is applied afterwards to the RGB
            // channels, not to the hue, which is an angle.
            Hsv toned = hsvOf(old);
            toned.hue = tone.hue;
            if (fill.type == kTint)
                toned.saturation = tone.saturation;
            return mix(old, rgbOf(toned));
        });
    case kPattern:
        if (pattern)
            paintArea<Rgb>(target, progress,
                           [&](Rgb old, int x, int y) { return mix(old, pattern->colourAt(x, y)); });
        return;
    case kTexture:
        if (pattern)
            paintArea<Rgb>(target, progress, [&](Rgb old, int x, int y) {
                // A texture changes only the brightness. At 50 percent, an old intensity of 100
                // and a pattern level of 200 mix to 150, and the old colour is brought to that
                // intensity.
                return withIntensity(old,
                                     mix(static_cast<uint8_t>(intensityOf(old)), pattern->levelAt(x, y)));
            });
        return;
    default:
        return;
    }
}

} // namespace

ColorBlock colourOf(int16_t source)
{
    switch (source) {
    case kForeground:
        return kit::foregroundColour();
    case kBackground:
        return kit::backgroundColour();
    case kWhite:
        return {255, 255, 255, 255, 255, 1};
    // Black arrives here, as does any number outside the known sources.
    default:
        return {};
    }
}

void fillArea(const Instance& target, const FillOptions& fill, const ColorBlock& colour,
              const Pattern* pattern, const ProgressBlock* block)
{
    Progress progress(block, target.rect().bottom, CancelOn::One, target.rect().top);
    switch (target.type()) {
    case IMT_BILEVEL:
        if (fill.type == kColour)
            paintBits(target, progress, fill.source == kWhite);
        return;
    case IMT_PALETTE:
        if (fill.type == kColour) {
            // Indices are written as they are, without the transparency: a number between two
            // palette indices is not a colour between theirs.
            const auto index = static_cast<uint8_t>(colour.paletteIndex);
            paintArea<uint8_t>(target, progress, [index](uint8_t, int, int) { return index; });
        }
        return;
    case IMT_GRAY:
        return fillLevels<uint8_t>(target, fill, colour, pattern, progress);
    case IMT_GRAY12:
        return fillLevels<uint16_t>(target, fill, colour, pattern, progress);
    case IMT_FLOAT:
        return fillLevels<float>(target, fill, colour, pattern, progress);
    case IMT_RGB:
        return fillColours(target, fill, colour, pattern, progress);
    default:
        return;
    }
}

} // namespace qv::flodwash
