// The JX-450 build's setup dialog: three gamma curves and no halftones.
#include "acquisition/scanners/dalmet/sharp_setup.h"
#include "acquisition/scanners/framework/list_data.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string gammaTexts = textListData({"None", "Linear", "0.45"});

const RawData gammas{"GAMMAS", gammaTexts};

const Dialog setup{"SETUP", "Setup", sharpSetup(0)};

} // namespace
} // namespace qv::scanners
