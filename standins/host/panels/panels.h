#pragma once

#include "standins/host/panels/calibration_panel.h"
#include "standins/host/panels/histogram_panel.h"
#include "standins/host/panels/profile_panel.h"

namespace qv::host {

/// The host's windows of measurements.
class Panels {
public:
    PanelList<HistogramPanel> histograms{"histogram"};
    PanelList<ProfilePanel> profiles{"profile"};

    /// Opens or closes the window of a kind of calibration.
    void showCalibration(CalibrationPanel::Kind kind, bool shown);
    /// Throws `UserError` when it is not shown.
    CalibrationPanel& calibration(CalibrationPanel::Kind kind) const;
    /// After the active image or its calibrations have changed.
    void repaintCalibrations() const;

    void closeAll();

private:
    std::unique_ptr<CalibrationPanel>& slot(CalibrationPanel::Kind kind);

    std::unique_ptr<CalibrationPanel> intensity_;
    std::unique_ptr<CalibrationPanel> spatial_;
};

} // namespace qv::host
