// The RLE8 and RLE4 codings.
#pragma once

#include "formats/access/input.h"
#include "formats/access/output.h"

namespace qv::formats::bmp {

class RunLengthDecoder {
public:
    RunLengthDecoder(size_t width, int depth);

    /// The next row, a byte a pixel. Pixels that the file passes over are 0; runs that pass the row's end
    /// are cut there, as other programs read them.
    ByteView decodeRow(Input& in);

private:
    /// False when the escape ends the row.
    bool followEscape(Input& in, int escape);
    /// As many of the next `count` pixels as the row holds.
    ByteSpan nextPixels(size_t count);

    size_t width_;
    int depth_;
    std::vector<uint8_t> pixels_; ///< with the row's padding, which some programs code too
    size_t x_ = 0;
    int emptyRows_ = 0;
};

/// Codes the `width` pixels of a packed row, and the end of the line.
void encodeRow(Output& out, ByteView row, size_t width, int depth);
void endBitmap(Output& out);

} // namespace qv::formats::bmp
