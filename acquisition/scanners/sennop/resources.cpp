// Sennop's setup dialog and the lists that it offers.
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;
using namespace std::string_view_literals;

// Fills Sennop's setup dialog with its resolutions and halftones, where a text's position is the
// value the driver keeps: 300 stands at position 7. The sv suffix covers the whole joined literal,
// so the embedded zeros count in its length, and the empty text at the end closes the list.
const RawData dpis{"DPIS", "60\0"
                           "100\0"
                           "120\0"
                           "150\0"
                           "180\0"
                           "200\0"
                           "240\0"
                           "300\0"
                           "360\0"
                           "400\0"
                           "450\0"
                           "\0"sv};
// Positions run from 0 to 7, so "16 dot Spiral A" sets halftone 4. A text put in between would
// shift the values of those after it.
const RawData halftones{"HALFTONES", "none\0"
                                     "Random\0"
                                     "4 dot Spiral\0"
                                     "8 dot Spiral\0"
                                     "16 dot Spiral A\0"
                                     "16 dot Spiral B\0"
                                     "32 dot Spiral\0"
                                     "64 dot Spiral\0"
                                     "\0"sv};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Group{"&DPI", Combo{100, Chars{8}}},
    thresholdControl(Label{"Contrast:"}, ScrollBar{206, Chars{18}}, Label{205, "", Chars{6}}),
    depthAndHalftone(),
    effects("Negative"),
    setupButtons(false)}};
// clang-format on

} // namespace
} // namespace qv::scanners
