// The JX-300 build's setup dialog, with its gamma curves and halftones.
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

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}, Label{"&Gamma Correction"}, Combo{200, Chars{9}}},
    Group{"&Level Control",
        Label{"Thresholds:"},
        Grid{3,
            Label{"B/W:"}, ScrollBar{202, Chars{18}}, Label{201, "", Chars{6}},
            Label{"Red:"}, ScrollBar{207, Chars{18}}, Label{208, "", Chars{6}},
            Label{"Green:"}, ScrollBar{209, Chars{18}}, Label{210, "", Chars{6}},
            Label{"Blue:"}, ScrollBar{211, Chars{18}}, Label{212, "", Chars{6}}}},
    Group{"&Pixel Control", Row{
        Group{"Scan Type", Radio{300, "Mono"}, Radio{301, "Color"}},
        Grid{2, Label{"Bits per Channel"}, Combo{302, Chars{8}},
                Label{"Halftone"}, Combo{303, Chars{10}}}}},
    Group{"&Effects", Check{400, "B/W reversal"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{500, "&Configure.."},
            Button{501, "&About.."}}}};
// clang-format on

} // namespace
} // namespace qv::scanners
