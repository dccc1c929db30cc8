// The JX-300 build of Dalmet.
#include "acquisition/scanners/dalmet/sharp_jx.h"

namespace qv::scanners {
namespace {

// Supplies the JX-300's bed sizes, attribute maxima and limits as constant data; the scanning
// itself is done by the shared Sharp layer, which deviceLayer() returns for this model.
constexpr std::array<ScanCapsEntry, 5> kEntries{{
    {0, 3, 632, 864, 75, 75, 0x81},
    {1, 3, 848, 1152, 100, 100, 0x81},
    {2, 3, 1272, 1728, 150, 150, 0x81},
    {3, 3, 1704, 2312, 200, 200, 0x81},
    {4, 3, 2552, 3464, 300, 300, 0x81},
}};
constexpr std::pair<int, int16_t> kMaxima[] = {
    {0, 1},  {1, 1},    {2, 1},    {3, 1},    {4, 5},  {5, 3},   {6, 1},  {7, 1},    {8, 255}, {9, 4},
    {10, 1}, {13, 255}, {14, 255}, {15, 255}, {16, 8}, {17, 1},  {18, 1}, {19, 1},   {20, 1},  {21, 1},
    {22, 1}, {23, 1},   {24, 1},   {25, 1},   {26, 3}, {30, 31}, {33, 8}, {35, 0x81}};

constexpr SharpModel kJx300{"Sharp JX-300", 0x0010, kEntries, kMaxima, true, 1, 7, 216, 299, 7682, 3};

} // namespace

DeviceLayer& deviceLayer()
{
    // The layer keeps a reference to the model, so kJx300 must have static storage.
    return sharpLayer(kJx300);
}

} // namespace qv::scanners
