/*
 * Turns packed bitmap rows into run-length packets and back. The decoder keeps one row buffer and
 * a column across calls: an end of line resets the column, while a delta to a later row leaves it,
 * so rows must be decoded in file order. The encoder splits each row into runs and literals, and
 * its caller closes the bitmap after the last row.
 */
#include "formats/plugins/bmp/run_lengths.h"

#include "formats/plugins/bmp/bmp.h"

namespace qv::formats::bmp {
namespace {

constexpr int kEscape = 0;
constexpr int kEndOfLine = 0;
constexpr int kEndOfBitmap = 1;
constexpr int kDelta = 2;
constexpr size_t kShortestLiteral = 3;

/// A run stops short of the last three bytes, so that what follows can be a literal.
size_t runAtStart(ByteView rest, size_t longest)
{
    size_t count = 1;
    while (count + kShortestLiteral < rest.size() && count < longest && rest[count] == rest[0])
        ++count;
    return count;
}

// Needs at least three bytes in `rest`, because after an escape the counts 0 to 2 have other
// meanings. It stops where two equal bytes begin, but takes them in if they are the last two: 1 2
// 3 4 5 5 stops at 4, then gives 6.
size_t literalAtStart(ByteView rest, size_t longest)
{
    size_t count = kShortestLiteral;
    while (count < std::min(rest.size(), longest) &&
           (count + 1 == rest.size() || rest[count] != rest[count + 1]))
        ++count;
    return count + 2 == rest.size() && rest.size() <= longest ? rest.size() : count;
}

} // namespace

RunLengthDecoder::RunLengthDecoder(size_t width, int depth)
    : width_(width), depth_(depth), pixels_(rowBytes(width, depth) * 8 / depth)
{
}

// The view points into `pixels_`, so the next call overwrites it.
ByteView RunLengthDecoder::decodeRow(Input& in)
{
    std::ranges::fill(pixels_, 0);
    if (emptyRows_ > 0) {
        --emptyRows_;
        return {pixels_.data(), width_};
    }

    for (;;) {
        const ByteView packet = in.take(2);
        const uint8_t count = packet[0], value = packet[1];
        if (count == kEscape) {
            if (!followEscape(in, value))
                return {pixels_.data(), width_};
        } else if (depth_ == 8) {
            std::ranges::fill(nextPixels(count), value);
        } else {
            const ByteSpan run = nextPixels(count);
            for (size_t i = 0; i < run.size(); ++i)
                run[i] = i % 2 == 0 ? value >> 4 : value & 0xF;
        }
    }
}

bool RunLengthDecoder::followEscape(Input& in, int escape)
{
    switch (escape) {
    case kEndOfLine:
        x_ = 0;
        return false;
    case kEndOfBitmap:
        // The rows after this one then come out blank without reading any input.
        emptyRows_ = kMaxImageSide;
        return false;
    case kDelta: {
        const uint8_t across = in.byte();
        require(across <= pixels_.size() - x_, IFFERR_READ);
        nextPixels(across);
        const int rows = in.byte();
        // With 2 rows down, this row ends here, one blank row follows, and the next resumes at
        // column `x_`.
        emptyRows_ = std::max(rows - 1, 0);
        return rows == 0;
    }
    default:
        // The literal is consumed whole with its padding even if the row has no room for it: 5
        // pixels of 4 bits take 3 bytes, padded to 4.
        const ByteView literal = in.take(roundUp(packedSize(escape, depth_), 2));
        const ByteSpan pixels = nextPixels(escape);
        unpackSamples(pixels.data(), literal.data(), pixels.size(), depth_, IFFLAYOUT_RAW);
        return true;
    }
}

ByteSpan RunLengthDecoder::nextPixels(size_t count)
{
    const size_t room = std::min(count, pixels_.size() - x_);
    x_ += room;
    return {pixels_.data() + x_ - room, room};
}

void encodeRow(Output& out, ByteView row, size_t width, int depth)
{
    const size_t pixelsPerByte = 8 / depth;
    const size_t longest = UINT8_MAX / pixelsPerByte;
    while (!row.empty()) {
        const size_t run = runAtStart(row, longest);
        const bool isRun = run > 1 || row.size() < kShortestLiteral;
        const size_t count = isRun ? run : literalAtStart(row, longest);
        // The last byte may be half used: 5 pixels of 4 bits fill 3 bytes, and the packet must say
        // 5, not 6.
        const size_t pixels = std::min(count * pixelsPerByte, width);
        if (isRun) {
            out.byte(pixels);
            out.byte(row[0]);
        } else {
            out.byte(kEscape);
            out.byte(pixels);
            out.bytes(row.first(count));
            out.zeros(count % 2);
        }
        row = row.subspan(count);
        width -= pixels;
    }
    out.byte(kEscape);
    out.byte(kEndOfLine);
}

void endBitmap(Output& out)
{
    out.byte(kEscape);
    out.byte(kEndOfBitmap);
}

} // namespace qv::formats::bmp
