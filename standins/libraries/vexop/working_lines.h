#pragma once

#include "analysis/vexarz/area.h"

#include <unordered_map>
#include <vector>

namespace qv::op {

/// The type in which pixels are computed: palette pixels as their colours, bilevel ones as gray.
PixelType workingTypeOf(const Instance& instance);

/// An instance's lines in a working type, straight from the image where that is its own type.
class WorkingLines {
public:
    WorkingLines(const Instance& instance, PixelType working);

    /// Whether pixels of one type can stand in lines of the other.
    static bool converts(PixelType type, PixelType working);

    /// Copies all lines now, for an instance whose image is about to change.
    void freeze();

    /// Valid until the next call.
    uint8_t* read(int y);

    /// Brings a changed run of the line that was read last into the image.
    void store(int y, ArzRun run);

private:
    template <class Pixel, class PixelOf>
    void expand(const uint8_t* stored, PixelOf pixelOf);
    void expandBits(const uint8_t* stored);
    uint8_t indexOf(Rgb colour);

    Instance instance_;
    PixelType working_;
    Palette768 palette_;
    std::vector<uint8_t> line_;
    std::vector<uint8_t> frozen_;
    std::unordered_map<uint32_t, uint8_t> nearest_;
};

} // namespace qv::op
