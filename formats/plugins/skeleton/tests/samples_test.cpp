#include "formats/plugins/skeleton/samples.h"

#include <gtest/gtest.h>
#include <vector>

namespace qv::formats {
namespace {

using Bytes = std::vector<uint8_t>;

struct Case {
    int bits;
    SampleLayout layout;
    size_t count;
    Bytes row;
    Bytes line;
    Polarity polarity = Polarity::Normal;
};

/// Those that hold in both directions.
const std::vector<Case> kReversible = {
    {1, IFFLAYOUT_RAW, 10, {0x81, 0x40}, {1, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
    {1, IFFLAYOUT_SHIFTED, 2, {0x40}, {0, 128}},
    {2, IFFLAYOUT_SCALED, 4, {0x1B}, {0, 85, 170, 255}},
    {4, IFFLAYOUT_SCALED, 3, {0x1F, 0x20}, {17, 255, 34}},
    {4, IFFLAYOUT_PACKED, 3, {0x1F, 0x20}, {0x1F, 0x20}},
    {6, IFFLAYOUT_RAW, 5, {0x04, 0x20, 0xC4, 0xFC}, {1, 2, 3, 4, 63}},
    {6, IFFLAYOUT_SCALED, 2, {0x2F, 0xF0}, {45, 255}},
    {16, IFFLAYOUT_SCALED, 1, {1, 2}, {1, 2}},
    {32, IFFLAYOUT_RAW, 1, {1, 2, 3, 4}, {1, 2, 3, 4}},
};

TEST(Samples, UnpackIntoEveryLayout)
{
    std::vector<Case> cases = {
        {1, IFFLAYOUT_SCALED, 2, {0x40}, {255, 0}, Polarity::Inverted},
        {1, IFFLAYOUT_PACKED, 2, {0x40}, {0xBF}, Polarity::Inverted},
        {8, IFFLAYOUT_RAW, 1, {5}, {250}, Polarity::Inverted},
        {12, IFFLAYOUT_RAW, 3, {0xAB, 0xCD, 0xEF, 0x12, 0x30}, {0xAB, 0xDE}},
    };
    cases.insert(cases.end(), kReversible.begin(), kReversible.end());
    for (const Case& each : cases) {
        Bytes line(each.line.size());
        unpackSamples(line.data(), each.row.data(), each.count, each.bits, each.layout, each.polarity);
        EXPECT_EQ(line, each.line) << each.bits << " bits in layout " << each.layout;
    }
}

TEST(Samples, PackFromEveryLayout)
{
    std::vector<Case> cases = {
        {2, IFFLAYOUT_RAW, 2, {0x60}, {0xFD, 0xFE}},
        {12, IFFLAYOUT_RAW, 2, {0xAB, 0xCD, 0xEF}, {0xBC, 0xFA, 0xEF, 0x0D}},
    };
    cases.insert(cases.end(), kReversible.begin(), kReversible.end());
    for (const Case& each : cases) {
        Bytes row(each.row.size(), 0xFF);
        EXPECT_EQ(packSamples(row.data(), each.line.data(), each.count, each.bits, each.layout), row.size());
        EXPECT_EQ(row, each.row) << each.bits << " bits in layout " << each.layout;
    }
}

} // namespace
} // namespace qv::formats
