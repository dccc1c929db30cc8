#pragma once

#include "common/image.h"

#include <deque>
#include <vector>

namespace qv::host {

/// What one image looked like before its latest changes.
class UndoStack {
public:
    /// Keeps the rectangle, palette and range as they are now, and the display table if given. Without the
    /// memory for that, the earlier steps are dropped too, since they would no longer fit the image.
    void remember(const Image& image, const RECT& rect, std::string_view title,
                  const DisplayLut* table = nullptr);

    /// Ends a change: its step keeps a display table only if the change has replaced it.
    void finish(const Image& image);

    bool empty() const { return steps_.empty(); }
    const std::string& latestTitle() const { return steps_.back().title; }

    /// Whether a macro that is being recorded repeats the latest change, and so must repeat its undoing.
    bool latestIsRecorded() const { return steps_.back().recorded; }
    void setLatestRecorded(bool recorded);

    /// Takes the latest change back; the stack must not be empty.
    Status undo(const Image& image);

private:
    struct Step {
        std::string title;
        RECT rect;
        std::vector<uint8_t> pixels;
        Palette768 palette;
        FloatRange range;
        std::optional<DisplayLut> table;
        bool recorded = true;
    };

    void makeRoomFor(size_t bytes);

    std::deque<Step> steps_;
};

} // namespace qv::host
