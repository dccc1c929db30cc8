// Quorle's device layer: the HP ScanJet, in black and white and 16 grays, on HP's interface card. Its
// intensity has three steps and it has no contrast; at 100 and 200 dpi and at the variable resolution it
// sends positions and counts 5 pixels further.
#include "acquisition/scanners/scl/hp_card.h"

namespace qv::scanners {
namespace {

const std::array<ScanCapsEntry, 8> kEntries = letterBedEntries(0x09);

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},    {5, 1},
                                               {6, 1}, {7, 1}, {8, 3}, {9, 5}, {31, 300}, {35, 9}};

SclModel describe()
{
    SclModel model = olderModelOnCard("HP ScanJet", 0x000E, 2, kEntries, kMaxima);
    model.threeStepIntensity = true;
    model.addsFive = true;
    model.failedLine = SCANERR_IO;
    model.emptyLine = SCANERR_IO;
    return model;
}

} // namespace

DeviceLayer& deviceLayer()
{
    return layerOnCard(describe);
}

} // namespace qv::scanners
