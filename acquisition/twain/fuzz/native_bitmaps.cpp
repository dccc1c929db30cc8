// Whatever block a source hands over as its native bitmap, and whatever strips it answers, a header that is
// accepted describes lines that lie inside the block, the image lines take exactly their length, and a strip
// that is taken fits the buffer that it was written into.

#include "acquisition/twain/transfer_lines.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace qv::pellway;

namespace {

void takeBitmap(std::span<const uint8_t> input)
{
    Layout layout{.native = true};
    Palette768 palette{};
    const Bitmap bitmap = describeBitmap(input, layout, palette);
    if (bitmap.error != 0)
        return;
    if (layout.width < 1 || layout.width > kMaximumWidth || layout.height < 0 ||
        layout.sourceLine < rowBytes(layout))
        std::abort();
    // Exactly as long as the block and the image line, so that the sanitizer sees any step beyond them.
    const std::vector<uint8_t> block(input.begin(), input.end());
    std::vector<uint8_t> line(layout.imageLine);
    const Table table{};
    for (int y = 0; y < layout.height; ++y) {
        const size_t at = bitmap.bitsOffset + static_cast<size_t>(layout.height - 1 - y) * layout.sourceLine;
        if (at + rowBytes(layout) > block.size())
            std::abort();
        convertLine(layout, block.data() + at, line.data(), y % 2 ? &table : nullptr);
    }
}

/// The first bytes as the image information of a memory transfer, the next as a strip's answer.
void takeStrip(std::span<const uint8_t> input)
{
    if (input.size() < 16)
        return;
    Layout layout{.width = 1 + (input[0] | input[1] << 8) % kMaximumWidth, // as the image that was made
                  .height = 1,
                  .bits = 1 + input[2] % 8,
                  .samples = input[3] % 2 ? 3 : 1};
    layout.kind = layout.samples == 1 ? (layout.bits == 1 ? Kind::Bilevel : Kind::Gray)
                                      : (layout.bits == 1 ? Kind::Palette : Kind::Rgb);
    setLines(layout);
    TW_IMAGEMEMXFER strip{};
    std::memcpy(&strip.BytesPerRow, input.data() + 4, 4);
    std::memcpy(&strip.BytesWritten, input.data() + 8, 4);
    strip.BytesPerRow %= 1U << 17;
    const size_t buffer = (input[12] | input[13] << 8) + layout.sourceLine;
    const std::optional<size_t> rows = stripRows(strip, layout, buffer);
    if (!rows)
        return;
    if (*rows < 1 || *rows * strip.BytesPerRow > buffer || strip.BytesPerRow < rowBytes(layout))
        std::abort();
    const std::vector<uint8_t> row(strip.BytesPerRow, input[14]);
    std::vector<uint8_t> line(layout.imageLine);
    convertLine(layout, row.data(), line.data(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    takeBitmap({data, size});
    takeStrip({data, size});
    return 0;
}
