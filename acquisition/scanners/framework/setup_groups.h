// The groups that the drivers' setup and configuration dialogs have in common, under the control ids that
// the framework's dialog procedures know.
#pragma once

#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {

/// "Thresholds:" over the bars of B/W, red, green and blue, each with the text that shows it; `more` are
/// further rows of a label, a bar and a text.
inline ui::Item colourThresholds(const auto&... more)
{
    using namespace qv::ui;
    // clang-format off
    return Group{"&Level Control",
        Label{"Thresholds:"},
        Grid{3,
            Label{"B/W:"}, ScrollBar{202, Chars{18}}, Label{201, "", Chars{6}},
            Label{"Red:"}, ScrollBar{207, Chars{18}}, Label{208, "", Chars{6}},
            Label{"Green:"}, ScrollBar{209, Chars{18}}, Label{210, "", Chars{6}},
            Label{"Blue:"}, ScrollBar{211, Chars{18}}, Label{212, "", Chars{6}},
            more...}};
    // clang-format on
}

/// "Threshold:" over its bar and the text that shows it; `more` are further rows of a label, a bar and a
/// text.
inline ui::Item thresholdControl(const auto&... more)
{
    using namespace qv::ui;
    return Group{"&Level Control",
                 Grid{3, Label{"Threshold:"}, ScrollBar{202, Chars{18}}, Label{201, "", Chars{6}}, more...}};
}

/// The bit depths and halftones in lists of their own, as the older family offers them.
inline ui::Item depthAndHalftone()
{
    using namespace qv::ui;
    return Group{"&Pixel Control", Grid{2, Label{"Bit Depth"}, Combo{302, Chars{16}}, Label{"Halftone"},
                                        Combo{303, Chars{16}}}};
}

/// The check box of the negative scan, under the driver's name for it.
inline ui::Item effects(const char* negative)
{
    using namespace qv::ui;
    return Group{"&Effects", Check{400, negative}};
}

/// The scan type's radio buttons beside the bits per channel, and the halftones in a list that many
/// characters wide, or none for 0.
inline ui::Item pixelControl(int halftoneChars)
{
    using namespace qv::ui;
    const Group scanType{"Scan Type", Radio{300, "Mono"}, Radio{301, "Color"}};
    if (halftoneChars == 0)
        return Group{"&Pixel Control",
                     Row{scanType, Column{Label{"Bits per Channel"}, Combo{302, Chars{8}}}}};
    return Group{"&Pixel Control", Row{scanType, Grid{2, Label{"Bits per Channel"}, Combo{302, Chars{8}},
                                                      Label{"Halftone"}, Combo{303, Chars{halftoneChars}}}}};
}

/// OK, Cancel and About, and Configure before About when the driver has a configuration dialog.
inline ui::Item setupButtons(bool configure)
{
    using namespace qv::ui;
    if (!configure)
        return Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{501, "&About.."}};
    return Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}, Button{500, "&Configure.."},
                   Button{501, "&About.."}};
}

/// The configuration of a scanner on a card of its own: the card's port, in a list that many characters
/// wide, and the light source.
inline ui::Item portAndLight(int portChars)
{
    using namespace qv::ui;
    return Column{Grid{2, Label{"&I/O Port Address"}, Combo{100, Chars{portChars}}, Label{"&Light Source"},
                       Combo{101, Chars{13}}},
                  Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}};
}

/// The configuration of a scanner on a GPIB card: the card's port and DMA channel, and the scanner's
/// address on the bus.
inline ui::Item gpibConfiguration()
{
    using namespace qv::ui;
    return Column{Grid{2, Label{"&I/O Port Address"}, Combo{100, Chars{8}}, Label{"&DMA Channel"},
                       Combo{102, Chars{8}}, Label{"&GPIB ID"},
                       Row{ScrollBar{103, Chars{12}}, Label{104, "", Chars{3}}}},
                  Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}};
}

} // namespace qv::scanners
