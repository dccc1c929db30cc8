/*
 * Works out the limits and colours of the divisions, turns them into a display table and converts
 * them to and from the bytes of a file. Division numbers count from 1 and the arrays from 0, so
 * division k has its upper limit and colour at k - 1. The start of a division is stored as the
 * upper limit of the one before, and the first start and last end are the range's own. Reading
 * accepts any start and end, so the table builder has to cope with limits outside the gray levels
 * or in reverse order.
 */
#include "extensions/colour/tintara/divisions.h"

#include "common/byte_hsv.h"

#include <algorithm>

namespace qv::tintara {
namespace {

constexpr std::string_view kSignature = "QVWIN 1.0 PSEUDOCOLOR FILE";
// The 26 characters of the signature and three words of two bytes: count, start and end.
constexpr size_t kHeaderSize = 32;
constexpr int kLastNewHue = 220;
constexpr int kNewSaturation = 250;
constexpr int kNewValue = 180;

void putWord(std::string& bytes, int16_t word)
{
    // Unsigned, so that the shift brings down the high byte without copies of the sign. Words are
    // stored low byte first: 255 becomes FF 00.
    const auto bits = static_cast<uint16_t>(word);
    bytes.push_back(static_cast<char>(bits & 0xFF));
    bytes.push_back(static_cast<char>(bits >> 8));
}

int16_t wordAt(std::string_view bytes, size_t offset)
{
    // By way of uint8_t, since a plain char may be signed and a byte from 80 up would then spill
    // ones into the high byte.
    const auto low = static_cast<uint8_t>(bytes[offset]);
    const auto high = static_cast<uint8_t>(bytes[offset + 1]);
    return static_cast<int16_t>(low | high << 8);
}

} // namespace

Rgb Divisions::colour(int division) const
{
    const size_t i = division - 1;
    return {red[i], green[i], blue[i]};
}

void Divisions::setColour(int division, Rgb colour)
{
    const size_t i = division - 1;
    red[i] = colour.red;
    green[i] = colour.green;
    blue[i] = colour.blue;
}

void Divisions::setLower(int division, int16_t level)
{
    (division == 1 ? start : upper[division - 2]) = level;
}

void Divisions::setTop(int division, int16_t level)
{
    (division == count ? end : upper[division - 1]) = level;
}

void spreadEvenly(Divisions& divisions, Colours colours)
{
    const int count = divisions.count;
    // Handled apart because the hue step below divides by count - 1. A single new division is pure
    // red.
    if (count == 1) {
        divisions.upper[0] = divisions.end;
        if (colours == Colours::New)
            divisions.setColour(1, {255, 0, 0});
        return;
    }
    // Each limit is computed from the whole span, so rounding does not add up and the last one is
    // exactly end. Ten divisions of 0 to 255 get 25, 51, 76 and so on up to 229 and 255.
    const int64_t span = divisions.end - divisions.start;
    for (int i = 0; i < count; ++i)
        divisions.upper[i] = static_cast<int16_t>(divisions.start + span * (i + 1) / count);
    if (colours == Colours::Keep)
        return;
    for (int j = 0; j < count; ++j)
        divisions.setColour(j + 1, rgbOf(Hsv{j * kLastNewHue / (count - 1), kNewSaturation, kNewValue}));
}

DisplayLut tableOf(const Divisions& divisions)
{
    DisplayLut table{kIdentityLut, kIdentityLut, kIdentityLut};
    int j = 0;
    // Clamped because a file may hold limits beyond the table. With start above end the loop does
    // not run and the table stays gray.
    for (int i = std::max<int>(divisions.start, 0); i <= std::min<int>(divisions.end, 255); ++i) {
        // j only moves forward, as the levels rise. The loop passes over divisions that have no
        // levels left and stops at the last one, which takes the rest. With a first limit of 25,
        // level 25 is in division 1 and level 26 in division 2.
        while (divisions.upper[j] < i && j < divisions.count - 1)
            ++j;
        table.red[i] = divisions.red[j];
        table.green[i] = divisions.green[j];
        table.blue[i] = divisions.blue[j];
    }
    return table;
}

std::string fileBytes(const Divisions& divisions)
{
    std::string bytes(kSignature);
    for (const int16_t word : {divisions.count, divisions.start, divisions.end})
        putWord(bytes, word);
    const auto count = static_cast<size_t>(divisions.count);
    for (size_t i = 0; i < count; ++i)
        putWord(bytes, divisions.upper[i]);
    for (const auto* plane : {&divisions.red, &divisions.green, &divisions.blue})
        bytes.append(reinterpret_cast<const char*>(plane->data()), count);
    return bytes;
}

std::optional<Divisions> fromFileBytes(std::string_view bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    // Entries past the count stay zero, so a value read, written and read again compares equal.
    Divisions divisions;
    divisions.count = wordAt(bytes, kSignature.size());
    if (divisions.count < 1 || divisions.count > kMostDivisions)
        return std::nullopt;
    const auto count = static_cast<size_t>(divisions.count);
    // Each division needs two bytes for its limit and three for its colour: ten divisions make 82
    // bytes. Bytes beyond that are ignored.
    if (bytes.size() < kHeaderSize + 5 * count)
        return std::nullopt;
    divisions.start = wordAt(bytes, kSignature.size() + 2);
    divisions.end = wordAt(bytes, kSignature.size() + 4);
    for (size_t i = 0; i < count; ++i)
        divisions.upper[i] = wordAt(bytes, kHeaderSize + 2 * i);
    size_t offset = kHeaderSize + 2 * count;
    for (auto* plane : {&divisions.red, &divisions.green, &divisions.blue}) {
        std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(offset), count, plane->begin());
        offset += count;
    }
    return divisions;
}

} // namespace qv::tintara
