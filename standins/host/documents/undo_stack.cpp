/*
 * Saves the part of an image that a change is about to touch and puts it back on request.
 * `remember` captures a step before the change and `finish` trims it afterwards. `undo` and `redo`
 * both go through `swap`, which captures the present state before it writes the old one. So each
 * success takes a step off one stack and, memory permitting, puts its reverse on the other.
 */
#include "standins/host/documents/undo_stack.h"

#include "platform/kernel/large_pages.h"

#include <numeric>

namespace qv::host {
namespace {

constexpr size_t kMostSteps = 20;
/// The latest step is kept whatever its size.
constexpr size_t kMostBytes = size_t{64} << 20;

/// The settings of every channel of the image's display table, from which a rebuilt table is made.
std::vector<LutParams> channelSettingsOf(const Image& image)
{
    std::vector<LutParams> settings;
    const int16_t count = image.ask<int16_t>(IMC_LUTCOUNT);
    for (int16_t channel = 0; channel < count; ++channel) {
        if (const LutParams* params = image.ask<LutParams*>(IMC_LUTPARAMS, channel))
            settings.push_back(*params);
    }
    return settings;
}

void restoreChannelSettings(const Image& image, const std::vector<LutParams>& settings)
{
    for (size_t channel = 0; channel < settings.size(); ++channel) {
        if (LutParams* params = image.ask<LutParams*>(IMC_LUTPARAMS, static_cast<int16_t>(channel)))
            *params = settings[channel];
    }
}

} // namespace

std::optional<UndoStack::Step> UndoStack::capture(const Image& image, const RECT& rect,
                                                  std::string_view title, const DisplayLut* table)
{
    std::optional<Step> captured;
    // `captured` is set only at the very end, so a step that fails halfway is never handed out.
    guarded([&] {
        // The rectangle is cut to the image. Without an overlap it becomes {0, 0, 0, 0}, the same
        // value as `kNoPixels`.
        const OpenInstance source(image.id(), IMA_READ,
                                  inclusiveOverlap(rect, image.rect()).value_or(RECT{}));
        if (!source)
            return IMGERR_NOMEMORY;
        // The step stores the rectangle that was really opened, not the one asked for, so that
        // `swap` opens the same area and finds as many bytes in each row.
        Step step{std::string(title), source.rect(), {},
                  image.palette(),    image.range(), table ? std::optional(*table) : std::nullopt};
        if (table)
            step.channels = channelSettingsOf(image);
        // Reserving first gives `preferLargePages` the final buffer before it is filled. The
        // inserts below must stay within that capacity, or the vector would move elsewhere.
        step.pixels.reserve(source.pitch() * source.height());
        preferLargePages(step.pixels.data(), step.pixels.capacity());
        // Rows are packed from the top without gaps, because `swap` looks for row y at y * pitch:
        // with a pitch of 100, row 3 begins at byte 300.
        for (int y = 0; y < source.height(); ++y) {
            const std::span<const uint8_t> line = source.line<uint8_t>(y);
            step.pixels.insert(step.pixels.end(), line.begin(), line.end());
        }
        captured = std::move(step);
        return IMG_OK;
    });
    return captured;
}

void UndoStack::remember(const Image& image, const RECT& rect, std::string_view title,
                         const DisplayLut* table)
{
    // The undone steps hold pixels from before this change, and redoing them would write over it.
    undone_.clear();
    std::optional<Step> step = capture(image, rect, title, table);
    if (!step) {
        steps_.clear();
        return;
    }
    // Room is made before the push, so the new step itself can never be the one dropped.
    makeRoomFor(step->pixels.size());
    steps_.push_back(std::move(*step));
}

void UndoStack::finish(const Image& image)
{
    // A step without a table compares unequal here and is left as it is. The test for empty comes
    // first because `remember` may have cleared the stack.
    if (!empty() && steps_.back().table == image.displayLut()) {
        steps_.back().table.reset();
        steps_.back().channels.clear();
    }
}

void UndoStack::setLatestRecorded(bool recorded)
{
    if (!empty())
        steps_.back().recorded = recorded;
}

std::optional<UndoStack::Step> UndoStack::swap(const Image& image, const Step& step, Status& status)
{
    const DisplayLut table = image.displayLut();
    // This must come before any writing, which destroys the state that the reverse step needs. A
    // failed capture does not stop the swap; the caller gets an empty result and a good status.
    std::optional<Step> now = capture(image, step.rect, step.title, step.table ? &table : nullptr);
    if (now)
        now->recorded = step.recorded;

    const OpenInstance target(image.id(), IMA_READWRITE, step.rect);
    status = target ? IMG_OK : IMGERR_NOMEMORY;
    // Nothing has been written yet, so the caller can keep its step and try again.
    if (!target)
        return now;
    for (int y = 0; y < target.height(); ++y)
        IMPUTLINE(target.id(), clampToShort(y), &step.pixels[y * target.pitch()], IML_NATIVE);
    image.setPalette(step.palette);
    image.setRange(step.range);
    if (step.table) {
        image.setDisplayLut(*step.table);
        restoreChannelSettings(image, step.channels);
    }
    return now;
}

Status UndoStack::undo(const Image& image)
{
    Status status = IMG_OK;
    std::optional<Step> undone = swap(image, steps_.back(), status);
    // On failure the step stays on the stack. It is popped only after the swap, which reads it by
    // reference.
    if (status != IMG_OK)
        return status;
    steps_.pop_back();
    if (undone)
        undone_.push_back(std::move(*undone));
    else
        undone_.clear();
    return IMG_OK;
}

Status UndoStack::redo(const Image& image)
{
    Status status = IMG_OK;
    std::optional<Step> redone = swap(image, undone_.back(), status);
    if (status != IMG_OK)
        return status;
    undone_.pop_back();
    if (redone) {
        makeRoomFor(redone->pixels.size());
        steps_.push_back(std::move(*redone));
    }
    return IMG_OK;
}

// Drops the oldest steps until one of `bytes` more fits. With two steps of 30 MiB and 30 MiB to
// come, the sum is 90, so one goes and 60 remains. The loop also ends on an empty stack, which is
// how a single step above the limit gets in. Undone steps are not counted.
void UndoStack::makeRoomFor(size_t bytes)
{
    const auto add = [](size_t sum, const Step& step) { return sum + step.pixels.size(); };
    while (!empty() && (steps_.size() >= kMostSteps ||
                        std::accumulate(steps_.begin(), steps_.end(), bytes, add) > kMostBytes))
        steps_.pop_front();
}

} // namespace qv::host
