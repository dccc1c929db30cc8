#pragma once

#include "standins/host/documents/document.h"
#include "standins/host/panels/measured_values.h"
#include "standins/host/panels/panel.h"

#include <optional>

namespace qv::host {

/// The counts of an image's levels inside its area, as they were when they were last counted.
class HistogramPanel : public Panel {
public:
    /// What `QvHstSetAttr` changes.
    enum class Attribute : int16_t { Model, Bins, Logarithmic };
    /// The axes of `QvHstScale`.
    enum class Axis : int16_t { Levels, Counts };

    explicit HistogramPanel(const Document& document);

    /// Counts the image's pixels again; throws `UserError` once it is closed.
    void count();
    void set(int16_t attribute, int16_t value);
    /// From `low` to `high`, or with none fitted to the counts.
    using Ends = std::optional<std::pair<double, double>>;
    void scale(int16_t axis, Ends ends);

    const ChannelValues& counts() const { return counts_; }

private:
    void paint(HDC dc, const RECT& client) const override;

    int imageNumber_;
    int bins_;
    bool logarithmic_ = false;
    Ends levels_;
    Ends heights_;
    ChannelValues counts_;
};

} // namespace qv::host
