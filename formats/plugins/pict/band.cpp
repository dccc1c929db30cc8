/*
 * Reads one bitmap or pixel map of a PICT picture. The constructor consumes its description in the
 * order of the stream and leaves the input at the first row; `readRow` is then called once for
 * each row from top to bottom, since the size of a packed row is known only from the count before
 * it. A row is taken, unpacked if need be, and converted to samples or RGB. The checks in the
 * constructor and in `unpack` ensure that a row holds the whole width before it is converted.
 */
#include "formats/plugins/pict/band.h"

#include "formats/plugins/pict/opcodes.h"

namespace qv::formats::pict {

Extent readRectangle(Input& in)
{
    const ByteView edges = in.take(8);
    const auto edge = [&](size_t at) { return static_cast<int16_t>(big16(edges, at)); };
    // The edges come as top, left, bottom and right. They are signed, so the differences may be
    // zero or negative until the caller has checked them.
    return {edge(6) - edge(2), edge(4) - edge(0)};
}

Band::Band(Input& in, Opcode opcode)
{
    const bool isDirect = opcode >= kDirectBitsRect;
    if (isDirect)
        in.big32(); // the base address
    const int rowWord = in.big16();
    rowBytes_ = rowWord & ~kPixelMapFlag;
    extent_ = readRectangle(in);
    requireImageSize(extent_.width, extent_.height);

    if (isDirect || (rowWord & kPixelMapFlag)) {
        readPixelMap(in);
        const bool indexed =
            components_ == 1 && (pixelBits_ == 1 || pixelBits_ == 2 || pixelBits_ == 4 || pixelBits_ == 8);
        const bool colored = pixelBits_ == 32 ? components_ == 3 || components_ == 4
                                              : components_ == 3 && (pixelBits_ == 16 || pixelBits_ == 24);
        // Comes before the colours are read, because the depth sets the size of their table.
        require(isDirect ? colored : indexed, IFFERR_BADTYPE);
        if (indexed)
            readColors(in);
    }
    require(rowBytes_ >= usedRowBytes(), IFFERR_NOTFORMAT);

    constexpr int kRectanglesAndMode = 18;
    in.take(kRectanglesAndMode);
    if (opcode == kBitsRegion || opcode == kPackedBitsRegion || opcode == kDirectBitsRegion)
        skipShape(in);
}

void Band::readPixelMap(Input& in)
{
    constexpr size_t kSizeAfterBounds = 36;
    const ByteView map = in.take(kSizeAfterBounds);
    packType_ = big16(map, 2);
    resolution_ = {big16(map, 8), big16(map, 12)};
    pixelBits_ = big16(map, 18);
    components_ = big16(map, 20);
    require(packType_ <= kPackedPlanes, IFFERR_UNSUPPORTED);
}

void Band::readColors(Input& in)
{
    constexpr size_t kSeedAndFlags = 6, kEntrySize = 8;
    in.take(kSeedAndFlags);
    // The file stores the count less one. 255 means 256 entries, and 0xFFFF wraps to none.
    const size_t count = static_cast<uint16_t>(in.big16() + 1);
    ColorTable colors(pixelBits_);
    for (size_t i = 0; i < count; ++i) {
        const ByteView entry = in.take(kEntrySize);
        // Entries beyond the table are still read, so that the input ends up behind them. Each
        // component has 16 bits, of which the upper byte is kept.
        if (i < colors.size())
            colors[i] = {entry[2], entry[4], entry[6]};
    }
    colors_ = colors;
}

ColorClass Band::colorClass() const
{
    return components_ > 1 ? IFFCL_RGB : pixelBits_ == 1 ? IFFCL_BILEVEL : IFFCL_PALETTE;
}

int Band::componentBits() const
{
    return pixelBits_ == 16 ? 5 : std::min(pixelBits_, 8);
}

bool Band::continues(const Band& other) const
{
    return extent_.width == other.extent_.width && pixelBits_ == other.pixelBits_;
}

bool Band::isPacked() const
{
    return rowBytes_ >= kShortestPackedRow && packType_ != kUnpacked && packType_ != kUnpackedTriples;
}

size_t Band::pixelBytes() const
{
    if (packType_ == kUnpackedTriples)
        return sizeof(Rgb);
    // Packed rows leave out an unused fourth byte: 100 pixels of 32 bits with three components use
    // 300 bytes, but 400 when not packed.
    return isPacked() ? components_ : pixelBits_ / 8;
}

size_t Band::usedRowBytes() const
{
    return pixelBits_ > 16 ? extent_.width * pixelBytes() : packedSize(extent_.width, pixelBits_);
}

ByteView Band::takeRow(Input& in) const
{
    // The count before a packed row is a word for long rows and a byte for short ones; reading the
    // wrong one would shift all that follows.
    if (isPacked())
        return in.take(rowBytes_ > kLongestShortRow ? in.big16() : in.byte());
    return in.take(packType_ == kUnpackedTriples && pixelBits_ > 16 ? usedRowBytes() : rowBytes_);
}

ByteView Band::unpack(ByteView packed)
{
    constexpr size_t kFirstRun = 128;
    const size_t unit = packType_ == kPackedWords ? 2 : 1;
    unpacked_.clear();
    while (!packed.empty()) {
        const size_t code = packed[0];
        const size_t size = code < kFirstRun ? (code + 1) * unit : unit;
        // Codes below 128 copy code + 1 units and the others repeat one unit: 0xFE 0xAA gives
        // three bytes 0xAA, and in words 0xFE 0x12 0x34 gives 0x1234 three times.
        const size_t times = code < kFirstRun ? 1 : 257 - code;
        // The size must be less than what is left, because the code itself takes a byte.
        require(size < packed.size() && unpacked_.size() + times * size <= rowBytes_, IFFERR_READ);
        const ByteView piece = packed.subspan(1, size);
        for (size_t i = 0; i < times; ++i)
            unpacked_.insert(unpacked_.end(), piece.begin(), piece.end());
        packed = packed.subspan(1 + size);
    }
    require(unpacked_.size() >= usedRowBytes(), IFFERR_READ);
    // The view points into `unpacked_` and holds until the next row is unpacked.
    return unpacked_;
}

void Band::readRow(Input& in, ByteSpan line, SampleLayout layout)
{
    const ByteView row = isPacked() ? unpack(takeRow(in)) : takeRow(in);
    if (colorClass() == IFFCL_RGB)
        return convertColors(row, line);
    unpackSamples(line.data(), row.data(), extent_.width, pixelBits_, layout,
                  pixelBits_ == 1 ? Polarity::Inverted : Polarity::Normal);
}

/// A fourth component comes before the colours.
void Band::convertColors(ByteView row, ByteSpan line) const
{
    const size_t width = extent_.width;
    if (pixelBits_ == 16) {
        for (size_t x = 0; x < width; ++x)
            expand555(&line[3 * x], big16(row, 2 * x));
        return;
    }
    const size_t size = pixelBytes(), dropped = size - sizeof(Rgb);
    // Rows too short for packing hold whole pixels even if the type names planes. Of four planes
    // the first is skipped: at a width of 100, red starts at byte 100.
    if (packType_ == kPackedPlanes && isPacked())
        return interleavePlanes(line.data(), &row[dropped * width], width, width);
    for (size_t x = 0; x < width; ++x)
        std::copy_n(&row[x * size + dropped], sizeof(Rgb), &line[3 * x]);
}

} // namespace qv::formats::pict
