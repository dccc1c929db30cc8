#pragma once

#include "common/host.h"

#include <span>
#include <string>
#include <vector>

namespace qv::arz {

inline constexpr size_t kLongestName = 19;

struct NamedArea {
    AreaShape shape;
    std::vector<POINT> points; ///< a polygon's vertices; else the top left and the bottom right corner
    std::string name;

    bool operator==(const NamedArea&) const = default;
};

/// "Box", "Ellipse" or "Polygon".
const char* wordFor(AreaShape shape);
bool canHave(AreaShape shape, int64_t pointCount);

/// The text as a name: cut to its length, and with nothing in it that would end a text in a statement.
std::string nameFrom(std::string_view text);
/// As a list file holds it, with "_" for a blank. Names that are written alike count as the same.
std::string writtenName(std::string_view text);

/// The shape's word, with a number above that of all the areas that are named in this way.
std::string defaultName(AreaShape shape, std::span<const NamedArea> others);

} // namespace qv::arz
