#pragma once

#include "extensions/processing/sievera/filters.h"
#include "platform/dialogs/dialogs.h"

namespace qv::sievera {

enum PaneId { kElementPane = 200, kSizePane = 300, kThresholdPane = 500, kBackgroundPane = 600 };

inline constexpr int kPanePlace = 501;

/// The part of the filter dialog that shows the chosen filter's own options.
class OptionPane {
public:
    /// Keeps the pane that is there if it serves this filter too.
    void showFor(const Filter* filter, HWND dialog);
    void remove();

private:
    HWND window_;
    const ui::Dialog* shown_ = nullptr;
};

} // namespace qv::sievera
