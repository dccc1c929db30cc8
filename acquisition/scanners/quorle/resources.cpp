// Quorle's setup dialog and the lists that it offers.
#include "acquisition/scanners/scl/hp_setup.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const RawData dpis{"DPIS", kHpResolutions};
const RawData halftones{"HALFTONES", kHpHalftones};

const Dialog setup{
    "SETUP", "Setup",
    hpSetup(Group{"&Level Control", hpLevelRow("Threshold:", 202, 201)}, depthAndHalftone(), "Negative")};

} // namespace
} // namespace qv::scanners
