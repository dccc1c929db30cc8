#include "formats/plugins/skeleton/spilling_row.h"
#include "formats/plugins/tga/tga.h"

#include <cstring>

namespace qv::formats::tga {
namespace {

struct Header {
    explicit Header(ByteView bytes)
        : idLength(bytes[0]),
          type(bytes[2] & ~kRunLengthCoded),
          coded(bytes[2] & kRunLengthCoded),
          mapStart(little16(bytes, 3)),
          mapLength(little16(bytes, 5)),
          mapEntryBits(bytes[7]),
          width(little16(bytes, 12)),
          height(little16(bytes, 14)),
          depth(bytes[16]),
          alphaBits(bytes[17] & 0xF),
          bottomUp(!(bytes[17] & kTopLeftOrigin))
    {
    }

    bool hasKnownPixels() const
    {
        if (type == kTrueColor)
            return (depth == 16 && alphaBits <= 1) || depth == 24 || depth == 32;
        const bool hasKnownMap =
            mapEntryBits == kMapEntryBits && mapLength > 0 && mapStart + mapLength <= 256;
        return depth == 8 && (type == kGray || hasKnownMap);
    }

    int idLength;
    int type;
    bool coded;
    int mapStart;
    int mapLength;
    int mapEntryBits;
    int width;
    int height;
    int depth;
    int alphaBits;
    bool bottomUp;
};

/// Turns stored pixels of `kSize` bytes into the caller's; the five-bit samples of two-byte pixels are laid
/// out as the caller asks.
template <size_t kSize>
void convertPixels(uint8_t* to, const uint8_t* from, size_t count, SampleLayout layout)
{
    if constexpr (kSize == 1) {
        std::copy_n(from, count, to);
    } else if constexpr (kSize == 2) {
        constexpr int kFiveBits = 0x1F;
        std::vector<uint8_t> samples(3 * count);
        for (size_t i = 0; i < count; ++i) {
            const uint16_t word = little16({from + 2 * i, 2});
            samples[3 * i] = word >> 10 & kFiveBits;
            samples[3 * i + 1] = word >> 5 & kFiveBits;
            samples[3 * i + 2] = word & kFiveBits;
        }
        layOutSamples(to, samples, kHighColorBits, layout);
    } else if constexpr (kSize == 3) {
        swapRedAndBlue(to, from, count);
    } else {
        for (size_t i = 0; i < count; ++i)
            std::reverse_copy(from + kSize * i, from + kSize * i + 3, to + 3 * i);
    }
}

constexpr size_t kLongestPacket = 128;
/// Packets are copied this many bytes at a time.
constexpr size_t kPiece = 16;

class TgaReader : public FileReader {
public:
    TgaReader(const Location& location, ImageFileDesc& desc)
        : FileReader(location, desc), header_(in_.take(kHeaderSize))
    {
        require(header_.type >= kColorMapped && header_.type <= kGray, IFFERR_BADTYPE);
        requireImageSize(header_.width, header_.height);
        require(header_.hasKnownPixels(), IFFERR_BADTYPE);
        in_.skip(header_.idLength);
        readColorMap();
        pixelOffset_ = in_.position();

        constexpr ColorClass kClasses[] = {IFFCL_PALETTE, IFFCL_RGB, IFFCL_GRAY};
        describe(header_.width, header_.height, kClasses[header_.type - kColorMapped],
                 header_.depth == 16 ? kHighColorBits : 8, header_.coded ? IFFCOMP_RLE : IFFCOMP_NONE,
                 header_.coded && header_.bottomUp ? IFFORDER_BOTTOMUP : IFFORDER_TOPDOWN);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_PALETTE:
            if (request.asksSize() || header_.type == kColorMapped)
                colors_.give(request, layout_);
            return;
        default:
            return FileReader::control(request);
        }
    }

private:
    void readColorMap()
    {
        if (header_.type != kColorMapped)
            return in_.skip(header_.mapLength * packedSize(1, header_.mapEntryBits));
        for (int i = 0; i < header_.mapLength; ++i) {
            const ByteView entry = in_.take(sizeof(Rgb));
            colors_[header_.mapStart + i] = {entry[2], entry[1], entry[0]};
        }
    }

