// Mossik's setup and configuration dialogs and the lists that they offer.
#include "acquisition/scanners/framework/list_data.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string dpiTexts = textListData({"100", "125", "150", "175", "200", "225", "250", "275", "300"});
const std::string ports = valueListData({{"190h", 0x190}, {"200h", 0x200}});
const std::string lightTexts = textListData({"red dropout", "green dropout", "blue dropout"});

const RawData dpis{"DPIS", dpiTexts};
const RawData ioPorts{"IOPORTS", ports};
const RawData lights{"LIGHTS", lightTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Group{"&DPI", Grid{3,
        Combo{100, Chars{8}}, Spacer{0}, Spacer{0},
        Label{"Variable:"}, ScrollBar{101, Chars{18}}, Label{102, "", Chars{4}}}},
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
        Label{"&Light Source"}, Combo{101, Chars{13}}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

} // namespace
} // namespace qv::scanners
