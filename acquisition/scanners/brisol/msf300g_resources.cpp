// The MSF-300G build's setup dialog and the lists that it offers.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string dpiTexts = textListData({"75", "120", "150", "200", "300"});
// Indexes 3 to 6, 7 and 8, and 11 and 12 choose alike.
const std::string halftoneTexts =
    textListData({"none", "2x2 5 grays", "3x3 10 grays", "4x4 17 grays", "4x4 17 grays", "4x4 17 grays",
                  "4x4 17 grays", "5x5 26 grays", "5x5 26 grays", "6x6 29 grays", "8x8 33 grays",
                  "8x8 65 grays", "8x8 65 grays", "8x8 53 grays"});

const RawData dpis{"DPIS", dpiTexts};
const RawData halftones{"HALFTONES", halftoneTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Group{"&DPI", Combo{100, Chars{8}}},
    thresholdControl(),
    depthAndHalftone(),
    effects("Negative"),
    setupButtons(false)}};
// clang-format on

} // namespace
} // namespace qv::scanners
