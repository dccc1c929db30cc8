// The threshold matrices of the ordered halftone styles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv::conv {

inline constexpr int kScreensPerStyle = 4;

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
