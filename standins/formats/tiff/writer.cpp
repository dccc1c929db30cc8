/*
 * Writes pictures as TIFF pages, either into a new file or behind the pages of an existing one.
 * openWriter checks the descriptor, and TiffWriter then collects items per page until the first
 * line arrives, when all tags are set at once. Each line is packed, inverted for fax schemes and
 * handed to libtiff. Selecting a page or closing completes the current page by writing its
 * directory.
 */
#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"
#include "platform/kernel/path.h"
#include "standins/formats/tiff/document.h"

#include <map>

namespace qv::formats::tiff {
namespace {

constexpr size_t kStripSize = 65536;
constexpr int kFloatBits = 32;

bool isFax(Compression compression)
{
    return compression == IFFCOMP_CCITT1D || compression == IFFCOMP_CCITTG4;
}

/// 0 for a compression that cannot be written.
int schemeOf(Compression compression)
{
    // The two LZW kinds share a scheme and differ in the predictor tag, which setLayoutTags adds.
    switch (compression) {
    case IFFCOMP_NONE:
        return COMPRESSION_NONE;
    case IFFCOMP_RLE:
        return COMPRESSION_PACKBITS;
    case IFFCOMP_CCITT1D:
        return COMPRESSION_CCITTRLE;
    case IFFCOMP_CCITTG4:
        return COMPRESSION_CCITTFAX4;
    case IFFCOMP_DEFAULT:
    case IFFCOMP_LZW:
    case IFFCOMP_LZWHPRED:
        return COMPRESSION_LZW;
    default:
        return 0;
    }
}

int photometricOf(const ImageFileDesc& image)
{
    if (image.colorClass == IFFCL_RGB)
        return PHOTOMETRIC_RGB;
    if (image.colorClass == IFFCL_PALETTE)
        return PHOTOMETRIC_PALETTE;
    // Fax data is stored with zero as white, and writeLine complements the samples to match.
    return isFax(image.compression) ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
}

bool canWrite(const ImageFileDesc& desc)
{
    if (!isImageSize(desc.width, desc.height) || schemeOf(desc.compression) == 0)
        return false;
    // Bilevel is settled here, so the test below can rule out the fax schemes for every other
    // class.
    if (desc.colorClass == IFFCL_BILEVEL)
        return desc.bits == 1;
    const bool indexable = desc.bits == 4 || desc.bits == 8;
    return !isFax(desc.compression) &&
           ((desc.colorClass == IFFCL_GRAY && (indexable || desc.bits == 16 || desc.bits == kFloatBits)) ||
            (desc.colorClass == IFFCL_PALETTE && indexable) ||
            (desc.colorClass == IFFCL_RGB && desc.bits == 8));
}

/// A file that is not there yet is made.
std::unique_ptr<Document> openDocument(const Location& location, bool append)
{
    std::unique_ptr<Document> document;
    if (append) {
        const IffError error =
            errorOf([&] { document = std::make_unique<Document>(location, Access::Update); });
        // Just one failure is forgiven: a named file that cannot be opened because it does not
        // exist. Any other error is passed on, so a file of another kind is not overwritten.
        require(error == IFF_OK || (error == IFFERR_OPEN && location.name() && !pathExists(location.name())),
                error);
    }
    return document ? std::move(document) : std::make_unique<Document>(location, Access::Create);
}

/// What the caller has said about a page, apart from its descriptor.
struct Items {
    ColorTable colors;
    std::optional<DotsPerInch> resolution;
    // Keyed by tag, so a text given twice for one item keeps the later value.
    std::map<uint32_t, std::string> texts;
};

class TiffWriter : public Writer {
public:
    TiffWriter(const Location& location, ImageFileDesc& desc, bool append)
        : Writer(desc), document_(openDocument(location, append)), hasPage_(append)
    {
        startPage();
    }

