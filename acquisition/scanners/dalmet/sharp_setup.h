// The setup dialog of both Dalmet builds, which differ in their halftones alone.
#pragma once

#include "acquisition/scanners/framework/setup_groups.h"

namespace qv::scanners {

/// The resolutions beside the gamma curves, the thresholds, the pixel control with halftones in a list that
/// many characters wide (none for 0), the negative switch and the buttons with Configure.
inline ui::Item sharpSetup(int halftoneChars)
{
    using namespace qv::ui;
    return Column{Row{Label{"&DPI"}, Combo{100, Chars{6}}, Label{"&Gamma Correction"}, Combo{200, Chars{9}}},
                  colourThresholds(), pixelControl(halftoneChars), effects("B/W reversal"),
                  setupButtons(true)};
}

} // namespace qv::scanners
