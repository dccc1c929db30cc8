// The palette slots that a median cut fills, as the colour-reduction dialog keeps them consistent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::convert {

inline constexpr int kFewestColours = 4;
inline constexpr int kSlots = 256;

struct SlotRange {
    int colours;
    int start;
    int end;
};

/// The refusal of a range, or nothing when it serves; a range that runs past the last slot is cut there.
std::optional<std::string> validate(SlotRange& range);

// What follows a change of one of the three numbers as it is typed.
void typedColours(SlotRange& range, int colours);
void typedStart(SlotRange& range, int start);
void typedEnd(SlotRange& range, int end);

// What follows a step of the spin arrows: +1 or -1.
void steppedColours(SlotRange& range, int step);
void steppedStart(SlotRange& range, int step);
void steppedEnd(SlotRange& range, int step);

} // namespace qv::convert