    void control(const Request& request) override
    {
        if (const std::optional<uint32_t> tag = textTagOf(request.code())) {
            require(!request.asksSize(), IFFERR_UNSUPPORTED);
            return request.takeText(items_.texts[*tag]);
        }
        switch (request.code()) {
        case IFFC_PALETTE:
            return items_.colors.take(request, layout_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return takeResolution(request);
        case IFFC_PAGECOUNT:
            fail(IFFERR_BADARG);
        case IFFC_SELECTPAGE:
            // The caller may have changed the descriptor for the new page. It is checked before
            // the current page is finished, so a refusal leaves that page as it was.
            require(canWrite(desc_), IFFERR_BADHANDLE);
            if (line_ > 0)
                attempt([&] { finishPage(); });
            return attempt([&] { startPage(); });
        default:
            return Writer::control(request);
        }
    }

    /// A page without any line is left out, unless the file would have none.
    void close() override
    {
        repeatFailure();
        if (line_ > 0 || !hasPage_)
            finishPage();
        document_->close();
    }

private:
    int channels() const { return image_.colorClass == IFFCL_RGB ? 3 : 1; }

    void startPage()
    {
        // The page works on its own copy, so changes the caller makes to the descriptor take
        // effect with the next page.
        image_ = desc_;
        line_ = 0;
        // Resolution and texts become empty again, so nothing carries over from the page before.
        // The ramp stops at 8 bits, even for 16-bit or floating point gray.
        items_ = {ColorTable::grayRamp(std::min<int>(image_.bits, 8))};
        row_.resize(packedSize(width() * channels(), image_.bits));
    }

    /// An axis that was never given follows the other.
    void takeResolution(const Request& request)
    {
        constexpr int32_t kUnset = INT32_MIN;
        // Values given earlier serve as the starting point, so a later call for one axis keeps the
        // other.
        DotsPerInch given = request.takeResolution(items_.resolution.value_or(DotsPerInch{kUnset, kUnset}));
        if (given.x == kUnset && given.y == kUnset)
            return;
        // If x is 300 and y was not given, both become 300.
        given = {given.x == kUnset ? given.y : given.x, given.y == kUnset ? given.x : given.y};
        require(given.x >= 0 && given.y >= 0, IFFERR_BADARG);
        items_.resolution = given;
    }

    // TIFFSetField takes variable arguments and reads them by the type it expects for the tag. The
    // argument types therefore matter, which is why callers cast to uint32_t or double.
    template <class... Values>
    void set(uint32_t tag, Values... values)
    {
        require(TIFFSetField(document_->get(), tag, values...), IFFERR_WRITE);
    }

    // libtiff needs the layout before the first scanline. Compression comes before the predictor,
    // which is a tag of the codec, and the bit depth before the colour map, whose length follows
    // from it. Strips aim at 64 KiB: an RGB row of 301 pixels has 903 bytes, so 72 rows go into a
    // strip, and a row larger than the target still gets a strip of its own.
    void setLayoutTags()
    {
        set(TIFFTAG_IMAGEWIDTH, image_.width);
        set(TIFFTAG_IMAGELENGTH, image_.height);
        set(TIFFTAG_BITSPERSAMPLE, image_.bits);
        set(TIFFTAG_SAMPLESPERPIXEL, channels());
        set(TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        set(TIFFTAG_PHOTOMETRIC, photometricOf(image_));
        set(TIFFTAG_COMPRESSION, schemeOf(image_.compression));
        set(TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(std::max<size_t>(kStripSize / row_.size(), 1)));
        // Samples count as unsigned integers unless this tag says otherwise.
        if (image_.bits == kFloatBits)
            set(TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
        // Prediction needs samples of at least 8 bits, so narrower images asking for it are stored
        // with plain LZW.
        if (image_.compression == IFFCOMP_LZWHPRED && image_.bits >= 8)
            set(TIFFTAG_PREDICTOR,
                image_.bits == kFloatBits ? PREDICTOR_FLOATINGPOINT : PREDICTOR_HORIZONTAL);
        if (image_.colorClass == IFFCL_PALETTE)
            setColorMap();
    }

    void setColorMap()
    {
        // Multiplying by 257 repeats the byte in both halves: 255 becomes 65535 and 128 becomes
        // 0x8080. Taking the high byte gives the original back.
        constexpr int kByteToWord = 257;
        // libtiff reads as many entries as the bit depth allows, at most 256 here. Unused ones
        // stay zero.
        std::array<uint16_t, 256> red{}, green{}, blue{};
        for (size_t i = 0; i < items_.colors.size(); ++i) {
            red[i] = items_.colors[i].red * kByteToWord;
            green[i] = items_.colors[i].green * kByteToWord;
            blue[i] = items_.colors[i].blue * kByteToWord;
        }
        set(TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }

    void setItemTags()
    {
        for (const auto& [tag, text] : items_.texts)
            set(tag, text.c_str());
        // Without a resolution from the caller the tags are left out, so that no invented value
        // ends up in the file.
        if (items_.resolution) {
            set(TIFFTAG_XRESOLUTION, static_cast<double>(items_.resolution->x));
            set(TIFFTAG_YRESOLUTION, static_cast<double>(items_.resolution->y));
            set(TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        }
    }

    void writeLine(ByteView line) override
    {
        // Waiting for the first line lets items arrive in any order after the page has started.
        // Those given later no longer reach the tags of this page.
        if (line_ == 0) {
            setLayoutTags();
            setItemTags();
        }
        packSamples(row_.data(), line.data(), width() * channels(), image_.bits, layout_);
        // This works on the packed row, so the caller's line stays unchanged.
        if (isFax(image_.compression))
            complement(row_);
        document_->run(IFFERR_WRITE,
                       [&] { return TIFFWriteScanline(document_->get(), row_.data(), line_, 0) == 1; });
    }

    void finishPage()
    {
        // The directory describes the full height, so lines the caller left out are filled in
        // before it is written.
        writeMissingLines();
        // This also leaves libtiff with a fresh directory, into which the tags of the next page
        // go.
        document_->run(IFFERR_WRITE, [&] { return TIFFWriteDirectory(document_->get()) == 1; });
        hasPage_ = true;
    }

    std::unique_ptr<Document> document_;
    bool hasPage_;
    Items items_;
    std::vector<uint8_t> row_;
};

} // namespace
} // namespace qv::formats::tiff

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool append)
{
    // The descriptor is checked before any file is opened or created, so a refused one leaves the
    // disk untouched.
    require(tiff::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<tiff::TiffWriter>(location, desc, append);
}
