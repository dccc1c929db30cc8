// Quorle's setup dialog and the lists that it offers.
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;
using namespace std::string_view_literals;

const RawData dpis{"DPIS", "60\0"
                           "75\0"
                           "100\0"
                           "120\0"
                           "150\0"
                           "200\0"
                           "300\0"
                           "\0"sv};
const RawData halftones{"HALFTONES", "none\0"
                                     "8x8 Fatting\0"
                                     "4x4 Fatting\0"
                                     "4x4 Bayer\0"
                                     "vertical\0"
                                     "\0"sv};

// clang-format off
const Dialog setup{"SETUP", "Setup", Column{
    Group{"&DPI", Grid{3,
        Combo{100, Chars{8}}, Spacer{0}, Spacer{0},
        Label{"Variable:"}, ScrollBar{101, Chars{18}}, Label{102, "", Chars{4}}}},
    Group{"&Level Control", Grid{3,
        Label{"Threshold:"}, ScrollBar{202, Chars{18}}, Label{201, "", Chars{6}}}},
    Group{"&Pixel Control", Grid{2,
        Label{"Bit Depth"}, Combo{302, Chars{16}},
        Label{"Halftone"}, Combo{303, Chars{16}}}},
    Group{"&Effects", Check{400, "Negative"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{501, "&About.."}}}};
// clang-format on

} // namespace
} // namespace qv::scanners
