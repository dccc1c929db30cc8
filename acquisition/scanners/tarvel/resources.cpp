// Tarvel's setup and configuration dialogs and the lists that they offer.
#include "acquisition/scanners/framework/list_data.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

#include <string>

namespace qv::scanners {
namespace {

using namespace qv::ui;
using namespace std::string_view_literals;

const std::string ports = portListData(0x100, 0x3F8, 8);
const std::string channels = channelListData({0, 1, 3, 5, 6, 7});

const RawData dpis{"DPIS", " 25\0"
                           "150\0"
                           "200\0"
                           "300\0"
                           "400\0"
                           "\0"sv};
const RawData ioPorts{"IOPORTS", ports};
const RawData dmaChannels{"DMACHS", channels};
const RawData lights{"LIGHTS", "red dropout\0"
                               "green dropout\0"
                               "blue dropout\0"
                               "\0"sv};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}},
    Group{"&Level Control",
        Label{"Thresholds:"},
        Grid{3,
            Label{"B/W:"}, ScrollBar{202, Chars{18}}, Label{201, "", Chars{6}},
            Label{"Red:"}, ScrollBar{207, Chars{18}}, Label{208, "", Chars{6}},
            Label{"Green:"}, ScrollBar{209, Chars{18}}, Label{210, "", Chars{6}},
            Label{"Blue:"}, ScrollBar{211, Chars{18}}, Label{212, "", Chars{6}}}},
    Group{"&Pixel Control", Row{
        Group{"Scan Type", Radio{300, "Mono"}, Radio{301, "Color"}},
        Column{Label{"Bits per Channel"}, Combo{302, Chars{8}}}}},
    Group{"&Effects", Check{400, "B/W reversal"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{500, "&Configure.."},
            Button{501, "&About.."}}}};

const Dialog config{"CONFIG", "Configuration", Column{
    Grid{2,
        Label{"&I/O Port Address"}, Combo{100, Chars{8}},
        Label{"&DMA Channel"}, Combo{102, Chars{8}},
        Label{"&GPIB ID"}, Row{ScrollBar{103, Chars{12}}, Label{104, "", Chars{3}}}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

} // namespace
} // namespace qv::scanners
