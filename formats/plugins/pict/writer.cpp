/*
 * Writes an image as a picture with a single opcode of pixel data. The constructor puts down the
 * preamble and headers, writeLine adds the rows, and finish closes the picture and writes the
 * headers again, now with the resolution and colours that control has taken meanwhile. Both passes
 * must give headers of the same length, or the second would run into the rows or leave a gap. So
 * whatever control changes may alter values in them, but not their size.
 */
#include "formats/plugins/pict/pict.h"
#include "formats/plugins/skeleton/packets.h"

namespace qv::formats::pict {
namespace {

// Colours count as 32 bits in the headers, though their rows hold 3 bytes a pixel:
// kUnpackedTriples leaves out the unused byte.
int pixelBitsOf(const ImageFileDesc& desc)
{
    return desc.colorClass == IFFCL_RGB ? 32 : desc.bits;
}

// Rows fill whole words: 5 samples of 4 bits need 3 bytes and get 4.
size_t rowBytesOf(const ImageFileDesc& desc)
{
    return roundUp(packedSize(desc.width, pixelBitsOf(desc)), 2);
}

bool canWrite(const ImageFileDesc& desc)
{
    const bool indexed = desc.colorClass == IFFCL_GRAY || desc.colorClass == IFFCL_PALETTE;
    const bool hasKnownPixels = (desc.bits == 1 && hasOneSample(desc.colorClass)) ||
                                (desc.bits == 4 && indexed) ||
                                (desc.bits == 8 && (indexed || desc.colorClass == IFFCL_RGB));
    // The row bytes share a word with the flag and must stay below it: 8191 colour pixels make
    // 32764 bytes and pass, 8192 do not.
    return isSimple(desc.compression) && hasKnownPixels && rowBytesOf(desc) < kPixelMapFlag;
}

/// Images of single bits make pictures of version 1, the others of version 2.
class PictWriter : public FileWriter {
public:
    // The gray ramp stands in the file unless the caller sets a palette. row_ starts as zeros,
    // which is what a padding byte at its end keeps.
    PictWriter(const Location& location, ImageFileDesc& desc)
        : FileWriter(location, desc), colors_(ColorTable::grayRamp(desc.bits)), row_(rowBytesOf(desc))
    {
        out_.zeros(kPreambleSize);
        writeHeaders();
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            require(!isVersion1() && !isDirect(), IFFERR_UNSUPPORTED);
            // The raw layout asks for one entry per stored value, 16 at 4 bits, whatever layout
            // the lines have.
            return colors_.take(request, IFFLAYOUT_RAW);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return takeResolution(request);
        default:
            return FileWriter::control(request);
        }
    }

private:
    size_t lineBytes() const override { return lineBytesOf(image_, layout_); }
    bool isVersion1() const { return image_.bits == 1; }
    bool isDirect() const { return image_.colorClass == IFFCL_RGB; }

    void takeResolution(const Request& request)
    {
        const DotsPerInch given = request.takeResolution(resolution_);
        // Only the whole part of a fixed-point number is written, in a signed word.
        require(std::min(given.x, given.y) >= 0 && std::max(given.x, given.y) <= INT16_MAX, IFFERR_BADARG);
        // Version 1 has no field for the resolution, so a valid one is accepted and dropped, and
        // the frame stays at 72 dots. Zero means the default, which also keeps the division in
        // writeHeaders from failing.
        if (!isVersion1())
            resolution_ = {given.x > 0 ? given.x : kPointsPerInch, given.y > 0 ? given.y : kPointsPerInch};
    }

    void writeWords(std::initializer_list<int64_t> words)
    {
        for (const int64_t word : words)
            out_.big16(word);
    }

    // In version 2 the headers consist of even-sized parts, so their opcodes fall on even offsets
    // without filler.
    void writeOpcode(Opcode opcode) { isVersion1() ? out_.byte(opcode) : out_.big16(opcode); }
    void writeBounds() { writeWords({0, 0, image_.height, image_.width}); }

