// Cutting texts to widths, which count characters and not bytes.
#pragma once

#include <string>
#include <string_view>

namespace qv::rastrel {

int lengthOf(std::string_view text);
/// Piece number `index` of the text cut into pieces of `width`; empty beyond its end.
std::string_view sliceOf(std::string_view text, int index, int width);
/// Padded on the left to `width`, or cut to it.
std::string rightAligned(std::string_view text, int width);

} // namespace qv::rastrel
