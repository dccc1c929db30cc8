/*
 * Reads raw files by a description that is chosen when the file is opened. RowForm turns that
 * description into the positions of each line's cells; a line is gathered from them channel by
 * channel and then converted to the layout the caller wants.
 */
#include "formats/plugins/flat/row_form.h"
#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::flat {
namespace {

// Packs evenly spaced cells tightly into `to`. Cells close together are fetched in one read,
// distant ones singly, so that a wide spacing does not load everything between them. There must be
// at least one cell, since the last one's position is needed first.
void readCells(Input& in, const Cells& cells, uint8_t* to)
{
    constexpr int64_t kLongestSingleRead = 1 << 20;
    // Cells may run backwards: three single bytes at 10, 8 and 6 give a first of 6 and a reach of
    // 4. Five bytes are read, and the cells lie at 4, 2 and 0 among them.
    const int64_t first = std::min(cells.position, cells.positionOf(cells.count - 1));
    const int64_t reach = std::abs(cells.positionOf(cells.count - 1) - cells.position);
    const ByteView all = reach <= kLongestSingleRead ? in.takeAt(first, reach + cells.size) : ByteView{};
    for (size_t i = 0; i < cells.count; ++i) {
        const int64_t position = cells.positionOf(i);
        const ByteView cell = all.empty() ? in.takeAt(position, cells.size) : all.subspan(position - first);
        to = std::copy_n(cell.data(), cells.size, to);
    }
}

class FlatReader : public FileReader {
public:
    // The base class opens the input that describeFile reads; the form needs the description, and
    // the row buffer the form. The members must therefore stay declared in this order.
    FlatReader(const Location& location, ImageFileDesc& desc)
        : FileReader(location, desc),
          description_(describeFile(loadDescriptionText(), in_)),
          form_(description_, std::max(description_.width, 0), IFFERR_BADTYPE),
          row_(form_.rowBytes())
    {
        describe(description_.width, description_.height, description_.colorClass, description_.bits,
                 IFFCOMP_NONE);
    }

    void seek(int /*line*/) override { fail(IFFERR_BADHANDLE); }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            if (!request.answeredSize(sizeof(Palette768)))
                givePalette(request);
            return;
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        default:
            return FileReader::control(request);
        }
    }

private:
    void givePalette(const Request& request)
    {
        if (image_.colorClass == IFFCL_GRAY)
            return request.give(kIdentityLut);
        require(image_.colorClass == IFFCL_PALETTE, IFFERR_BADHANDLE);
        // The number of entries follows from the depth: 4 bits take 16 colours from the file.
        // Without a palette position the request succeeds and nothing is given.
        if (description_.paletteOffset != Description::kNone)
            request.give(in_.takeAt(description_.paletteOffset, sizeof(Rgb) << image_.bits));
    }

    /// Each line is found by its own position, so one that fails can be tried again.
    void readLines(uint8_t* lines, int count) override
    {
        failure_ = IFF_OK;
        FileReader::readLines(lines, count);
    }

    void readLine(ByteSpan line) override
    {
        // Channels are stored one behind the other, so with 4 pixels the second one starts at
        // row_[4], however the file mixes them.
        for (size_t channel = 0; channel < form_.channels(); ++channel)
            readCells(in_, form_.cellsOf(line_, channel), &row_[channel * width()]);
        form_.toLine(row_, line, layout_);
    }

    Description description_;
    RowForm form_;
    std::vector<uint8_t> row_;
};

} // namespace
} // namespace qv::formats::flat

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<flat::FlatReader>(location, desc);
}
