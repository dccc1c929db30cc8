// The threshold matrices of the ordered halftone styles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv::conv {

inline constexpr int kScreensPerStyle = 4;

/// Styles 0 and 2 lie on a grid turned 45 degrees.
constexpr bool isAngled(int style)
{
    return style == 0 || style == 2;
}

/// The side of a screen of the ordered styles 0 to 4.
constexpr int screenSide(int style, int screen)
{
    constexpr std::array kUprightSides{4, 6, 8, 11};
    constexpr std::array kAngledSides{6, 8, 12, 16};
    return (isAngled(style) ? kAngledSides : kUprightSides).at(screen);
}

/// A square that is tiled over the image. A pixel below its threshold turns black.
struct Screen {
    static constexpr int kMaxSide = 16;

    int side = 0;
    std::array<std::array<uint8_t, kMaxSide>, kMaxSide> thresholds{};
};

/// For the styles `HTS_ANGLEDOT` to `HTS_VERTLINE`.
Screen builtInScreen(int style, int screen);

/// Nothing unless the style has been added.
std::optional<Screen> userScreen(int style, int screen);

} // namespace qv::conv
