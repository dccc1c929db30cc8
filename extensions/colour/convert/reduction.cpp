/*
 * Keeps the count, start and end of a run of palette slots in agreement, with end = start +
 * colours - 1. Typing is followed loosely, so a half-typed number may leave a range that does not
 * serve, and `validate` judges it later. Steps of the arrows stay within the limits by themselves.
 */
#include "extensions/colour/convert/reduction.h"

#include "platform/kernel/text.h"

#include <algorithm>

namespace qv::convert {

// One less than `kFewestColours`: four colours from slot 10 end at slot 13.
constexpr int kLeastSpan = 3;

std::optional<std::string> validate(SlotRange& range)
{
    if (range.colours < kFewestColours || range.colours > kSlots)
        return formatText("Number of colors must be\nbetween %d and 256.", kFewestColours);
    if (range.start < 0)
        return "Start index must not be negative.";
    if (range.start >= kSlots)
        return "Start index must be less than 255.";
    if (range.end >= kSlots)
        return "End index must be less than 255.";
    // The cut changes the caller's range even if the next check refuses it. Start 250 with 10
    // colours becomes 6 colours ending at 255 and passes; start 254 is left with 2 and is refused.
    if (range.start + range.colours - 1 >= kSlots) {
        range.end = kSlots - 1;
        range.colours = kSlots - range.start;
    }
    if (range.end < range.start + kLeastSpan)
        return formatText("End index must be %d greater\nthan start index.", kLeastSpan);
    return std::nullopt;
}

void typedColours(SlotRange& range, int colours)
{
    range.colours = colours;
    range.end = colours + range.start - 1;
    // The count wins and the start gives way: 200 colours from 100 would end at 299, so the start
    // moves to 56.
    if (range.end >= kSlots) {
        range.start = std::max(0, kSlots - colours);
        range.end = colours + range.start - 1;
    }
}

void typedStart(SlotRange& range, int start)
{
    range.start = start;
    range.end = start + range.colours - 1;
    // Here the start wins and the count shrinks: 100 colours from 200 become 56.
    if (range.end >= kSlots) {
        range.end = kSlots - 1;
        range.colours = kSlots - start;
    }
}

void typedEnd(SlotRange& range, int end)
{
    range.end = end;
    range.colours = end < range.start ? 0 : end - range.start + 1;
}

void steppedColours(SlotRange& range, int step)
{
    range.colours = std::clamp(range.colours + step, kFewestColours, kSlots);
    range.end = range.colours + range.start - 1;
    if (range.end >= kSlots) {
        range.start = kSlots - range.colours;
        range.end = kSlots - 1;
    }
}

void steppedStart(SlotRange& range, int step)
{
    const int start = range.start + step;
    // The run moves as a whole and is never shortened, so with 16 colours a step beyond start 240
    // does nothing.
    if (start < 0 || start >= kSlots || start + range.colours > kSlots)
        return;
    range.start = start;
    range.end = std::max(0, start + range.colours - 1);
}

void steppedEnd(SlotRange& range, int step)
{
    range.end = std::max(std::min(range.end + step, kSlots - 1), range.start + kLeastSpan);
    range.colours = range.end - range.start + 1;
}

} // namespace qv::convert
