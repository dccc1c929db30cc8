#pragma once

#include "analysis/vexarz/area.h"

#include <string>
#include <vector>

namespace qv::test {

using Points = std::vector<ArzPoint>;
using Picture = std::vector<std::string>;

/// The area as text art, from the origin to the far corner of its bounds. A pixel in two runs shows as '2'.
inline Picture pictureOf(ArzHandle area)
{
    const auto bounds = askArea<RECT>(area, ARZC_GETRECT);
    Picture picture(bounds.bottom + 1, std::string(bounds.right + 1, '.'));
    std::array<ArzRun, kMaxLineRuns> runs{};
    for (int16_t y = 0; y <= bounds.bottom; ++y) {
        for (const ArzRun run : std::span(runs).first(ARZGETLINE(area, runs.data(), y))) {
            for (int x = run.first; x <= run.last; ++x)
                picture[y].at(x) = picture[y].at(x) == '.' ? '#' : '2';
        }
    }
    return picture;
}

/// Two prongs whose notch ends at (3, 2).
inline const Points kNotched{{0, 0}, {3, 2}, {6, 0}, {6, 4}, {0, 4}};

} // namespace qv::test
