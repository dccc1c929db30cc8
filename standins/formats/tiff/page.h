// The pixels of one page, however the file divides them into strips, tiles and planes.
#pragma once

#include "formats/plugins/skeleton/samples.h"
#include "standins/formats/tiff/document.h"

#include <vector>

namespace qv::formats::tiff {

/// Reads the document's current page, holding one strip or one row of tiles at a time.
class Page {
public:
    /// Fails for a size or a kind of image that cannot be delivered.
    explicit Page(Document& document);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    ColorClass colorClass() const { return colorClass_; }
    /// Of a delivered sample: colours come as 8 bits, however they are stored.
    int bits() const { return colorClass_ == IFFCL_RGB ? 8 : storedBits_; }
    Polarity polarity() const { return polarity_; }

    /// A packed row without any alpha or other extra samples, valid until the next call.
    const uint8_t* row(uint32_t y);

private:
    void classify();
    void measureBlocks();
    void loadBand(uint32_t top);
    void copyBlockRow(const uint8_t* from, uint8_t* row, uint32_t left, uint16_t plane) const;

    uint16_t channels() const { return colorClass_ == IFFCL_RGB ? 3 : 1; }
    size_t rowBytes() const { return packedSize(size_t{width_} * channels(), bits()); }

    Document& document_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    ColorClass colorClass_ = IFFCL_GRAY;
    Polarity polarity_ = Polarity::Normal;
    uint16_t storedBits_ = 1;
    uint16_t storedChannels_ = 1;
    bool planar_ = false;

    uint32_t blockWidth_ = 0;
    uint32_t blockHeight_ = 0;
    size_t blockRowBytes_ = 0;
    std::vector<uint8_t> block_;
    std::vector<uint8_t> band_;
    std::optional<uint32_t> bandTop_;
};

} // namespace qv::formats::tiff
