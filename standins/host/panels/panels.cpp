#include "standins/host/panels/panels.h"

namespace qv::host {

void Panels::showCalibration(CalibrationPanel::Kind kind, bool shown)
{
    std::unique_ptr<CalibrationPanel>& panel = slot(kind);
    if (!shown) {
        panel.reset();
    } else if (!panel) {
        panel = std::make_unique<CalibrationPanel>(kind);
        panel->closed = [&panel] { panel.reset(); };
    }
}

CalibrationPanel& Panels::calibration(CalibrationPanel::Kind kind) const
{
    const bool intensity = kind == CalibrationPanel::Kind::Intensity;
    CalibrationPanel* panel = (intensity ? intensity_ : spatial_).get();
    return panel ? *panel
                 : throw UserError(std::string("The ") + (intensity ? "intensity" : "spatial") +
                                   " calibration window is not shown.");
}

void Panels::showDisplayTable(bool shown)
{
    if (!shown) {
        displayTable_.reset();
    } else if (!displayTable_) {
        displayTable_ = std::make_unique<DisplayTablePanel>();
        displayTable_->closed = [this] { displayTable_.reset(); };
    }
}

void Panels::repaintLive() const
{
    for (const Panel* panel :
         std::initializer_list<const Panel*>{intensity_.get(), spatial_.get(), displayTable_.get()}) {
        if (panel)
            panel->repaint();
    }
}

void Panels::closeAll()
{
    histograms.closeAll();
    profiles.closeAll();
    intensity_.reset();
    spatial_.reset();
    displayTable_.reset();
}

std::unique_ptr<CalibrationPanel>& Panels::slot(CalibrationPanel::Kind kind)
{
    return kind == CalibrationPanel::Kind::Intensity ? intensity_ : spatial_;
}

} // namespace qv::host
