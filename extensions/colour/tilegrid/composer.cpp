/*
 * Builds one image that shows a source many times in a grid, each tile with its own display table
 * or halftone screen and a label, under a common title. Composer lays out the grid, gets its
 * buffers and output, clears the output to white and fills it tile by tile. Tone tiles go through
 * TileCopier, from a copy at tile size when the source is reduced; halftones go through
 * HalftoneCopier from the source itself. The tiles share one line buffer and change display
 * settings in turn, which SavedLuts puts back on the source. Cancelling or failing yields an empty
 * image.
 */
#include "extensions/colour/tilegrid/composer.h"

#include "common/palettes.h"
#include "common/tovxform.h"
#include "extensions/colour/tilegrid/lettering.h"
#include "extensions/colour/tilegrid/strip_statement.h"
#include "extensions/colour/tilegrid/tile_values.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/arithmetic.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace qv::tilegrid {
namespace {

constexpr int kTitleBand = 25;
// Lies left of the first column, after each column and below each row.
constexpr int kGap = 4;
constexpr int64_t kMaxWidth = 8192;
// The progress procedure takes 16-bit numbers, so no step may go above this.
constexpr int kMaxSteps = 32767;

constexpr const char* kNoMemory = "Insufficient memory to complete operation.";
constexpr const char* kNoImage = "Insufficient memory to create new image.";
constexpr const char* kMemoryError = "Memory error. Operation aborted.";

// Indexed by the channel bits: 1 is red, 2 green and 4 blue, so 5 names red and blue.
const std::array<const char*, 8> kChannelNames{"",
                                               "Red Channel",
                                               "Green Channel",
                                               "Red & Green Channels",
                                               "Blue Channel",
                                               "Red & Blue Channels",
                                               "Green & Blue Channels",
                                               "All Channels"};

/// Where the cells, pictures and bands of the grid lie in the output.
struct Layout {
    int cellWidth = 1;    ///< the horizontal pitch, less the gap
    int pictureWidth = 1; ///< of the picture inside a cell
    int pictureHeight = 1;
    int band = kGap;       ///< below each row
    bool showBand = false; ///< whether labels have a band of their own
    // The size of the widest label, which sets the height of the label band.
    SIZE label{};
    // From the left of a cell to its picture, when the label is wider than the picture and the
    // picture is centred over it.
    int cellOffset = 0;
    // Moves the whole grid to the right when the title is wider than the grid.
    int titleOffset = 0;
    int width = 0;
    int height = 0;
};

/// The source's size in the output: resized, and for halftones brought from the source's resolution to the
/// output's. A source without a resolution is taken at the output's.
SIZE pictureSize(const StripParams& p, SIZE source, int sourceDpi)
{
    // The percentage comes first, then the ratio of resolutions: a halftone of 1000 pixels at 50
    // percent, from 150 to 300 dots per inch, goes to 500 and back to 1000.
    int tw = MulDiv(source.width, p.resize, 100), th = MulDiv(source.height, p.resize, 100);
    if (p.kind == StripKind::Halftone && sourceDpi > 0) {
        tw = MulDiv(tw, p.outputDpi, sourceDpi);
        th = MulDiv(th, p.outputDpi, sourceDpi);
    }
    // If either side comes out below 1, both become 1, so later divisions by the picture's width
    // have a divisor.
    if (tw < 1 || th < 1)
        tw = th = 1;
    return {clampToShort(tw), clampToShort(th)};
}

SIZE widestLabelOf(const StripParams& p)
{
    if (p.kind != StripKind::Halftone)
        return measureLabel(widestLabel(p.kind));
    // The labels of halftone tiles differ from tile to tile, so each one is measured; the other
    // kinds have one widest label for the whole kind.
    SIZE widest{};
    for (int tile = 0; tile < tileCount(p); ++tile) {
        const SIZE label = measureLabel(tileLabel(p, {}, {tile, 0, 0}));
        if (label.width > widest.width)
            widest = label;
    }
    return widest;
}

Layout layOut(const StripParams& p, SIZE source, int sourceDpi, int titleWidth)
{
    Layout layout;
    const int w = source.width, h = source.height;
    const bool halftone = p.kind == StripKind::Halftone;
    const SIZE picture = pictureSize(p, source, sourceDpi);
    int tw = picture.width, th = picture.height;
    layout.label = widestLabelOf(p);
    bool fullSize = false;
    // A halftone keeps its size, since scaling would change its dots, and the cell grows around
    // it: a picture of 60 under a label of 100 gets an offset of 20.
    if (layout.label.width > tw && halftone) {
        layout.cellOffset = (layout.label.width - tw) / 2;
        tw = layout.label.width;
        fullSize = true;
        layout.showBand = true;
    } else if (layout.label.width > tw) {
        // Other pictures grow with the label in proportion: 60 by 40 under a label of 90 becomes
        // 90 by 60. The height is worked out first, as it needs the old width.
        th = MulDiv(layout.label.width, th, tw);
        tw = layout.label.width;
        // Growing stops at the source's own size. With a source 80 wide and a label of 90, the
        // picture is 80 wide and stands 5 pixels in.
        if (layout.label.width > w) {
            fullSize = true;
            layout.cellOffset = (layout.label.width - w) / 2;
            th = h;
        }
        layout.showBand = true;
    } else {
        // A label no higher than a quarter of the picture is drawn over the picture's lower edge.
        // At a label height of 16, a picture 64 high needs no band, and one 60 high does.
        layout.showBand = layout.label.height > th / 4;
    }
    if (layout.showBand)
        layout.band += layout.label.height;

    // A cell of 100 by 80 with a band of 20, in 3 rows and 4 columns, gives a height of 100 * 3 +
    // 25 = 325 and a width of 104 * 4 + 4 = 420.
    int64_t height = int64_t{th + layout.band} * p.rows + kTitleBand;
    int64_t width = int64_t{tw + kGap} * p.columns + kGap;
    bool capped = width > kMaxWidth;
    if (capped) {
        width = kMaxWidth;
        // The height of a halftone grid follows the source's proportions at the capped width;
        // other kinds keep the height they had.
        if (halftone)
            height = kTitleBand + int64_t{h} * kMaxWidth / w;
    }
    // Tested after the width, since the step above can change the height. The width is then
    // derived anew from the source's proportions, still within its own limit.
    if (height > kMaxImageSide) {
        height = kMaxImageSide;
        width = std::min(kMaxWidth, int64_t{kMaxImageSide - kTitleBand} * w / h);
        capped = true;
    }
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    if (capped) {
        // The cells shrink to what the capped image holds, so that every tile stays inside it.
        layout.cellOffset = 0;
        // At a width of 8192 and 10 columns a cell gets (8192 - 44) / 10 = 814, and the grid takes
        // 8184. The lower limit of 1 keeps a crowded grid from getting cells without width or
        // height.
        tw = std::max(1, (layout.width - kGap * (p.columns + 1)) / p.columns);
        th = std::max(1, (layout.height - layout.band * p.rows - kTitleBand) / p.rows);
        layout.pictureWidth = tw;
        layout.pictureHeight = th;
    } else if (fullSize) {
        // The cell is as wide as the label here, so the picture's own size has to be taken from
        // elsewhere: the resized picture for halftones, the source for the rest.
        layout.pictureWidth = halftone ? picture.width : w;
        layout.pictureHeight = halftone ? picture.height : h;
    } else {
        layout.pictureWidth = tw;
        layout.pictureHeight = th;
    }
    layout.cellWidth = tw;
    // Done after the cells are settled, so a long title widens the image without stretching them.
    // A grid of 420 under a title of 500 moves 40 to the right.
    if (titleWidth > layout.width) {
        layout.titleOffset = (titleWidth - layout.width) / 2;
        layout.width = titleWidth;
    }
    return layout;
}

std::string titleText(const StripParams& p, PixelType sourceType)
{
    if (p.kind == StripKind::Halftone)
        return p.channels == kColourHalftone ? "Color " + p.title : p.title;
    if (sourceType == IMT_GRAY)
        return p.title;
    // The mask keeps the index within the eight names. Gray sources and halftones have returned
    // before this, as channel names say nothing about them.
    return p.title + "," + kChannelNames[static_cast<size_t>(p.channels & 7)];
}

/// The progress report, scaled down to 16 bits.
class StripProgress {
public:
    StripProgress(const ProgressBlock* block, const char* title, int64_t total)
        : procedure_(block ? block->procedure : nullptr)
    {
        // Steps are shifted by as much as the total: 100000 becomes 25000 with a shift of 2, and
        // step 99999 is reported as 24999.
        while (total > kMaxSteps) {
            total >>= 1;
            ++shift_;
        }
        send(PROGRESS_START, 0, 0, reinterpret_cast<intptr_t>(title));
        send(PROGRESS_RANGE, 0, static_cast<int>(total));
    }
    // Runs on every way out of the scope, so the progress report also ends after a cancelled or
    // failed run.
    ~StripProgress() { send(PROGRESS_END); }
    StripProgress(const StripProgress&) = delete;
    StripProgress& operator=(const StripProgress&) = delete;

