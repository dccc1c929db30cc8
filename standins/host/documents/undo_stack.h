#pragma once

#include "common/image.h"

#include <deque>
#include <vector>

namespace qv::host {

/// The rectangle of a change that keeps its pixels: the undo step remembers one of them with the palette.
inline constexpr RECT kNoPixels{0, 0, 0, 0};

/// What one image looked like before its latest changes, and after the changes taken back since.
class UndoStack {
public:
    /// Keeps the rectangle, palette and range as they are now, and the display table if given, with the
    /// settings of its channels that it is built from. Without the memory for that, the earlier steps are
    /// dropped too, since they would no longer fit the image.
    void remember(const Image& image, const RECT& rect, std::string_view title,
                  const DisplayLut* table = nullptr);

    /// Ends a change: its step keeps a display table only if the change has replaced it.
    void finish(const Image& image);

    bool empty() const { return steps_.empty(); }
    const std::string& latestTitle() const { return steps_.back().title; }

    /// Whether a macro that is being recorded repeats the latest change, and so must repeat its undoing.
    bool latestIsRecorded() const { return steps_.back().recorded; }
    void setLatestRecorded(bool recorded);

    /// Takes the latest change back, keeping it to be made again; the stack must not be empty.
    Status undo(const Image& image);

    /// Until another change is remembered.
    bool canRedo() const { return !undone_.empty(); }
    bool latestUndoneIsRecorded() const { return undone_.back().recorded; }
    /// Makes the change that was taken back latest again; there must be one.
    Status redo(const Image& image);

private:
    struct Step {
        std::string title;
        RECT rect;
        std::vector<uint8_t> pixels;
        Palette768 palette;
        FloatRange range;
        std::optional<DisplayLut> table;
        /// The settings of the table's channels, kept and given back with it.
        std::vector<LutParams> channels;
        bool recorded = true;
    };

    /// Null when there is not the memory for it.
    static std::optional<Step> capture(const Image& image, const RECT& rect, std::string_view title,
                                       const DisplayLut* table);
    /// The image as the step found it, and the image as it is now in its place.
    static std::optional<Step> swap(const Image& image, const Step& step, Status& status);
    void makeRoomFor(size_t bytes);

    std::deque<Step> steps_;
    std::vector<Step> undone_;
};

} // namespace qv::host
