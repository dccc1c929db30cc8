// The divisions of a gray range, each shown in a colour of its own.
#pragma once

#include "common/display_table.h"
#include "common/pixel.h"

#include <array>
#include <optional>
#include <string>

namespace qv::tintara {

inline constexpr int kMostDivisions = 128;

/// Division k, from 1, takes the levels of [start, end] up to its upper limit, `upper[k - 1]`, that no
/// division before it takes; the last one takes the rest. Levels outside the range keep their gray.
struct Divisions {
    int16_t count = 10;
    int16_t start = 0;
    int16_t end = 255;
    std::array<int16_t, kMostDivisions> upper{};
    std::array<uint8_t, kMostDivisions> red{};
    std::array<uint8_t, kMostDivisions> green{};
    std::array<uint8_t, kMostDivisions> blue{};

    bool holds(int division) const { return division >= 1 && division <= count; }
    Rgb colour(int division) const;
    void setColour(int division, Rgb colour);
    /// The lowest level that division k, from 1, is given: start for the first.
    int16_t lower(int division) const { return division == 1 ? start : upper[division - 2]; }
    /// Its upper limit: end for the last.
    int16_t top(int division) const { return division == count ? end : upper[division - 1]; }
    void setLower(int division, int16_t level);
    void setTop(int division, int16_t level);

    bool operator==(const Divisions&) const = default;
};

enum class Colours { Keep, New };

/// Cuts [start, end] into `count` divisions of about the same width; new colours run from red round
/// towards blue.
void spreadEvenly(Divisions& divisions, Colours colours);

/// The display table that shows the divisions.
DisplayLut tableOf(const Divisions& divisions);

/// The bytes of a pseudo-colour file.
std::string fileBytes(const Divisions& divisions);
/// Nothing for a count outside 1 to 128 or a file shorter than that count needs.
std::optional<Divisions> fromFileBytes(std::string_view bytes);

} // namespace qv::tintara
