// Mossik's setup and configuration dialogs and the lists that they offer.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

// Defines the lists and dialogs as constants that are initialised from top to bottom, so the text
// of a list has to stand above the RawData that takes it.
const std::string dpiTexts = textListData({"100", "125", "150", "175", "200", "225", "250", "275", "300"});
// Pairs each caption with a number: choosing 190h stores 0x190, not a position in the list.
const std::string ports = valueListData({{"190h", 0x190}, {"200h", 0x200}});
// Order matters, because the position is the stored light: red is 0 and green is 1.
const std::string lightTexts = textListData({"red dropout", "green dropout", "blue dropout"});

const RawData dpis{"DPIS", dpiTexts};
const RawData ioPorts{"IOPORTS", ports};
const RawData lights{"LIGHTS", lightTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Group{"&DPI", Grid{3,
        Combo{100, Chars{8}}, Spacer{0}, Spacer{0},
        Label{"Variable:"}, ScrollBar{101, Chars{18}}, Label{102, "", Chars{4}}}},
    colourThresholds(),
    pixelControl(0),
    effects("B/W reversal"),
    setupButtons(true)}};

const Dialog config{"CONFIG", "Configuration", portAndLight(8)};
// clang-format on

} // namespace
} // namespace qv::scanners