    void readLine(ByteSpan line) override
    {
        switch (header_.depth) {
        case 8:
            return readPixels<1>(line);
        case 16:
            return readPixels<2>(line);
        case 24:
            return readPixels<3>(line);
        default:
            return readPixels<4>(line);
        }
    }

    template <size_t kSize>
    void readPixels(ByteSpan line)
    {
        const ByteView row = header_.coded ? decodeRow<kSize>() : storedRow(width() * kSize);
        convertPixels<kSize>(line.data(), row.data(), width(), layout_);
    }

    ByteView storedRow(size_t size)
    {
        const int64_t row = header_.bottomUp ? header_.height - 1 - line_ : line_;
        const int64_t position = pixelOffset_ + row * static_cast<int64_t>(size);
        if (header_.bottomUp)
            return in_.takeAt(position, size);
        in_.seek(position);
        return in_.take(size);
    }

    template <size_t kSize>
    ByteView decodeRow()
    {
        uint8_t* next = decoded_.begin(width() * kSize, kLongestPacket * kSize + kPiece);
        for (const uint8_t* end = decoded_.end(); next < end;) {
            const ByteView codes = in_.buffered();
            size_t used = 0;
            while (next < end && used + kLongestPacket * kSize + kPiece < codes.size())
                used += decodePacket<kSize>(codes.data() + used, next);
            in_.take(used);
            if (next < end)
                decodeLastPacket<kSize>(next);
        }
        return decoded_.finish(next);
    }

    /// Decodes a packet of which at least `kPiece` bytes more are at hand, and answers its size. It moves
    /// whole pieces, and so may write up to `kPiece` bytes of no meaning after the pixels.
    template <size_t kSize>
    static size_t decodePacket(const uint8_t* packet, uint8_t*& next)
    {
        const size_t count = (packet[0] & ~kRunFlag) + 1;
        const uint8_t* pixels = packet + 1;
        if (!(packet[0] & kRunFlag)) {
            for (size_t done = 0; done < count * kSize; done += kPiece)
                std::memcpy(next + done, pixels + done, kPiece);
            next += count * kSize;
            return 1 + count * kSize;
        }
        if constexpr (kSize == 1) {
            std::memset(next, pixels[0], kPiece);
            if (count > kPiece)
                std::memset(next, pixels[0], kLongestPacket);
        } else {
            // Whole words, of which the next pixel overwrites the rest.
            constexpr size_t kWord = std::max<size_t>(kSize, 4);
            for (size_t i = 0; i < count; ++i)
                std::memcpy(next + i * kSize, pixels, kWord);
        }
        next += count * kSize;
        return 1 + kSize;
    }

    /// Decodes one packet byte by byte, from wherever it is in the file.
    template <size_t kSize>
    void decodeLastPacket(uint8_t*& next)
    {
        const int packet = in_.byte();
        const size_t count = (packet & ~kRunFlag) + 1;
        if (packet & kRunFlag) {
            std::array<uint8_t, kSize> pixel;
            std::copy_n(in_.take(kSize).data(), kSize, pixel.data());
            for (size_t i = 0; i < count; ++i)
                next = std::copy_n(pixel.data(), kSize, next);
        } else {
            next = std::copy_n(in_.take(count * kSize).data(), count * kSize, next);
        }
    }

    std::optional<int> reposition(int line) override
    {
        return header_.coded ? std::nullopt : std::optional(line);
    }

    Header header_;
    ColorTable colors_;
    int64_t pixelOffset_ = 0;
    SpillingRow decoded_;
};

} // namespace
} // namespace qv::formats::tga

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<tga::TgaReader>(location, desc);
}
