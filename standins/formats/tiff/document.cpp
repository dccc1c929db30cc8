#include "standins/formats/tiff/document.h"

#include "platform/kernel/text.h"

#include <cstdio>

namespace qv::formats::tiff {
namespace {

/// Keeps a file's claims from deciding how much memory is taken.
constexpr tmsize_t kLargestAllocation = tmsize_t{1} << 30;

Document& documentOf(void* self)
{
    return *static_cast<Document*>(self);
}

} // namespace

std::optional<uint32_t> textTagOf(uint16_t code)
{
    switch (code) {
    case IFFC_TITLE:
        return TIFFTAG_IMAGEDESCRIPTION;
    case IFFC_CREATOR:
        return TIFFTAG_SOFTWARE;
    case IFFC_ARTIST:
        return TIFFTAG_ARTIST;
    case IFFC_TIFFTEXT:
        return TIFFTAG_DOCUMENTNAME;
    case IFFC_DATE:
        return TIFFTAG_DATETIME;
    default:
        return std::nullopt;
    }
}

Document::Document(const Location& location, Access access)
    : channel_(location, access), size_(access == Access::Create ? 0 : channel_.seekToEnd())
{
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                               TIFFOpenOptionsFree);
    require(options != nullptr, IFFERR_NOMEMORY);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, this);

    const char* mode = access == Access::Read ? "rm" : access == Access::Update ? "a" : "w";
    tiff_.reset(TIFFClientOpenExt(
        "", mode, this, read, write, seek, [](thandle_t) { return 0; }, size, nullptr, nullptr,
        options.get()));
    require(tiff_ != nullptr, lost_ ? IFFERR_WRITE : IFFERR_NOTFORMAT);
}

void Document::close()
{
    tiff_.reset();
    require(!lost_, IFFERR_WRITE);
    channel_.close();
}

tmsize_t Document::read(thandle_t self, void* buffer, tmsize_t size)
{
    Document& document = documentOf(self);
    tmsize_t count = 0;
    errorOf([&] {
        document.channel_.seek(document.position_);
        count = document.channel_.read({static_cast<uint8_t*>(buffer), static_cast<size_t>(size)});
    });
    document.position_ += count;
    return count;
}

tmsize_t Document::write(thandle_t self, void* data, tmsize_t size)
{
    Document& document = documentOf(self);
    document.lost_ =
        document.lost_ ||
        errorOf([&] {
            document.channel_.seek(document.position_);
            document.channel_.write({static_cast<const uint8_t*>(data), static_cast<size_t>(size)});
        }) != IFF_OK;
    if (document.lost_)
        return -1;
    document.position_ += size;
    document.size_ = std::max(document.size_, document.position_);
    return size;
}

toff_t Document::seek(thandle_t self, toff_t offset, int origin)
{
    Document& document = documentOf(self);
    const toff_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? document.position_ : document.size_;
    if (base + offset > INT32_MAX)
        return static_cast<toff_t>(-1);
    document.position_ = static_cast<int64_t>(base + offset);
    return base + offset;
}

toff_t Document::size(thandle_t self)
{
    return documentOf(self).size_;
}

int Document::onError(TIFF* /*tiff*/, void* self, const char* /*module*/, const char* /*format*/,
                      va_list /*arguments*/)
{
    documentOf(self).damaged_ = true;
    return 1;
}

int Document::onWarning(TIFF* /*tiff*/, void* self, const char* module, const char* /*format*/,
                        va_list /*arguments*/)
{
    const std::string_view source = textOrEmpty(module);
    if (source.starts_with("Fax") || source == "JPEGLib")
        documentOf(self).damaged_ = true;
    return 1;
}

} // namespace qv::formats::tiff
