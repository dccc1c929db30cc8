/*
 * Lays a page out as a DIB, with rows from the bottom up, and wraps that DIB as a BMP file; TIFF
 * rows are written straight from the page, from the top down. Both ways treat three 1-bit samples
 * specially: each pixel becomes a 4-bit index, and the colour tables must number the colours in
 * the same bit order. Sample 0 is black in a gray page unless the vanilla form is asked for, which
 * flips samples and table together.
 */
#include "standins/twain/page_formats.h"
#include "common/palettes.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <cstring>
#include <span>
#include <tiffio.h>

namespace qv::twain {
namespace {

bool eightColours(const Frame& page)
{
    return page.samples == 3 && page.bits == 1;
}

// A DIB has no depth of 3 bits, so such a page takes 4; otherwise this is the whole pixel, such as
// 3 * 8 = 24.
int dibBits(const Frame& page)
{
    return eightColours(page) ? 4 : page.samples * page.bits;
}

// DIB rows end on a 4-byte boundary: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4 =
// 32 bytes.
size_t paddedRow(const Frame& page)
{
    return (static_cast<size_t>(page.width) * static_cast<size_t>(dibBits(page)) + 31) / 32 * 4;
}

/// The index of pixel i of a row of three 1-bit samples.
uint8_t colourIndex(std::span<const uint8_t> row, size_t i)
{
    uint8_t index = 0;
    for (size_t c = 0; c < 3; ++c) {
        // A pixel may straddle two bytes: pixel 2 has bits 6, 7 and 8, the last at the top of the
        // next byte.
        const size_t bit = 3 * i + c;
        index = static_cast<uint8_t>(index | ((row[bit / 8] >> (7 - bit % 8)) & 1U) << c);
    }
    return index;
}

/// A row as 4-bit indices, the high nibble first.
void packIndices(std::span<const uint8_t> row, int width, uint8_t* to)
{
    // Indices 1 and 4 become the byte 0x14. The nibbles are ORed in, so the caller must hand over
    // a zeroed row.
    for (size_t i = 0; i < static_cast<size_t>(width); ++i)
        to[i / 2] = static_cast<uint8_t>(to[i / 2] | colourIndex(row, i) << (i % 2 ? 0 : 4));
}

std::vector<RGBQUAD> tableOf(const Frame& page, bool vanilla)
{
    std::vector<RGBQUAD> table;
    if (eightColours(page)) {
        for (const Rgb colour : std::span(kEightColours).first<8>())
            table.push_back({colour.blue, colour.green, colour.red, 0});
    } else if (page.samples == 1) {
        const int levels = 1 << page.bits;
        for (int k = 0; k < levels; ++k) {
            // Spreads the levels over 0 to 255: two levels give 0 and 255, 256 levels give k
            // itself. With vanilla the table runs backwards, so a gray of 200, stored inverted as
            // 55, finds 255 - 55 = 200 there and looks the same.
            const int level = (vanilla ? levels - 1 - k : k) * 255 / (levels - 1);
            table.push_back(
                {static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level), 0});
        }
    }
    return table;
}

/// One DIB row from a page row: indices, levels, or blue, green and red.
void dibRow(const Frame& page, std::span<const uint8_t> row, bool vanilla, uint8_t* to)
{
    if (eightColours(page)) {
        packIndices(row, page.width, to);
    } else if (page.samples == 3) {
        for (size_t i = 0; i < static_cast<size_t>(page.width); ++i) {
            to[3 * i] = row[3 * i + 2];
            to[3 * i + 1] = row[3 * i + 1];
            to[3 * i + 2] = row[3 * i];
        }
    } else {
        std::memcpy(to, row.data(), row.size());
        if (vanilla)
            invertLevels({to, row.size()});
    }
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Low byte first whatever the host's order, as BMP headers require: 1078 is 0x436 and becomes 36
// 04 00 00.
void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Owns the TIFF handle, null when opening failed, so that the early returns of writeTiff close the
// file too.
class Tiff {
public:
    explicit Tiff(const std::string& path) : tiff_(TIFFOpen(path.c_str(), "w")) {}
    ~Tiff()
    {
        if (tiff_)
            TIFFClose(tiff_);
    }
    Tiff(const Tiff&) = delete;
    Tiff& operator=(const Tiff&) = delete;
    TIFF* get() const { return tiff_; }

private:
    TIFF* tiff_;
};

} // namespace

void invertLevels(std::span<uint8_t> row)
{
    for (uint8_t& byte : row)
        byte = static_cast<uint8_t>(~byte);
}

std::vector<uint8_t> packedDib(const Frame& page, bool vanilla)
{
    if (page.bits == 16)
        return {};
    const std::vector<RGBQUAD> table = tableOf(page, vanilla);
    BITMAPINFOHEADER header;
    header.biWidth = page.width;
    header.biHeight = page.height;
    header.biBitCount = static_cast<uint16_t>(dibBits(page));
    header.biSizeImage = static_cast<uint32_t>(paddedRow(page) * static_cast<size_t>(page.height));
    header.biClrUsed = static_cast<uint32_t>(table.size());
    const size_t bitsAt = sizeof header + table.size() * sizeof(RGBQUAD);
    // The zeros fill the padding at the end of rows, and packIndices needs them under its nibbles.
    std::vector<uint8_t> dib(bitsAt + header.biSizeImage, 0);
    std::memcpy(dib.data(), &header, sizeof header);
    if (!table.empty())
        std::memcpy(dib.data() + sizeof header, table.data(), table.size() * sizeof(RGBQUAD));
    for (int y = 0; y < page.height; ++y)
        dibRow(page, page.row(y), vanilla,
               dib.data() + bitsAt + static_cast<size_t>(page.height - 1 - y) * paddedRow(page));
    return dib;
}

bool writeBmp(const std::string& path, const Frame& page)
{
    const std::vector<uint8_t> dib = packedDib(page, false);
    if (dib.empty())
        return false;
    std::vector<uint8_t> file{'B', 'M'};
    // The file header takes 14 bytes: the two letters and three 32-bit fields. For 8-bit gray the
    // pixels begin at 14 + 40 + 256 * 4 = 1078.
    const uint32_t bitsAt =
        14 + sizeof(BITMAPINFOHEADER) + static_cast<uint32_t>(tableOf(page, false).size() * sizeof(RGBQUAD));
    put32(file, static_cast<uint32_t>(14 + dib.size()));
    put32(file, 0);
    put32(file, bitsAt);
    file.insert(file.end(), dib.begin(), dib.end());
    return writeWholeFile(path, {reinterpret_cast<const char*>(file.data()), file.size()});
}

bool writeTiff(const std::string& path, const Frame& page)
{
    const Tiff tiff(nativePath(path));
    TIFF* out = tiff.get();
    if (!out)
        return false;
    const bool indexed = eightColours(page);
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(page.width));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.height));
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(indexed ? 4 : page.bits));
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(indexed ? 1 : page.samples));
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(page.height));
    const uint16_t photometric = indexed             ? PHOTOMETRIC_PALETTE
                                 : page.samples == 3 ? PHOTOMETRIC_RGB
                                                     : PHOTOMETRIC_MINISBLACK;
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, photometric);
    // A palette for 4-bit samples has 16 entries per channel, and libtiff goes by BITSPERSAMPLE
    // when it copies them, so that field is set first. Entries 8 to 15 stay black; no index
    // reaches them.
    std::vector<uint16_t> red(16), green(16), blue(16);
    if (indexed) {
        for (int k = 0; k < 8; ++k) {
            red[static_cast<size_t>(k)] = k & 1 ? 65535 : 0;
            green[static_cast<size_t>(k)] = k & 2 ? 65535 : 0;
            blue[static_cast<size_t>(k)] = k & 4 ? 65535 : 0;
        }
        TIFFSetField(out, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    std::vector<uint8_t> row(indexed ? (static_cast<size_t>(page.width) + 1) / 2 : page.bytesPerRow);
    for (int y = 0; y < page.height; ++y) {
        if (indexed) {
            std::fill(row.begin(), row.end(), uint8_t{0});
            packIndices(page.row(y), page.width, row.data());
        } else {
            std::memcpy(row.data(), page.row(y).data(), row.size());
        }
        if (TIFFWriteScanline(out, row.data(), static_cast<uint32_t>(y), 0) < 0)
            return false;
    }
    // Closing reports no failure, so the flush tells whether the remaining data was written.
    return TIFFFlush(out) == 1;
}

} // namespace qv::twain