    [[nodiscard]] bool cancelledAt(int64_t step)
    {
        return send(PROGRESS_STEP, static_cast<int>(step >> shift_)) == 1;
    }

private:
    int16_t send(int16_t code, int a = 0, int b = 0, intptr_t c = 0)
    {
        // Without a progress block nothing is reported, and the answer 0 means that the run cannot
        // be cancelled.
        return procedure_ ? procedure_(code, static_cast<int16_t>(a), static_cast<int16_t>(b), c)
                          : int16_t{0};
    }

    ProgressProc procedure_;
    int shift_ = 0;
};

enum class Outcome { Done, Cancelled, Failed };

/// The display settings of the source's channels, put back when the scope ends.
class SavedLuts {
public:
    explicit SavedLuts(const Instance& source) : source_(source)
    {
        const auto count = source.ask<int16_t>(IMC_LUTCOUNT);
        for (int16_t channel = 0; channel < std::min<int16_t>(count, 4); ++channel) {
            // The pointer leads to the settings in use, not to a copy, so the old values are kept
            // beside it and written back through it. A channel without settings is left out.
            if (auto* params = source.ask<LutParams*>(IMC_LUTPARAMS, channel))
                saved_.push_back({params, {params->brightness, params->contrast, params->gammaCode}});
        }
    }
    ~SavedLuts()
    {
        for (const auto& [params, lut] : saved_)
            set(params, lut);
        // The values alone do not change the table in use, so it is built again from the restored
        // ones.
        source_.send(IMC_LUTBUILD);
    }
    SavedLuts(const SavedLuts&) = delete;
    SavedLuts& operator=(const SavedLuts&) = delete;

