#pragma once

#include "standins/host/panels/panel.h"

namespace qv::host {

/// Draws the display table of the active image, whichever image that is: each level's shown level.
class DisplayTablePanel : public Panel {
public:
    DisplayTablePanel();

private:
    void paint(HDC dc, const RECT& client) const override;
};

} // namespace qv::host
