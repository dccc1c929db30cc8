// Brisol's setup dialog for the 600Z and the lists that it offers.
#include "acquisition/scanners/framework/list_data.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string dpiTexts = textListData({"75", "120", "150", "200", "300"});
const std::string halftoneTexts =
    textListData({"None", "8x8 33 levels", "8x8 33 levels", "8x8 33 levels", "8x8 33 levels", "6x6 37 levels",
                  "5x5 26 levels", "5x5 18 levels", "4x4 17 levels", "4x4 17 levels", "4x4 17 levels",
                  "3x3 10 levels", "2x2 5 levels"});

const RawData dpis{"DPIS", dpiTexts};
const RawData halftones{"HALFTONES", halftoneTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}},
    Group{"&Level Control",
        Label{"Thresholds:"},
        Grid{3,
            Label{"B/W:"}, ScrollBar{202, Chars{18}}, Label{201, "", Chars{6}},
            Label{"Red:"}, ScrollBar{207, Chars{18}}, Label{208, "", Chars{6}},
            Label{"Green:"}, ScrollBar{209, Chars{18}}, Label{210, "", Chars{6}},
            Label{"Blue:"}, ScrollBar{211, Chars{18}}, Label{212, "", Chars{6}},
            Label{"Brightness:"}, ScrollBar{204, Chars{18}}, Label{203, "", Chars{6}}}},
    Group{"&Pixel Control", Row{
        Group{"Scan Type", Radio{300, "Mono"}, Radio{301, "Color"}},
        Grid{2, Label{"Bits per Channel"}, Combo{302, Chars{8}},
                Label{"Halftone"}, Combo{303, Chars{14}}}}},
    Group{"&Effects", Check{400, "Negative"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{501, "&About.."}}}};
// clang-format on

} // namespace
} // namespace qv::scanners
