/*
 * Presents a TIFF file as a reader whose pages can be selected in any order. Opening and page
 * selection both end in describePage, which builds a Page for libtiff's current directory and
 * passes its shape on to the descriptor. Lines then flow from Page::row through unpackSamples into
 * the caller's layout, while items such as texts, palette and resolution are read from the tags on
 * request.
 */
#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"
#include "standins/formats/tiff/page.h"

namespace qv::formats::tiff {
namespace {

Compression compressionOf(TIFF* tiff)
{
    // TIFFGetField leaves its output alone when a tag is absent, so these values stand in for
    // missing tags.
    uint16_t scheme = COMPRESSION_NONE, predictor = PREDICTOR_NONE;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &scheme);
    switch (scheme) {
    case COMPRESSION_NONE:
        return IFFCOMP_NONE;
    case COMPRESSION_PACKBITS:
        return IFFCOMP_RLE;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
        return IFFCOMP_CCITT1D;
    case COMPRESSION_CCITTFAX4:
        return IFFCOMP_CCITTG4;
    case COMPRESSION_LZW:
        TIFFGetField(tiff, TIFFTAG_PREDICTOR, &predictor);
        return predictor == PREDICTOR_NONE ? IFFCOMP_LZW : IFFCOMP_LZWHPRED;
    case COMPRESSION_JPEG:
        return IFFCOMP_JPEG;
    // Schemes without a name of their own here can still be decoded, since Page asks libtiff
    // whether it has the codec.
    default:
        return IFFCOMP_DEFAULT;
    }
}

LineOrder lineOrderOf(TIFF* tiff)
{
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation);
    return orientation == ORIENTATION_BOTLEFT ? IFFORDER_BOTTOMUP : IFFORDER_TOPDOWN;
}

DotsPerInch resolutionOf(TIFF* tiff)
{
    constexpr double kCentimetresPerInch = 2.54;
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    // Without a unit the numbers give just a ratio of the axes, so no resolution is reported.
    require(unit != RESUNIT_NONE && TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x), IFFERR_UNSUPPORTED);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y);
    const double scale = unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1;
    // Adding 0.5 before truncation rounds to the nearest: 118 dots per centimetre are 299.72 per
    // inch, which becomes 300.
    return {truncateToInt(x * scale + 0.5), truncateToInt(y * scale + 0.5)};
}

ColorTable colorMapOf(TIFF* tiff, int bits)
{
    const uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    require(TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue), IFFERR_READ);
    ColorTable colors(bits);
    // The map holds 16-bit values and the high byte is kept, so 0x8080 becomes 0x80.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = {static_cast<uint8_t>(red[i] >> 8), static_cast<uint8_t>(green[i] >> 8),
                     static_cast<uint8_t>(blue[i] >> 8)};
    return colors;
}

class TiffReader : public Reader {
public:
    TiffReader(const Location& location, ImageFileDesc& desc)
        : Reader(desc), document_(location, Access::Read)
    {
        describePage();
    }

    void control(const Request& request) override
    {
        // Text items share one path, with the tag found from the code, so the switch deals with
        // the remaining codes.
        if (const std::optional<uint32_t> tag = textTagOf(request.code())) {
            const char* text = nullptr;
            require(TIFFGetField(currentPage(), *tag, &text) && text, IFFERR_BADARG);
            return request.giveText(text);
        }
        switch (request.code()) {
        case IFFC_PALETTE:
            return colors().give(request, layout_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return request.giveResolution(resolutionOf(currentPage()));
        case IFFC_PAGECOUNT:
            return request.giveWord(pageCount());
        case IFFC_SELECTPAGE:
            return selectPage(request.number());
        default:
            return Reader::control(request);
        }
    }

    void close() override { document_.close(); }

private:
    // page_ is assigned after the Page has been built, so a page that is refused during selection
    // leaves it null.
    void describePage()
    {
        page_ = std::make_unique<Page>(document_);
        describe(page_->width(), page_->height(), page_->colorClass(), page_->bits(),
                 compressionOf(document_.get()), lineOrderOf(document_.get()));
    }

    /// After a selection that failed there is no page, until another succeeds.
    TIFF* currentPage() const
    {
        require(page_ != nullptr, IFFERR_READ);
        return document_.get();
    }

    int pageCount()
    {
        // Counting walks the chain of directories, so the result is kept. Zero can mean "not
        // counted yet" because the clamp gives at least 1, and its upper end makes the count fit a
        // signed word.
        if (pageCount_ == 0)
            pageCount_ =
                static_cast<int>(std::clamp<tdir_t>(TIFFNumberOfDirectories(document_.get()), 1, INT16_MAX));
        return pageCount_;
    }

    void selectPage(int32_t number)
    {
        // The number is checked before the current page is given up, so a number out of range
        // leaves that page readable.
        require(number >= 0 && number < pageCount(), IFFERR_BADARG);
        // The old Page describes the directory that is about to be replaced, so it goes before
        // libtiff moves on.
        page_.reset();
        require(TIFFSetDirectory(document_.get(), number), IFFERR_READ);
        describePage();
    }

    ColorTable colors() const
    {
        // A table fits just images with one sample of at most 8 bits per pixel. Gray ones have no
        // stored map and get a ramp.
        require(hasOneSample(image_.colorClass) && image_.bits <= 8, IFFERR_BADARG);
        return image_.colorClass == IFFCL_PALETTE ? colorMapOf(currentPage(), image_.bits)
                                                  : ColorTable::grayRamp(image_.bits);
    }

    void readLine(ByteSpan line) override
    {
        require(page_ != nullptr, IFFERR_READ);
        // The count is in samples. An RGB line has one byte per sample, so its size is the count;
        // other classes have one sample per pixel.
        const size_t count = image_.colorClass == IFFCL_RGB ? line.size() : width();
        unpackSamples(line.data(), page_->row(line_), count, image_.bits, layout_, page_->polarity());
    }

    // Any line can come next, since Page::row loads whichever band the line needs.
    std::optional<int> reposition(int line) override { return line; }

    Document document_;
    // Declared after document_, which it refers to, so it is destroyed first.
    std::unique_ptr<Page> page_;
    int pageCount_ = 0;
};

} // namespace
} // namespace qv::formats::tiff

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<tiff::TiffReader>(location, desc);
}
