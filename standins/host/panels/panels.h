#pragma once

#include "standins/host/panels/histogram_panel.h"
#include "standins/host/panels/profile_panel.h"

namespace qv::host {

/// The host's windows of measurements.
struct Panels {
    PanelList<HistogramPanel> histograms{"histogram"};
    PanelList<ProfilePanel> profiles{"profile"};

    void closeAll()
    {
        histograms.closeAll();
        profiles.closeAll();
    }
};

} // namespace qv::host
