// Quorle's setup dialog and the lists that it offers.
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
    Group{"&Level Control", hpLevelRow("Threshold:", 202, 201)},
    Group{"&Pixel Control", Grid{2,
        Label{"Bit Depth"}, Combo{302, Chars{16}},
        Label{"Halftone"}, Combo{303, Chars{16}}}},
    Group{"&Effects", Check{400, "Negative"}},
    setupButtons(false)}};
// clang-format on

} // namespace
} // namespace qv::scanners
