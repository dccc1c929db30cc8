#include "formats/plugins/skeleton/image_file.h"

#include "common/pixel.h"

namespace qv::formats {

bool isImageSize(int64_t width, int64_t height)
{
    return std::min(width, height) >= 1 && std::max(width, height) <= kMaxImageSide;
}

void requireImageSize(int64_t width, int64_t height)
{
    require(std::min(width, height) >= 1, IFFERR_NOTFORMAT);
    require(std::max(width, height) <= kMaxImageSide, IFFERR_BADARG);
}

void ImageFile::control(const Request& request)
{
    require(request.code() == IFFC_LINEBYTES, IFFERR_UNSUPPORTED);
    request.giveWord(lineBytes());
}

size_t ImageFile::lineBytes() const
{
    if (image_.colorClass == IFFCL_RGB)
        return sizeof(Rgb) * width();
    return layout_ == IFFLAYOUT_PACKED ? packedSize(width(), image_.bits)
                                       : width() * packedSize(1, image_.bits);
}

void ImageFile::chooseLayout(const Request& request)
{
    if (request.answeredSize(0))
        return;
    require(request.value() >= IFFLAYOUT_PACKED && request.value() <= IFFLAYOUT_SCALED, IFFERR_BADARG);
    layout_ = static_cast<SampleLayout>(request.value());
}

void Reader::readLines(uint8_t* lines, int count)
{
    const size_t distance = lineBytes();
    std::vector<uint8_t> discarded(lines ? 0 : distance);
    for (int i = 0; i < count; ++i, ++line_) {
        require(line_ < image_.height, IFFERR_READ);
        attempt([&] { readLine(lines ? ByteSpan(lines + i * distance, distance) : discarded); });
    }
}

void Reader::seek(int line)
{
    require(line >= 0 && line <= image_.height, IFFERR_BADARG);
    if (line == line_ && failure_ == IFF_OK)
        return;
    if (const std::optional<int> reached = reposition(line)) {
        line_ = *reached;
        failure_ = IFF_OK;
    }
    require(line >= line_, IFFERR_BADARG);
    repeatFailure();
    readLines(nullptr, line - line_);
}

std::optional<int> Reader::reposition(int line)
{
    const bool isAhead = line >= line_ && failure_ == IFF_OK;
    return !isAhead && rewind() ? std::optional(0) : std::nullopt;
}

void Reader::describe(int64_t width, int64_t height, ColorClass colorClass, int bits, Compression compression,
                      LineOrder order)
{
    requireImageSize(width, height);
    desc_.width = static_cast<int16_t>(width);
    desc_.height = static_cast<int16_t>(height);
    desc_.colorClass = colorClass;
    desc_.bits = static_cast<int16_t>(bits);
    desc_.compression = compression;
    desc_.lineOrder = order;
    image_ = desc_;
    line_ = 0;
    failure_ = IFF_OK;
}

Writer::Writer(ImageFileDesc& desc) : ImageFile(desc)
{
    require(isImageSize(desc.width, desc.height), IFFERR_BADHANDLE);
}

void Writer::writeLines(const uint8_t* lines, int count)
{
    require(lines || count == 0, IFFERR_BADARG);
    const size_t distance = lineBytes();
    for (int i = 0; i < count; ++i, ++line_) {
        require(line_ < image_.height, IFFERR_WRITE);
        attempt([&] { writeLine({lines + i * distance, distance}); });
    }
}

void Writer::writeMissingLines()
{
    const std::vector<uint8_t> zeros(lineBytes());
    while (line_ < image_.height)
        writeLines(zeros.data(), 1);
}

void FileWriter::close()
{
    repeatFailure();
    finish();
    out_.close();
}

} // namespace qv::formats
