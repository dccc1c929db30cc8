#pragma once

#include "common/pixel.h"

#include <span>
#include <vector>

namespace qv::huemask {

/// The cells along each axis of the colour cube, for the sensitivities from 1 up.
inline constexpr std::array kDivisions{6, 8, 16, 24, 32};

enum class SelectMode : int16_t { New, Add, Subtract };

/// Which cells of the colour cube are selected. Cells are numbered with red varying slowest.
class ColourTable {
public:
    /// The sensitivity must be one that `isSensitivity`.
    explicit ColourTable(int sensitivity, bool full = false);

    static constexpr bool isSensitivity(int value) { return value >= 1 && value <= std::ssize(kDivisions); }

    int sensitivity() const { return sensitivity_; }
    int divisions() const { return kDivisions[sensitivity_ - 1]; }
    size_t cellCount() const { return cells_.size(); }

    /// Takes in the counted cells of a cube of the same size, and all cells that touch them.
    void update(std::span<const uint8_t> counts, SelectMode mode);
    /// Selects the cell whose centre is nearest.
    void add(Rgb colour);
    /// The other table has the same sensitivity.
    void add(const ColourTable& other);

    /// The centres of the selected cells, in their order.
    std::vector<Rgb> colours() const;
    /// Writes 0 for each pixel of a selected colour and 255 for each other.
    void classify(std::span<const Rgb> pixels, std::span<uint8_t> mask) const;

    bool operator==(const ColourTable&) const = default;

private:
    size_t cellAt(int red, int green, int blue) const
    {
        return (red * divisions() + green) * divisions() + blue;
    }

    int sensitivity_;
    std::vector<uint8_t> cells_;
    GrayLut stepOfLevel_{};
};

} // namespace qv::huemask