    void writeHeaders()
    {
        constexpr int kRectangularRegionSize = 10;
        out_.big16(0); // the picture's size
        // The frame is in points: 300 rows at 100 dots give 216.
        writeWords({0, 0, clampToShort(image_.height * kPointsPerInch / resolution_.y),
                    clampToShort(image_.width * kPointsPerInch / resolution_.x)});
        writeVersion();
        writeOpcode(kClipRegion);
        out_.big16(kRectangularRegionSize);
        writeBounds();

        writeOpcode(isDirect() ? kDirectBitsRect : kPackedBitsRect);
        if (isDirect())
            out_.big32(UINT8_MAX); // the base address
        out_.big16(row_.size() | (isVersion1() ? 0 : kPixelMapFlag));
        writeBounds();
        if (!isVersion1())
            writePixelMap();
        writeBounds(); // the source
        writeBounds(); // the destination
        out_.big16(0); // the mode: a plain copy
    }

    void writeVersion()
    {
        writeOpcode(kVersion);
        if (isVersion1())
            return out_.byte(1);
        writeWords({0x02FF, kVersion2Header});
        out_.zeros(kVersion2HeaderSize);
    }

    void writePixelMap()
    {
        constexpr int kDirectPixels = 16;
        writeWords({0, isDirect() ? kUnpackedTriples : kPackedBytes, 0, 0}); // version, packing and its size
        // The zeros are the fractions of the fixed-point numbers.
        writeWords({resolution_.x, 0, resolution_.y, 0});
        // Pixel type, pixel bits, components and bits of each: 16, 32, 3, 8 for colours and 0, 4,
        // 1, 4 for samples of 4 bits.
        writeWords({isDirect() ? kDirectPixels : 0, pixelBitsOf(image_), isDirect() ? 3 : 1, image_.bits});
        out_.zeros(12); // fields that matter only in memory
        if (!isDirect())
            writeColors();
    }

    void writeColors()
    {
        constexpr int kEntriesInOrder = 0x8000;
        const int count = static_cast<int>(colors_.size());
        out_.big32(0); // the seed
        // The count is stored less one, 255 for 256 entries.
        writeWords({kEntriesInOrder, count - 1});
        // Each colour goes into the high byte of its word, 0xFF as 0xFF00.
        for (int i = 0; i < count; ++i)
            writeWords({i, colors_[i].red << 8, colors_[i].green << 8, colors_[i].blue << 8});
    }

    void writeLine(ByteView line) override
    {
        if (isDirect())
            return out_.bytes(line);
        // Only the bytes that samples fill are complemented, not the padding.
        const size_t size = packSamples(row_.data(), line.data(), width(), image_.bits, layout_);
        if (isVersion1())
            complement({row_.data(), size});
        if (row_.size() < kShortestPackedRow)
            out_.bytes(row_);
        else
            writePackedRow();
    }

    void writePackedRow()
    {
        packed_.clear();
        const auto add = [&](size_t code, ByteView bytes) {
            packed_.push_back(static_cast<uint8_t>(code));
            packed_.insert(packed_.end(), bytes.begin(), bytes.end());
        };
        // A run of n bytes has the code 257 - n and one value, a literal n - 1 and all its values.
        // With runs of 3 to 128 the codes are 254 down to 129, apart from the 0 to 127 of
        // literals.
        splitIntoPackets(
            row_, {.shortestRun = 3, .longestPacket = 128},
            [&](size_t count, ByteView value) { add(257 - count, value); },
            [&](size_t count, ByteView values) { add(count - 1, values); });
        // The row's unpacked size decides, as a reader knows no other. 250 bytes without runs take
        // two packets, 252 bytes in all, which a byte still holds.
        row_.size() > kLongestShortRow ? out_.big16(std::ssize(packed_)) : out_.byte(std::ssize(packed_));
        out_.bytes(packed_);
    }

    void finish() override
    {
        // Rows can end at an odd offset, but the end opcode is a word here.
        if (!isVersion1())
            out_.zeros(out_.position() % 2);
        writeOpcode(kEndOfPicture);
        out_.seek(kPreambleSize);
        writeHeaders();
    }

    ColorTable colors_;
    DotsPerInch resolution_{kPointsPerInch, kPointsPerInch};
    std::vector<uint8_t> row_;
    std::vector<uint8_t> packed_;
};

} // namespace
} // namespace qv::formats::pict

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    require(pict::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<pict::PictWriter>(location, desc);
}
