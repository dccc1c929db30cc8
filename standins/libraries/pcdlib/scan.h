#pragma once

#include "common/pixel.h"
#include "platform/kernel/file.h"

#include <span>
#include <vector>

namespace qv::pcdlib {

constexpr int widthAt(int step)
{
    return 96 << step;
}

constexpr int heightAt(int step)
{
    return 64 << step;
}

/// False unless all the bytes are there.
bool readAt(HFILE file, int64_t position, std::span<uint8_t> bytes);

/// The picture as it was scanned, not turned, at one resolution step. The three lowest are in the file;
/// the others are enlarged from the third.
class Scan {
public:
    /// Nothing when the file is too short.
    static std::optional<Scan> read(HFILE file, int step);

    Rgb pixel(int x, int y) const;

private:
    /// Each two rows of brightness are followed by one of each colour difference, half as wide.
    enum class Plane { Luma, Blue, Red };

    int storedSample(Plane plane, int x, int y) const;
    float sample(Plane plane, int x, int y) const;

    int storedStep_ = 0;
    int doublings_ = 0;
    std::vector<uint8_t> samples_;
};

} // namespace qv::pcdlib
