/*
 * Holds the rules for named areas: which word stands for a shape, how many points a shape takes,
 * and how a text is cut and altered to become a name.
 */
#include "extensions/processing/arz/named_area.h"

#include <charconv>

namespace qv::arz {
namespace {

constexpr bool continuesCharacter(char byte)
{
    return (byte & 0xC0) == 0x80;
}

/// 0 unless the name is the word and then digits.
uint64_t numberAfter(std::string_view word, std::string_view name)
{
    uint64_t number = 0;
    const char* end = name.data() + name.size();
    // Box12 gives 12 and Box12a gives 0; digits too many for 64 bits leave number at 0.
    return name.starts_with(word) && std::from_chars(name.data() + word.size(), end, number).ptr == end
               ? number
               : 0;
}

} // namespace

const char* wordFor(AreaShape shape)
{
    return shape == ARZSHAPE_BOX ? "Box" : shape == ARZSHAPE_ELLIPSE ? "Ellipse" : "Polygon";
}

bool canHave(AreaShape shape, int64_t pointCount)
{
    if (shape == ARZSHAPE_POLYGON)
        return pointCount > 2 && std::cmp_less_equal(pointCount, kMaxOutlinePoints);
    return (shape == ARZSHAPE_BOX || shape == ARZSHAPE_ELLIPSE) && pointCount == 2;
}

std::string nameFrom(std::string_view text)
{
    size_t length = std::min(text.size(), kLongestName);
    // Steps back to the first byte of a UTF-8 character that the limit would split.
    while (length > 0 && length < text.size() && continuesCharacter(text[length]))
        --length;
    std::string name(text.substr(0, length));
    std::ranges::replace(name, '"', '\'');
    // The byte is taken as uint8_t, since as a signed char one above 127 would be negative and be
    // replaced too.
    std::ranges::replace_if(
        name, [](uint8_t byte) { return byte < ' '; }, '_');
    return name;
}

std::string writtenName(std::string_view text)
{
    std::string name = nameFrom(text);
    // A space would end the name when the line is read, so My area comes back as My_area.
    std::ranges::replace(name, ' ', '_');
    return name;
}

std::string defaultName(AreaShape shape, std::span<const NamedArea> others)
{
    uint64_t highest = 0;
    for (const NamedArea& other : others)
        highest = std::max(highest, numberAfter(wordFor(shape), other.name));
    // Gaps are not filled: Box1 and Box3 lead to Box4.
    return nameFrom(wordFor(shape) + std::to_string(highest + 1));
}

} // namespace qv::arz