    static void set(LutParams* params, TileLut lut)
    {
        params->brightness = lut.brightness;
        params->contrast = lut.contrast;
        params->gammaCode = lut.gammaCode;
    }

private:
    const Instance& source_;
    std::vector<std::pair<LutParams*, TileLut>> saved_;
};

/// Spreads the lines of `from` over the height of `to` by nearest line: `prepare(line)` readies each source
/// line, and `store(target)` writes it into each line of `to` that it lands on. Each source line is a step.
template <class Prepare, class Store>
Outcome spreadLines(const Instance& from, const Instance& to, StripProgress& progress, int64_t base,
                    Prepare&& prepare, Store&& store)
{
    const int height = to.height();
    int accumulator = 0;
    int next = 0;
    for (int k = 0; k < from.height(); ++k) {
        // Asked before any work on the line, so a cancelled run stops within one source line.
        if (progress.cancelledAt(base + k))
            return Outcome::Cancelled;
        const std::span<const uint8_t> line = from.line<const uint8_t>(k);
        if (line.empty())
            return Outcome::Failed;
        // Runs even for a line that lands nowhere, as happens when the height shrinks.
        prepare(line);
        for (; accumulator < height && next < height; accumulator += from.height(), ++next) {
            const std::span<uint8_t> target = to.line<uint8_t>(next);
            if (target.empty())
                return Outcome::Failed;
            store(target);
        }
        accumulator -= height;
    }
    return Outcome::Done;
}

/// Sets the tile's values on the channels that vary and answers the table that they build.
DisplayLut tileTable(const Instance& source, const StripParams& p, TileLut lut)
{
    const auto count = source.ask<int16_t>(IMC_LUTCOUNT);
    const TileLut neutral{50, 45, IMGAMMATOCODE(10000)};
    // With a single set of settings there are no separate channels, so the tile's values go to set
    // 0 and the channel choice has no effect.
    if (count <= 1) {
        if (auto* params = source.ask<LutParams*>(IMC_LUTPARAMS, 0))
            SavedLuts::set(params, lut);
    } else {
        // The overall set is made neutral, so the difference between tiles comes from the separate
        // channels alone.
        if (auto* params = source.ask<LutParams*>(IMC_LUTPARAMS, 0))
            SavedLuts::set(params, neutral);
        for (int16_t channel = 1; channel <= 3; ++channel) {
            auto* params = source.ask<LutParams*>(IMC_LUTPARAMS, channel);
            // Channels 1, 2 and 3 answer to bits 1, 2 and 4: a choice of 5 changes channels 1 and
            // 3. A channel that is not chosen keeps the values it had.
            if (params && (p.channels & (1 << (channel - 1))) != 0)
                SavedLuts::set(params, lut);
        }
    }
    // Has to come between setting the values and asking for the table, which would otherwise still
    // be the one of the tile before.
    source.send(IMC_LUTBUILD);
    return source.ask<DisplayLut>(IMC_GETLUT);
}

/// Brings each line of the tile source to the tile's width through the table and spreads the lines over the
/// tile's height by nearest line. A tile of the source's own size takes the table straight from line to line.
class TileCopier {
public:
    // Keeps references only; the source, the buffer and the palette have to outlive the copier.
    TileCopier(const Instance& from, std::vector<uint8_t>& buffer, const Palette768& palette)
        : from_(from), buffer_(buffer), palette_(palette)
    {
    }

