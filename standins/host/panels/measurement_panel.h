#pragma once

#include "standins/host/panels/panel.h"

namespace qv::host {

/// The table of the measurements that have been taken, the tagged ones highlighted.
class MeasurementPanel : public Panel {
public:
    MeasurementPanel();

private:
    void paint(HDC dc, const RECT& client) const override;
};

} // namespace qv::host
