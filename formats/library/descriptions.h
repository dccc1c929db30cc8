// An image's description texts in the text items of an open file, for every reader and writer of whole
// images to agree on them.
#pragma once

#include "common/image.h"
#include "formats/library/toviff.h"

#include <array>
#include <vector>

namespace qv {

/// Description 0 to 3 travel as the title, creator, artist and document name, as far as a format keeps
/// them: TIFF keeps all four, GIF the first.
inline constexpr std::array<uint16_t, kDescriptionCount> kDescriptionItems{IFFC_TITLE, IFFC_CREATOR,
                                                                           IFFC_ARTIST, IFFC_TIFFTEXT};

/// Takes the texts that a file opened for reading holds; it has none where the format keeps none.
inline void readDescriptions(ImageFileDesc& file, const Image& image)
{
    for (int field = 0; field < kDescriptionCount; ++field) {
        const uint16_t item = kDescriptionItems[static_cast<size_t>(field)];
        uint16_t size = 0;
        if (TOVIFFCONTROL(&file, item | IFFC_SIZEQUERY, 0, 0, &size) != IFF_OK || size <= 1)
            continue;
        std::vector<char> text(size_t{size} + 1);
        if (TOVIFFCONTROL(&file, item, 0, 0, text.data()) == IFF_OK)
            image.setDescription(field, text.data());
    }
}

/// Gives a file opened for writing the texts that are not empty, so that a format keeps its own default
/// for the others.
inline void writeDescriptions(ImageFileDesc& file, const Image& image)
{
    for (int field = 0; field < kDescriptionCount; ++field) {
        std::string text = image.description(field);
        if (!text.empty())
            TOVIFFCONTROL(&file, kDescriptionItems[static_cast<size_t>(field)], 0, 0, text.data());
    }
}

} // namespace qv
