/*
 * Writes images as flat files laid out by a description. Opening checks the image, finds the
 * matching description and builds the row form before the writer exists; the writer's constructor
 * then stores the header values. Each line is converted into row_ and spread over its cells, or
 * written in one piece if its colours are interleaved. Lines and palette both seek to their own
 * place, so they may come in any order.
 */
#include "common/pixel.h"
#include "formats/plugins/flat/row_form.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::flat {
namespace {

constexpr int kSmallestSide = 8;

bool canWrite(const ImageFileDesc& desc)
{
    return std::min(desc.width, desc.height) >= kSmallestSide &&
           (desc.compression == IFFCOMP_NONE || desc.compression == IFFCOMP_DEFAULT);
}

class FlatWriter : public FileWriter {
public:
    FlatWriter(const Location& location, ImageFileDesc& desc, Description description, RowForm form)
        : FileWriter(location, desc),
          description_(std::move(description)),
          form_(std::move(form)),
          row_(form_.rowBytes())
    {
        // The file is first extended to the offset, since a header value may lie beyond its
        // present end.
        for (const HeaderValue& value : description_.header) {
            out_.extendTo(value.offset);
            out_.seek(value.offset);
            out_.bytes(value.bytes);
        }
    }

    void seek(int line) override
    {
        // The height itself is allowed, as the position after the last line.
        require(line >= 0 && line <= image_.height, IFFERR_BADARG);
        line_ = line;
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            return takePalette(request);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        default:
            return FileWriter::control(request);
        }
    }

private:
    void takePalette(const Request& request)
    {
        require(description_.paletteOffset != Description::kNone && image_.bits <= 8, IFFERR_BADHANDLE);
        // Two bits give four colours, so 12 bytes.
        const size_t size = sizeof(Rgb) << image_.bits;
        if (request.answeredSize(size))
            return;
        const ByteView colors = request.data(size);
        attempt([&] {
            out_.seek(description_.paletteOffset);
            out_.bytes(colors);
            out_.flush();
        });
    }

    void writeLine(ByteView line) override
    {
        if (form_.isInterleaved())
            return writeInterleaved(line);
        form_.toRow(line, row_, layout_);
        // The cells are visited in the order in which the row holds them, channel by channel, so
        // rest just moves forward by one cell each time.
        ByteView rest = row_;
        for (size_t channel = 0; channel < form_.channels(); ++channel) {
            const Cells cells = form_.cellsOf(line_, channel);
            for (size_t i = 0; i < cells.count; ++i, rest = rest.subspan(cells.size)) {
                out_.seek(cells.positionOf(i));
                out_.bytes(rest.first(cells.size));
            }
        }
    }

    /// In one piece, where other spaced samples need a seek each.
    void writeInterleaved(ByteView line)
    {
        const auto startOf = [&](size_t channel) { return form_.cellsOf(line_, channel).position; };
        // The lowest colour need not be the first. With a sample offset of -1 the colours start at
        // 2, 1 and 0 past this point, and a pixel 1 2 3 is stored as 3 2 1.
        const int64_t start = std::min({startOf(0), startOf(1), startOf(2)});
        out_.seek(start);
        // The loops below fill every claimed byte: each channel covers every third one from its
        // own start.
        const ByteSpan row = out_.claim(line.size());
        for (size_t channel = 0; channel < 3; ++channel) {
            const ByteSpan samples = row.subspan(startOf(channel) - start);
            for (size_t i = 0; i < line.size(); i += 3)
                samples[i] = line[i + channel];
        }
    }

    void finish() override
    {
        // Covers lines that were not written and the gap after the last sample. The multiplication
        // is done in 64 bits, as large images exceed 32.
        out_.extendTo(description_.startOffset + int64_t{image_.height} * description_.lineOffset);
    }

    Description description_;
    RowForm form_;
    std::vector<uint8_t> row_;
};

} // namespace
} // namespace qv::formats::flat

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    using namespace flat;
    // Everything that can refuse the image comes before the writer is made, so a refusal leaves an
    // existing file as it was.
    require(canWrite(desc), IFFERR_BADHANDLE);
    Description description = describeImage(loadDescriptionText(), desc);
    // The lines of a wider image would overwrite one another.
    require(desc.width <= description.width, IFFERR_BADHANDLE);
    // Uses the width of the image, which may be less than the described one. It must be built
    // before the description is moved away below.
    RowForm form(description, desc.width, IFFERR_BADHANDLE);
    return std::make_unique<FlatWriter>(location, desc, std::move(description), std::move(form));
}