    Outcome copy(const Instance& tile, const DisplayLut& lut, StripProgress& progress, int64_t base)
    {
        // Tiles made from the reduced copy take this way, as that copy has the picture's size.
        if (tile.width() == from_.width() && tile.height() == from_.height())
            return copyAsItIs(tile, lut, progress, base);
        size_t bytes = 0;
        const auto prepareLine = [&](std::span<const uint8_t> line) {
            bytes = prepare(line, tile.width(), lut);
        };
        return spreadLines(from_, tile, progress, base, prepareLine, [&](std::span<uint8_t> target) {
            // The smaller size keeps the copy inside the target line. A pixel type that prepare
            // does not handle gives 0 bytes, and the tile stays white.
            std::memcpy(target.data(), buffer_.data(), std::min(bytes, target.size()));
        });
    }

private:
    Outcome copyAsItIs(const Instance& tile, const DisplayLut& lut, StripProgress& progress, int64_t base)
    {
        const auto count = static_cast<uint16_t>(tile.width());
        for (int y = 0; y < tile.height(); ++y) {
            if (progress.cancelledAt(base + y))
                return Outcome::Cancelled;
            const std::span<const uint8_t> line = from_.line<const uint8_t>(y);
            const std::span<uint8_t> target = tile.line<uint8_t>(y);
            if (line.empty() || target.empty())
                return Outcome::Failed;
            // For palette and RGB sources the output is RGB, so the target holds three bytes for
            // each pixel.
            auto* chunks = reinterpret_cast<Rgb*>(target.data());
            switch (from_.type()) {
            case IMT_GRAY:
                // A gray line has one value for each pixel, and the red table serves for it.
                TOVAPPLYLUTGRAY(target.data(), line.data(), lut.red.data(), count);
                break;
            case IMT_PALETTE:
                TOVPALETTETOCHUNKS(chunks, line.data(), &palette_, count);
                // The colours looked up in the line above are already in the target, so the table
                // is applied in place.
                TOVAPPLYLUTCHUNKS(chunks, chunks, &lut, count);
                break;
            case IMT_RGB:
                TOVAPPLYLUTCHUNKS(chunks, reinterpret_cast<const Rgb*>(line.data()), &lut, count);
                break;
            default:
                break;
            }
        }
        return Outcome::Done;
    }

    size_t prepare(std::span<const uint8_t> line, int width, const DisplayLut& lut)
    {
        const auto count = static_cast<uint16_t>(width);
        const auto from = static_cast<uint16_t>(from_.width());
        auto* chunks = reinterpret_cast<Rgb*>(buffer_.data());
        switch (from_.type()) {
        case IMT_GRAY:
            XFRESAMPLE8(buffer_.data(), line.data(), count, from);
            TOVAPPLYLUTGRAY(buffer_.data(), buffer_.data(), lut.red.data(), count);
            return width;
        case IMT_PALETTE: {
            // The resampled indexes lie behind the room for the RGB line, so that writing the
            // colours does not overwrite indexes still to be read. Together they take 3 + 1 bytes
            // for each pixel, which is why the buffer has four.
            uint8_t* indexes = buffer_.data() + 3 * static_cast<size_t>(width);
            XFRESAMPLE8(indexes, line.data(), count, from);
            TOVPALETTETOCHUNKS(chunks, indexes, &palette_, count);
            TOVAPPLYLUTCHUNKS(chunks, chunks, &lut, count);
            return 3 * static_cast<size_t>(width);
        }
        case IMT_RGB:
            XFRESAMPLERGB(chunks, reinterpret_cast<const Rgb*>(line.data()), count, from);
            TOVAPPLYLUTCHUNKS(chunks, chunks, &lut, count);
            return 3 * static_cast<size_t>(width);
        default:
            return 0;
        }
    }

    const Instance& from_;
    std::vector<uint8_t>& buffer_;
    const Palette768& palette_;
};

/// Brings each source line to the tile's width, as RGB for colour output and as gray for bilevel output,
/// and halftones every tile line that it lands on. Without a halftone context, bilevel tiles are
/// thresholded and colour tiles stay white.
class HalftoneCopier {
public:
    /// `buffer` holds four bytes for each pixel of the wider of the output and the source, and `dots` three
    /// for each pixel of a tile.
    HalftoneCopier(const Instance& source, std::vector<uint8_t>& buffer, std::vector<uint8_t>& dots,
                   const Palette768& palette, bool colour)
        : source_(source), buffer_(buffer), dots_(dots), palette_(palette), colour_(colour)
    {
    }

