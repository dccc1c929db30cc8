// Lintrow's setup dialog and the lists that it offers.
#include "acquisition/scanners/framework/setup_groups.h"
#include "acquisition/scanners/scl/hp_setup.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const RawData dpis{"DPIS", kHpResolutions};
const RawData halftones{"HALFTONES", kHpHalftones};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    hpResolutionGroup(),
    Group{"&Level Control", hpLevelRow("Threshold:", 202, 201), hpLevelRow("Brightness:", 204, 203),
                            hpLevelRow("Contrast:", 206, 205)},
    pixelControl(11),
    Group{"&Effects", Check{400, "B/W reversal"}},
    setupButtons(false)}};
// clang-format on

} // namespace
} // namespace qv::scanners
