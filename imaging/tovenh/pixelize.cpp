// Each kind of pixel has a `Mosaic`, which says how a pixel adds to a block's `Sum`, what the block's mean
// is, and how a pixel takes that mean.
#include "common/palettes.h"
#include "imaging/tovenh/samples.h"
#include "imaging/tovenh/tovenh.h"

#include <vector>

namespace qv::enh {
namespace {

// Totals are 64 bits wide because a block may span 32767 by 32767 pixels, which at 255 each come
// to about 2.7e11.
struct ColourSum {
    int64_t red = 0;
    int64_t green = 0;
    int64_t blue = 0;

    void operator+=(Rgb pixel)
    {
        red += pixel.red;
        green += pixel.green;
        blue += pixel.blue;
    }

    // Drops the fraction. With `area` as the number of pixels added, which must not be 0, each
    // quotient is at most 255 and the casts lose nothing.
    Rgb operator/(int64_t area) const
    {
        return {static_cast<uint8_t>(red / area), static_cast<uint8_t>(green / area),
                static_cast<uint8_t>(blue / area)};
    }
};

template <class Pixel>
struct GrayMosaic {
    using Sample = Pixel;
    using Sum = int64_t;
    static constexpr CancelOn kCancelRule = CancelOn::NonZero;

    // Floats lose their fraction here, before they are added, so the sum stays a whole number.
    Sum read(const Pixel* line, int x) const
    {
        return std::is_integral_v<Pixel> ? Sum(line[x]) : truncateToInt(line[x]);
    }
    Pixel mean(Sum sum, int64_t area) const
    {
        // Integer division cuts the mean towards zero for floats too: 1 and 2 over an area of 2
        // give 1, not 1.5.
        const Sum whole = sum / area;
        return static_cast<Pixel>(whole);
    }
    void write(Pixel* line, int x, Pixel mean) const { line[x] = mean; }
};

struct BilevelMosaic {
    using Sample = uint8_t;
    using Sum = int64_t;
    static constexpr CancelOn kCancelRule = CancelOn::One;

    // `x` counts from the instance's left edge, which may lie inside a byte, so the offset of the
    // first bit is added.
    Sum read(const uint8_t* line, int x) const { return bitAt(line, firstBit + x) ? 1 : 0; }
    // White needs a strict majority: in an area of 4, two set bits against a limit of 2 give black
    // and three give white.
    bool mean(Sum sum, int64_t area) const { return sum > area / 2; }
    void write(uint8_t* line, int x, bool mean) const { setBit(line, firstBit + x, mean); }

    int firstBit;
};

// Adds up the colours behind the indexes, since a mean of indexes would mean nothing. The mean
// colour need not be in the palette, so the block takes the index of the nearest entry and the
// palette itself stays as it is.
struct PaletteMosaic {
    using Sample = uint8_t;
    using Sum = ColourSum;
    static constexpr CancelOn kCancelRule = CancelOn::NonZero;

    Rgb read(const uint8_t* line, int x) const { return palette[line[x]]; }
    uint8_t mean(const Sum& sum, int64_t area) const { return nearestIndex(palette, sum / area); }
    void write(uint8_t* line, int x, uint8_t mean) const { line[x] = mean; }

    Palette768 palette;
};

struct RgbMosaic {
    using Sample = Rgb;
    using Sum = ColourSum;
    static constexpr CancelOn kCancelRule = CancelOn::One;

    Rgb read(const Rgb* line, int x) const { return line[x]; }
    Rgb mean(const Sum& sum, int64_t area) const { return sum / area; }
    // The mean covers all three channels, and the selection is applied only on writing.
    void write(Rgb* line, int x, Rgb mean) const { line[x] = channels.mix(mean, line[x]); }

    Channels channels;
};

/// One row of blocks, the last of which may be narrower.
template <class Mosaic>
class BlockRow {
public:
    using Sample = typename Mosaic::Sample;

    BlockRow(const Mosaic& mosaic, int width, int blockWidth) : mosaic_(mosaic)
    {
        // A width of 42 with blocks of 4 gives ten full blocks and a last one from 40 to 42.
        for (int left = 0; left < width; left += blockWidth)
            blocks_.push_back({left, std::min(width, left + blockWidth)});
    }