    Outcome copy(const Instance& tile, HalftoneId context, StripProgress& progress, int64_t base)
    {
        const auto width = static_cast<uint16_t>(tile.width());
        return spreadLines(
            source_, tile, progress, base, [&](std::span<const uint8_t> line) { prepare(line, width); },
            [&](std::span<uint8_t> target) { store(tile, target, context, width); });
    }

private:
    /// The tile's line at the start of the buffer; what it is made from lies behind it.
    void prepare(std::span<const uint8_t> line, uint16_t width)
    {
        const auto from = static_cast<uint16_t>(source_.width());
        uint8_t* start = buffer_.data();
        // Skips the room of the finished line: three bytes for each pixel in colour, one in gray.
        uint8_t* behind = buffer_.data() + (colour_ ? 3 * size_t{width} : size_t{width});
        auto* chunks = reinterpret_cast<Rgb*>(start);
        auto* chunksBehind = reinterpret_cast<Rgb*>(behind);
        switch (source_.type()) {
        case IMT_GRAY:
            XFRESAMPLE8(start, line.data(), width, from);
            break;
        case IMT_PALETTE:
            if (colour_) {
                // Indexes are brought to the tile's width first and then turned into colours at
                // the start of the buffer.
                XFRESAMPLE8(behind, line.data(), width, from);
                TOVPALETTETOCHUNKS(chunks, behind, &palette_, width);
            } else {
                // For bilevel output the full source line becomes RGB and then gray in the same
                // place, and only then gets the tile's width. That needs width + 3 * from bytes,
                // which four for each pixel of the wider one always cover.
                TOVPALETTETOCHUNKS(chunksBehind, line.data(), &palette_, from);
                TOVCHUNKSTOGRAY(behind, chunksBehind, from);
                XFRESAMPLE8(start, behind, width, from);
            }
            break;
        case IMT_RGB:
            if (colour_) {
                XFRESAMPLERGB(chunks, reinterpret_cast<const Rgb*>(line.data()), width, from);
            } else {
                TOVCHUNKSTOGRAY(behind, reinterpret_cast<const Rgb*>(line.data()), from);
                XFRESAMPLE8(start, behind, width, from);
            }
            break;
        default:
            // An unknown pixel type gives a white line; three bytes for each pixel suffice for
            // colour and gray alike.
            std::fill_n(start, 3 * size_t{width}, uint8_t{255});
            break;
        }
    }

    void store(const Instance& tile, std::span<uint8_t> target, HalftoneId context, uint16_t width) const
    {
        if (colour_) {
            // Leaves the line as clear() made it, white.
            if (!context)
                return;
            TOVDTRLINE(context, dots_.data(), buffer_.data(), width);
            // The dots come as three bytes for each pixel, and only whether each is zero counts.
            // Red and blue dots without green give 0xE0 | 0x03 = 0xE3.
            for (size_t x = 0; x < width; ++x)
                target[x] = cornerIndex(dots_[3 * x], dots_[3 * x + 1], dots_[3 * x + 2]);
            return;
        }
        if (context)
            TOVDTRLINE(context, dots_.data(), buffer_.data(), width);
        else
            std::copy_n(buffer_.begin(), width, dots_.begin());
        // Without a context the dots are the plain gray values, and 128 parts black from white.
        // The first bit is passed on because a tile of a bilevel image can begin in the middle of
        // a byte.
        TOVPACKBITS(target.data(), dots_.data(), width, 128, static_cast<uint16_t>(tile.firstBit()));
    }

    /// The 3-3-2 index of a corner of the colour cube.
    static uint8_t cornerIndex(uint8_t red, uint8_t green, uint8_t blue)
    {
        return static_cast<uint8_t>((red != 0 ? 0xE0 : 0) | (green != 0 ? 0x1C : 0) | (blue != 0 ? 0x03 : 0));
    }

    const Instance& source_;
    std::vector<uint8_t>& buffer_;
    std::vector<uint8_t>& dots_;
    const Palette768& palette_;
    bool colour_;
};

void tell(const StripParams& p, const char* text)
{
    MessageBox({}, text, p.boxTitle, MB_OK | MB_ICONEXCLAMATION);
}

RECT rectOf(int left, int top, int width, int height)
{
    // Right and bottom belong to the rectangle, so a width of 100 from 4 ends at 103.
    return {clampToShort(left), clampToShort(top), clampToShort(left + width - 1),
            clampToShort(top + height - 1)};
}

// Serves one run. It refers to the source and the parameters without owning them, and owns the
// reduced copy that the tiles may be made from.
class Composer {
public:
    Composer(const Instance& source, const StripParams& params) : source_(source), p_(params) {}

