#pragma once

#include "standins/host/panels/panel.h"

namespace qv::host {

/// The counted objects' pixels, each object in a colour of its own, scaled to the window.
class ObjectMapPanel : public Panel {
public:
    ObjectMapPanel();

private:
    void paint(HDC dc, const RECT& client) const override;
};

/// Each counted object as a dot at two of its measures, across and down.
class ScatterPanel : public Panel {
public:
    ScatterPanel(int across, int down);

private:
    void paint(HDC dc, const RECT& client) const override;

    int across_;
    int down_;
};

} // namespace qv::host
