#pragma once

#include "standins/host/panels/panel.h"

#include <vector>

namespace qv::host {

/// Describes the calibration of one kind that the active image has, whichever image that is.
class CalibrationPanel : public Panel {
public:
    enum class Kind { Intensity, Spatial };

    explicit CalibrationPanel(Kind kind);

    /// How many decimals numbers are shown with, 0 to 6.
    void setDecimals(int16_t decimals);
    /// What it shows, line by line.
    std::vector<std::string> lines() const;

private:
    void paint(HDC dc, const RECT& client) const override;

    Kind kind_;
    int decimals_ = 2;
};

} // namespace qv::host