    OwnedImage run(const ProgressBlock* block)
    {
        const PixelType type = source_.type();
        const SIZE size{clampToShort(source_.width()), clampToShort(source_.height())};
        std::string title = titleText(p_, type);
        const Resolution resolution = source_.image().resolution();
        // From dots per metre to dots per inch. The 500 makes up for what was cut off in the other
        // direction: 100 dots per inch are stored as 3937, and 3937 * 254 + 500 leads back to 100,
        // where without it 99 would come out.
        const int sourceDpi = static_cast<int>((int64_t{resolution.x} * 254 + 500) / 10000);
        // The title is measured beforehand, since the layout widens the image to hold it.
        const Layout layout = layOut(p_, size, sourceDpi, measureLabel(title).width);
        const int tiles = tileCount(p_);
        const PixelType outputType = outputTypeOf(type);
        // Has to be read before makeShrunkCopy and the copiers, which all use it.
        if (type == IMT_PALETTE)
            palette_ = source_.ask<Palette768>(IMC_GETPALETTE, 0);

        std::vector<uint8_t> buffer;
        std::vector<uint8_t> dots;
        try {
            // Four bytes for each pixel of the wider line cover both the finished line and the
            // intermediate one behind it. One allocation serves all tiles.
            buffer.resize(static_cast<size_t>(std::max<int>(layout.width, size.width)) * 4);
            if (halftone())
                dots.resize(3 * static_cast<size_t>(layout.pictureWidth));
        } catch (const std::bad_alloc&) {
            tell(p_, kNoMemory);
            return OwnedImage{};
        }
        OwnedImage output = createImage(layout.width, layout.height, outputType);
        if (!output) {
            tell(p_, kNoImage);
            return OwnedImage{};
        }
        const Image image(output.get());
        image.setPath("");
        if (halftone()) {
            // Halftones are sized for the output's resolution, so the image has to carry it: 300
            // dots per inch become 11811 per metre.
            const int32_t dotsPerMetre = int32_t{p_.outputDpi} * 3937 / 100;
            image.setResolution({dotsPerMetre, dotsPerMetre});
        } else {
            image.setResolution(resolution);
        }
        // At 100 percent or more the tiles are made from the source. Halftones are too, since they
        // need its full detail for their own resampling.
        if (!halftone() && p_.resize < 100)
            makeShrunkCopy(layout);
        if (outputType == IMT_PALETTE && halftone())
            image.setPalette(kPalette332);

        const GammaCodes codes = gammaCodesOf(p_);
        // Comes before the tiles, so the statement is recorded even when the run is cancelled
        // later.
        recordStatement(p_, codes);
        const Outcome outcome = fill(image, layout, codes, {buffer, dots}, title, tiles, block);
        if (outcome == Outcome::Done)
            return output;
        // A cancelled run ends without a message, as the user asked for it. In both cases the
        // unfinished output is freed on return.
        if (outcome == Outcome::Failed)
            tell(p_, kMemoryError);
        return OwnedImage{};
    }

private:
    bool halftone() const { return p_.kind == StripKind::Halftone; }

    PixelType outputTypeOf(PixelType type) const
    {
        if (halftone())
            return p_.channels == kColourHalftone ? IMT_PALETTE : IMT_BILEVEL;
        // A palette source gives RGB, because each tile's table can turn the same index into
        // another colour, which one palette for the whole image could not show.
        return type == IMT_PALETTE ? IMT_RGB : type;
    }

    /// An image of one tile's picture, made from the source once so that each tile only applies its table.
    /// Without one the tiles are made from the source itself.
    void makeShrunkCopy(const Layout& layout)
    {
        const PixelType type = source_.type();
        if (type != IMT_GRAY && type != IMT_PALETTE && type != IMT_RGB)
            return;
        OwnedImage image = createImage(layout.pictureWidth, layout.pictureHeight, type);
        if (!image)
            return;
        const Image copy(image.get());
        copy.setResolution(source_.image().resolution());
        if (type == IMT_PALETTE)
            copy.setPalette(palette_);
        // The instance is opened on the local image, which moves into its member only at the end,
        // once the instance is known to work.
        shrunk_.emplace(image.get(), IMA_READWRITE);
        if (!*shrunk_) {
            // The instance has to be closed before the local image is freed on return. With
            // shrunk_ empty, the later steps fall back to the source.
            shrunk_.reset();
            return;
        }
        // The copy shows itself as the source does, so that the channels that do not vary look the same.
        const auto count = std::min(source_.ask<int16_t>(IMC_LUTCOUNT), shrunk_->ask<int16_t>(IMC_LUTCOUNT));
        for (int16_t channel = 0; channel < std::min<int16_t>(count, 4); ++channel) {
            const auto* from = source_.ask<LutParams*>(IMC_LUTPARAMS, channel);
            auto* to = shrunk_->ask<LutParams*>(IMC_LUTPARAMS, channel);
            if (from && to)
                SavedLuts::set(to, {from->brightness, from->contrast, from->gammaCode});
        }
        shrunkImage_ = std::move(image);
    }

