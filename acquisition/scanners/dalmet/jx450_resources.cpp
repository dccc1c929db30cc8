// The JX-450 build's setup dialog: three gamma curves and no halftones.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string gammaTexts = textListData({"None", "Linear", "0.45"});

const RawData gammas{"GAMMAS", gammaTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}, Label{"&Gamma Correction"}, Combo{200, Chars{9}}},
    colourThresholds(),
    pixelControl(0),
    Group{"&Effects", Check{400, "B/W reversal"}},
    setupButtons(true)}};
// clang-format on

} // namespace
} // namespace qv::scanners
