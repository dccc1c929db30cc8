// The JX-450 build of Dalmet: a larger bed, and a colour line of up to 10,548 bytes in four DMA pieces.
#include "acquisition/scanners/dalmet/sharp_jx.h"

namespace qv::scanners {
namespace {

constexpr std::array<ScanCapsEntry, 5> kEntries{{
    {0, 3, 825, 1275, 75, 75, 0x81},
    {1, 3, 1100, 1700, 100, 100, 0x81},
    {2, 3, 1650, 2550, 150, 150, 0x81},
    {3, 3, 2200, 3400, 200, 200, 0x81},
    {4, 3, 3300, 5100, 300, 300, 0x81},
}};
constexpr std::pair<int, int16_t> kMaxima[] = {
    {0, 1},  {1, 1},    {2, 1},    {3, 1},    {4, 5},  {5, 3},   {6, 1},    {7, 1},  {8, 255},
    {10, 1}, {13, 255}, {14, 255}, {15, 255}, {16, 3}, {17, 1},  {18, 1},   {19, 1}, {20, 1},
    {21, 1}, {22, 1},   {23, 1},   {24, 1},   {25, 1}, {30, 31}, {35, 0x81}};

constexpr SharpModel kJx450{"Sharp JX-450", 0x000C, kEntries, kMaxima, false, 2, 2, 296, 435, 12288, 4};

} // namespace

DeviceLayer& deviceLayer()
{
    return sharpLayer(kJx450);
}

} // namespace qv::scanners