    /// Resamples each source line to the picture's width and spreads the lines over its height.
    Outcome fillShrunkCopy(std::vector<uint8_t>& buffer, StripProgress& progress, int64_t base)
    {
        const auto count = static_cast<uint16_t>(shrunk_->width());
        const auto from = static_cast<uint16_t>(source_.width());
        const bool rgb = source_.type() == IMT_RGB;
        // Palette lines are copied as indexes, one byte each like gray; their colours are looked
        // up when a tile is made.
        const size_t bytes = rgb ? 3 * size_t{count} : size_t{count};
        const auto resample = [&](std::span<const uint8_t> line) {
            if (rgb)
                XFRESAMPLERGB(reinterpret_cast<Rgb*>(buffer.data()),
                              reinterpret_cast<const Rgb*>(line.data()), count, from);
            else
                XFRESAMPLE8(buffer.data(), line.data(), count, from);
        };
        return spreadLines(source_, *shrunk_, progress, base, resample, [&](std::span<uint8_t> target) {
            std::memcpy(target.data(), buffer.data(), std::min(bytes, target.size()));
        });
    }

    struct Buffers {
        std::vector<uint8_t>& line;
        std::vector<uint8_t>& dots;
    };

    Outcome fill(const Image& image, const Layout& layout, GammaCodes codes, Buffers buffers,
                 std::string& title, int tiles, const ProgressBlock* block)
    {
        const int h = source_.height();
        // Without a reduced copy no steps are set aside for making one.
        const int64_t shrinking = shrunk_ ? h : 0;
        // Counts output lines for clearing, source lines for the copy and source lines for each
        // tile. An output 325 high with 12 tiles of a source 480 high, with a copy, makes 5760 +
        // 480 + 325 = 6565 steps.
        StripProgress progress(block, p_.title.c_str(), int64_t{h} * tiles + shrinking + layout.height);
        if (const Outcome cleared = clear(image, progress); cleared != Outcome::Done)
            return cleared;
        if (shrunk_) {
            // Starts at layout.height, since clearing has used the steps before it.
            if (const Outcome filled = fillShrunkCopy(buffers.line, progress, layout.height);
                filled != Outcome::Done)
                return filled;
        }
        // Has to exist before the first tile changes the settings. It puts them back on every
        // return from here on.
        const SavedLuts saved(source_);
        const Instance& tileSource = shrunk_ ? *shrunk_ : source_;
        TileCopier copier(tileSource, buffers.line, palette_);
        HalftoneCopier halftoner(source_, buffers.line, buffers.dots, palette_,
                                 p_.channels == kColourHalftone);
        for (int row = 0; row < p_.rows; ++row) {
            for (int column = 0; column < p_.columns; ++column) {
                // Tiles are numbered along the rows: row 1, column 2 of a grid with 4 columns is
                // tile 6.
                const TilePlace place{row * p_.columns + column, row, column};
                const Outcome made = halftone() ? halftoneTile(image, layout, halftoner, progress, place)
                                                : tile(image, layout, codes, copier, progress, place);
                if (made != Outcome::Done)
                    return made;
            }
        }
        const OpenInstance band(image.id(), IMA_READWRITE,
                                rectOf(0, 0, layout.width, std::min(layout.height, kTitleBand + 1)));
        if (!band)
            return Outcome::Failed;
        drawText(band, title, Alignment::Top);
        return Outcome::Done;
    }

    static Outcome clear(const Image& image, StripProgress& progress)
    {
        const OpenInstance all(image.id(), IMA_READWRITE);
        if (!all)
            return Outcome::Failed;
        for (int y = 0; y < all.height(); ++y) {
            const std::span<uint8_t> line = all.line<uint8_t>(y);
            if (line.empty())
                return Outcome::Failed;
            // All bits set mean white for each output type: gray, RGB, bilevel, and index 255 of
            // the 3-3-2 palette. Tiles that are left out later rely on this.
            std::ranges::fill(line, uint8_t{255});
            if (progress.cancelledAt(y))
                return Outcome::Cancelled;
        }
        return Outcome::Done;
    }

