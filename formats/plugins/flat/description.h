// How a raw file is laid out, and the language that says so: see docs/raw-files.md.
#pragma once

#include "formats/access/input.h"

#include <string>

namespace qv::formats::flat {

/// Where a sample of 12 bits lies: among the bits of its neighbours, or in a word of its own.
enum class TwelveBits { Packed, Low, High };

/// Bytes that a written file has at a fixed place.
struct HeaderValue {
    int32_t offset;
    std::vector<uint8_t> bytes;
};

/// One block of a text.
struct Description {
    static constexpr int32_t kNone = -1;

    ColorClass colorClass = IFFCL_GRAY;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bits = 0;
    int32_t startOffset = 0;
    int32_t lineOffset = kNone;
    int32_t sampleOffset = 1;       ///< from red to green
    int32_t secondSampleOffset = 0; ///< from green to blue
    int32_t nextSample = 1;
    bool highByteFirst = false;
    TwelveBits twelveBits = TwelveBits::Packed;
    int32_t paletteOffset = kNone;
    std::vector<HeaderValue> header; ///< when writing
};

/// The text that the environment variable FMTFLATD holds or names, or else that of "fmtflat.des".
std::string loadDescriptionText();

// Each answers the first block that fits. A text without one, or with a mistake before its end, fails
// with `IFFERR_BADHANDLE`.

/// A block fits whose signature bytes the file has.
Description describeFile(std::string_view text, Input& file);
/// A block fits that has the image's class and bits.
Description describeImage(std::string_view text, const ImageFileDesc& image);

} // namespace qv::formats::flat