    void add(const Sample* line)
    {
        for (Block& block : blocks_) {
            Sum sum = block.sum;
            for (int x = block.left; x < block.end; ++x)
                sum += mosaic_.read(line, x);
            block.sum = sum;
        }
    }

    /// Turns the sums of so many lines into means, and starts them afresh.
    void average(int64_t lines)
    {
        // The exchange hands over the sum and leaves zero for the next row of blocks. The area
        // uses the block's real width and the lines really added, so narrower or shorter edge
        // blocks get a true mean.
        for (Block& block : blocks_)
            block.mean = mosaic_.mean(std::exchange(block.sum, {}), lines * (block.end - block.left));
    }

    void paint(Sample* line) const
    {
        for (const Block block : blocks_) {
            for (int x = block.left; x < block.end; ++x)
                mosaic_.write(line, x, block.mean);
        }
    }

private:
    using Sum = typename Mosaic::Sum;

    // Columns count from the instance's left edge, and `end` is excluded.
    struct Block {
        int left;
        int end;
        Sum sum{};
        // The type follows what the mosaic's `mean` returns, such as an `Rgb`, a `bool` or a
        // palette index. The expression names `Mosaic()`, so a mosaic must allow construction
        // without arguments.
        decltype(Mosaic().mean({}, 1)) mean{};
    };

    Mosaic mosaic_;
    std::vector<Block> blocks_;
};

// Goes over each row of blocks twice, first adding up its lines and then painting them. Painting
// overwrites the samples that the sums are made from, so it can't begin until the row's last line
// is added. On a failure or a cancel, the lines painted so far stay changed.
template <class Mosaic>
Status pixelize(const Instance& target, const Mosaic& mosaic, SIZE block, const ProgressBlock* progressBlock)
{
    BlockRow<Mosaic> blocks(mosaic, target.width(), block.width);
    Progress progress(progressBlock, target.height(), Mosaic::kCancelRule);
    for (int top = 0; top < target.height(); top += block.height) {
        // The last row of blocks ends with the instance: 7 lines in blocks of 3 leave a row of one
        // line.
        const int end = std::min(target.height(), top + block.height);
        for (int y = top; y < end; ++y) {
            const std::span line = target.line<typename Mosaic::Sample>(y);
            if (line.empty())
                return IMGERR_NOACCESS;
            blocks.add(line.data());
        }
        blocks.average(end - top);
        for (int y = top; y < end; ++y) {
            const std::span line = target.line<typename Mosaic::Sample>(y);
            if (line.empty())
                return IMGERR_NOACCESS;
            blocks.paint(line.data());
            // The position given is the top of the row of blocks, so it stays the same for all
            // lines of one row.
            if (progress.cancelledAt(top))
                return IMGERR_CANCELLED;
        }
    }
    return IMG_OK;
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

Status TOVPIXELIZE(InstanceId instance, int16_t red, int16_t green, int16_t blue, int16_t blockWidth,
                   int16_t blockHeight, const ProgressBlock* progress)
{
    const Instance target(instance);
    if (!target)
        return IMGERR_BADIMAGE;
    // At least one whole block has to fit, which also keeps the area from being 0.
    if (blockWidth < 1 || blockHeight < 1 || blockWidth > target.width() || blockHeight > target.height())
        return IMGERR_BADARG;
    // Sent ahead of the work, so it also goes out when the run is cancelled or the type is refused
    // below.
    target.send(IMC_DATACHANGED, 1);

    const auto run = [&](const auto& mosaic) {
        return guarded([&] { return pixelize(target, mosaic, {blockWidth, blockHeight}, progress); });
    };
    switch (target.type()) {
    case IMT_BILEVEL:
        return run(BilevelMosaic{target.firstBit()});
    case IMT_GRAY:
        return run(GrayMosaic<uint8_t>());
    case IMT_PALETTE:
        return run(PaletteMosaic{target.ask<Palette768>(IMC_GETPALETTE)});
    case IMT_RGB:
        // Any value but 0 selects a channel. The other types take no notice of the selection.
        return run(RgbMosaic{{red != 0, green != 0, blue != 0}});
    case IMT_GRAY12:
        return run(GrayMosaic<uint16_t>());
    case IMT_FLOAT:
        return run(GrayMosaic<float>());
    }
    return IMGERR_BADARG;
}
