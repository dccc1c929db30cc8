// Vantry's device layer: the HP ScanJet Plus, in black and white and gray, on HP's interface card.
#include "acquisition/scanners/scl/hp_card.h"

namespace qv::scanners {
namespace {

const std::array<ScanCapsEntry, 8> kEntries = letterBedEntries(0x89);

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1},    {1, 1},    {2, 1},    {3, 1},    {4, 7},
                                               {5, 1},    {6, 1},    {7, 1},    {8, 255},  {9, 5},
                                               {31, 255}, {32, 255}, {33, 255}, {35, 0x89}};

SclModel describe()
{
    SclModel model = olderModelOnCard("HP ScanJet Plus", 0x0004, 6, kEntries, kMaxima);
    model.failedLine = SCANERR_EXTENT;
    model.emptyLine = SCANERR_EXTENT;
    return model;
}

} // namespace

DeviceLayer& deviceLayer()
{
    return layerOnCard(describe);
}

} // namespace qv::scanners
