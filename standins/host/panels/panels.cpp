/*
 * Repaints the open panels that follow the active image, and closes all panels at once, which
 * leaves the measurements and the counted objects as they are.
 */
#include "standins/host/panels/panels.h"

namespace qv::host {

void Panels::repaintLive() const
{
    const std::initializer_list<const Panel*> live{
        intensity.get(),    spatial.get(),    displayTable.get(),    measurementWindow.get(),
        objectWindow.get(), objectData.get(), objectStatistics.get()};
    for (const Panel* panel : live) {
        // `get()` gives null for a panel that is not shown.
        if (panel)
            panel->repaint();
    }
}

void Panels::closeAll()
{
    histograms.closeAll();
    profiles.closeAll();
    intensity.close();
    spatial.close();
    displayTable.close();
    measurementWindow.close();
    objectWindow.close();
    objectData.close();
    objectStatistics.close();
    objectHistogram.close();
    objectMap.close();
    scattergram.close();
}

} // namespace qv::host
