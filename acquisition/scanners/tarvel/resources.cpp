// Tarvel's setup and configuration dialogs and the lists that they offer.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

#include <string>

namespace qv::scanners {
namespace {

using namespace qv::ui;
using namespace std::string_view_literals;

// The list runs from 0x100 to 0x3F8 inclusive in steps of 8, so 760 / 8 + 1 = 96 ports. Both
// strings must stay above the RawData objects that take them, because objects in one file are
// built in order of definition.
const std::string ports = portListData(0x100, 0x3F8, 8);
const std::string channels = channelListData({0, 1, 3, 5, 6, 7});

// Kept in the order of the device layer's resolution entries, since the chosen row serves as the
// entry number: "200" is row 2. One literal to a row keeps "\0" from running into the digits, as
// "\0150" would read as an octal escape, and the sv suffix keeps the embedded zeros in the length.
const RawData dpis{"DPIS", " 25\0"
                           "150\0"
                           "200\0"
                           "300\0"
                           "400\0"
                           "\0"sv};
const RawData ioPorts{"IOPORTS", ports};
const RawData dmaChannels{"DMACHS", channels};
// Red, green, blue is the order of dropout values 0, 1 and 2, which the device layer turns into
// the letters R, G and B.
const RawData lights{"LIGHTS", "red dropout\0"
                               "green dropout\0"
                               "blue dropout\0"
                               "\0"sv};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}},
    colourThresholds(),
    pixelControl(0),
    effects("B/W reversal"),
    setupButtons(true)}};

const Dialog config{"CONFIG", "Configuration", gpibConfiguration()};
// clang-format on

} // namespace
} // namespace qv::scanners
