// The JX-300 build's setup dialog, with its gamma curves and halftones.
#include "acquisition/scanners/dalmet/sharp_setup.h"
#include "acquisition/scanners/framework/list_data.h"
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

const Dialog setup{"SETUP", "Setup", sharpSetup(10)};

} // namespace
} // namespace qv::scanners
