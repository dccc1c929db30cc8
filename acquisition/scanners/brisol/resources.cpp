// Brisol's setup dialog for the 600Z and the lists that it offers.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

// The position of a text is the value of SCANATTR_DPIENTRY, so "150" is entry 2.
const std::string dpiTexts = textListData({"75", "120", "150", "200", "300"});
// The position is the halftone index, so texts that read alike must all stay: "5x5 26 levels" is
// index 6 because four equal texts come before it.
const std::string halftoneTexts =
    textListData({"None", "8x8 33 levels", "8x8 33 levels", "8x8 33 levels", "8x8 33 levels", "6x6 37 levels",
                  "5x5 26 levels", "5x5 18 levels", "4x4 17 levels", "4x4 17 levels", "4x4 17 levels",
                  "3x3 10 levels", "2x2 5 levels"});

// Defined after the texts, as objects in one file are constructed in order.
const RawData dpis{"DPIS", dpiTexts};
const RawData halftones{"HALFTONES", halftoneTexts};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Row{Label{"&DPI"}, Combo{100, Chars{6}}},
    colourThresholds(Label{"Brightness:"}, ScrollBar{204, Chars{18}}, Label{203, "", Chars{6}}),
    pixelControl(14),
    effects("Negative"),
    setupButtons(false)}};
// clang-format on

} // namespace
} // namespace qv::scanners
