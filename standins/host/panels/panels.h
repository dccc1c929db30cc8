#pragma once

#include "standins/host/panels/calibration_panel.h"
#include "standins/host/panels/display_table_panel.h"
#include "standins/host/panels/histogram_panel.h"
#include "standins/host/panels/measurements.h"
#include "standins/host/panels/object_counting.h"
#include "standins/host/panels/object_panels.h"
#include "standins/host/panels/profile_panel.h"
#include "standins/host/panels/table_panel.h"

namespace qv::host {

/// A panel of which there is one at most, which statements open and close.
template <class Kind>
class SinglePanel {
public:
    explicit SinglePanel(std::string noun) : noun_(std::move(noun)) {}

    template <class... Arguments>
    void show(bool shown, Arguments&&... arguments)
    {
        if (!shown) {
            close();
        } else if (!panel_) {
            panel_ = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
            panel_->closed = [this] { panel_.reset(); };
        }
    }

    void close() { panel_.reset(); }
    /// Throws `UserError` when it is not shown.
    Kind& shown() const
    {
        return panel_ ? *panel_ : throw UserError("The " + noun_ + " window is not shown.");
    }
    const Kind* get() const { return panel_.get(); }

private:
    std::string noun_;
    std::unique_ptr<Kind> panel_;
};

/// The host's windows of measurements, the measurements of areas and the counted objects.
class Panels {
public:
    PanelList<HistogramPanel> histograms{"histogram"};
    PanelList<ProfilePanel> profiles{"profile"};
    SinglePanel<CalibrationPanel> intensity{"intensity calibration"};
    SinglePanel<CalibrationPanel> spatial{"spatial calibration"};
    SinglePanel<DisplayTablePanel> displayTable{"display table"};
    SinglePanel<TablePanel> measurementWindow{"measurement"};
    Measurements measurements;
    SinglePanel<TablePanel> objectWindow{"object counting"};
    SinglePanel<TablePanel> objectData{"object data"};
    SinglePanel<TablePanel> objectStatistics{"object statistics"};
    SinglePanel<TablePanel> objectHistogram{"object histogram"};
    SinglePanel<ObjectMapPanel> objectMap{"object"};
    SinglePanel<ScatterPanel> scattergram{"scattergram"};
    ObjectCounting objects;

    /// After the active image or what it carries has changed, for the panels that show what it has now.
    void repaintLive() const;

    void closeAll();
};

} // namespace qv::host