    Outcome halftoneTile(const Image& image, const Layout& layout, HalftoneCopier& copier,
                         StripProgress& progress, TilePlace place)
    {
        const bool oneType = p_.varyMode == kOneTypeAllScreens;
        // Either one halftone type goes through the screens, or each tile has the type of its
        // number with the screen listed for it.
        const auto style = static_cast<int16_t>(oneType ? p_.halftoneType : place.index);
        const auto screen = static_cast<int16_t>(oneType ? place.index : screenOf(place.index));
        // Also leaves out the label: with 6 types in a grid of 8, tiles 6 and 7 stay empty.
        if (style >= static_cast<int>(p_.typeNames.size()))
            return Outcome::Done; // tiles beyond the halftone types stay white
        return placeTile(image, layout, progress, place, [&](const Instance& picture, int64_t base) {
            const int16_t code = p_.channels == kColourHalftone ? IMT_RGB : IMT_GRAY;
            // Opened for this tile alone and closed after it. If it cannot be opened the run goes
            // on, as the copier has a way of its own for a missing context.
            const OwnedHalftone context(TOVDTROPEN(style, screen, code, static_cast<uint16_t>(layout.width)));
            return copier.copy(picture, context.get(), progress, base);
        });
    }

    int screenOf(int tile) const
    {
        // A tile beyond the list of screens gets screen 0.
        return static_cast<size_t>(tile) < p_.screens.size() ? p_.screens[static_cast<size_t>(tile)] : 0;
    }

    Outcome tile(const Image& image, const Layout& layout, GammaCodes codes, TileCopier& copier,
                 StripProgress& progress, TilePlace place)
    {
        return placeTile(image, layout, progress, place, [&](const Instance& picture, int64_t base) {
            // The settings are changed on whatever the tile is made from, so with a reduced copy
            // the source's own display is not touched.
            const DisplayLut lut = tileTable(shrunk_ ? *shrunk_ : source_, p_, tileLut(p_, codes, place));
            return copier.copy(picture, lut, progress, base);
        });
    }

    /// Opens the tile's picture, has it copied, and labels it.
    template <class Copy>
    Outcome placeTile(const Image& image, const Layout& layout, StripProgress& /*progress*/, TilePlace place,
                      Copy&& copy)
    {
        const GammaCodes codes = gammaCodesOf(p_);
        // With pictures 80 high and a band of 20, row 2 starts at 100 * 2 + 25 = 225; with cells
        // 100 wide, column 1 starts at 104 + 4 = 108, plus the title's offset.
        const int top = (layout.pictureHeight + layout.band) * place.row + kTitleBand;
        const int cellLeft = (layout.cellWidth + kGap) * place.column + layout.titleOffset + kGap;
        std::optional<OpenInstance> picture;
        picture.emplace(image.id(), IMA_READWRITE,
                        rectOf(cellLeft + layout.cellOffset, top, layout.pictureWidth, layout.pictureHeight));
        if (!*picture)
            return Outcome::Failed;
        // Each tile has as many steps as the source has lines, even if its copy needs fewer, so
        // the number never goes back from one tile to the next.
        const int64_t base =
            int64_t{place.index} * source_.height() + layout.height + (shrunk_ ? source_.height() : 0);
        if (const Outcome copied = copy(*picture, base); copied != Outcome::Done)
            return copied;
        if (layout.showBand) {
            // The picture is closed before the band below it is opened on the same image. The
            // label then has the full width of the cell, which can be more than the picture's.
            picture.reset();
            picture.emplace(
                image.id(), IMA_READWRITE,
                rectOf(cellLeft, top + layout.pictureHeight, layout.cellWidth, layout.label.height));
            if (!*picture)
                return Outcome::Failed;
        }
        // Without a band this is still the picture, so the label lies over its lower edge. It is
        // drawn after the copy, which would otherwise cover it.
        drawText(*picture, tileLabel(p_, codes, place), Alignment::Bottom);
        return Outcome::Done;
    }

    const Instance& source_;
    const StripParams& p_;
    Palette768 palette_{};
    OwnedImage shrunkImage_;
    std::optional<OpenInstance> shrunk_; ///< closed before its image goes
};

} // namespace

OwnedImage composeTestStrips(const Instance& source, const StripParams& params, const ProgressBlock* progress)
{
    // The Composer lives until run returns, which is as long as its references to source and
    // params are needed.
    return Composer(source, params).run(progress);
}

} // namespace qv::tilegrid
