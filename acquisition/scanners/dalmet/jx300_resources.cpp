// The JX-300 build's setup dialog, with its gamma curves and halftones.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string gammaTexts =
    textListData({"None", "Linear", "0.45", "Curve 1", "Curve 2", "Curve 3", "Curve 4", "Curve 5"});
const std::string halftoneTexts = textListData({"none", "Pattern A", "Pattern B", "Pattern C"});

const RawData gammas{"GAMMAS", gammaTexts};
const RawData halftones{"HALFTONES", halftoneTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}, Label{"&Gamma Correction"}, Combo{200, Chars{9}}},
    colourThresholds(),
    pixelControl(10),
    Group{"&Effects", Check{400, "B/W reversal"}},
    setupButtons(true)}};
// clang-format on

} // namespace
} // namespace qv::scanners
