/*
 * Measures and cuts texts by taking whole characters off the front, so that no cut falls inside a
 * multibyte one.
 */
#include "controls/rastrel/slices.h"

#include "platform/gdi/text.h"

namespace qv::rastrel {
namespace {

std::string_view skipped(std::string_view text, int characters)
{
    for (; characters > 0 && !text.empty(); --characters)
        takeCharacter(text);
    return text;
}

} // namespace

int lengthOf(std::string_view text)
{
    int length = 0;
    for (; !text.empty(); ++length)
        takeCharacter(text);
    return length;
}

std::string_view sliceOf(std::string_view text, int index, int width)
{
    text = skipped(text, index * width);
    // For piece 1 of "abcdefghijklmnopq" at width 8, "ijklmnopq" is left here and its last byte
    // goes.
    text.remove_suffix(skipped(text, width).size());
    return text;
}

std::string rightAligned(std::string_view text, int width)
{
    text = sliceOf(text, 0, width);
    return std::string(width - lengthOf(text), ' ').append(text);
}

} // namespace qv::rastrel
