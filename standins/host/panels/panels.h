#pragma once

#include "standins/host/panels/calibration_panel.h"
#include "standins/host/panels/display_table_panel.h"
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
    void showDisplayTable(bool shown);
    const DisplayTablePanel* displayTable() const { return displayTable_.get(); }
    /// After the active image or what it carries has changed, for the panels that show what it has now.
    void repaintLive() const;

    void closeAll();

private:
    std::unique_ptr<CalibrationPanel>& slot(CalibrationPanel::Kind kind);

    std::unique_ptr<CalibrationPanel> intensity_;
    std::unique_ptr<CalibrationPanel> spatial_;
    std::unique_ptr<DisplayTablePanel> displayTable_;
};

} // namespace qv::host
