/*
 * Reads the samples of a Photo CD picture and turns them into RGB pixel by pixel. Scan::read loads
 * one stored resolution whole; steps above PCDRES_BASE are enlarged from that one by doubling.
 * pixel combines three planes, for each of which sample blends four neighbours that storedSample
 * finds in the buffer.
 */
#include "standins/libraries/pcdlib/scan.h"

#include "common/pcdlib.h"

namespace qv::pcdlib {

bool readAt(HFILE file, int64_t position, std::span<uint8_t> bytes)
{
    return seekFile(file, position) == position && readFile(file, bytes.data(), bytes.size()) == bytes.size();
}

std::optional<Scan> Scan::read(HFILE file, int step)
{
    constexpr int kOffsets[] = {0x2000, 0xB800, 0x30000};
    Scan scan;
    scan.storedStep_ = std::min<int>(step, PCDRES_BASE);
    scan.doublings_ = step - scan.storedStep_;
    // One luma sample a pixel, plus blue and red at half the width and height.
    scan.samples_.resize(widthAt(scan.storedStep_) * heightAt(scan.storedStep_) * 3 / 2);
    if (!readAt(file, kOffsets[scan.storedStep_ - 1], scan.samples_))
        return std::nullopt;
    return scan;
}

/// Beyond the edges the outermost samples repeat.
int Scan::storedSample(Plane plane, int x, int y) const
{
    const int width = widthAt(storedStep_), halving = plane == Plane::Luma ? 0 : 1;
    x = std::min(x, (width >> halving) - 1);
    y = std::min(y, (heightAt(storedStep_) >> halving) - 1);
    if (plane == Plane::Luma)
        return samples_[(y / 2 * 3 + y % 2) * width + x];
    return samples_[(y * 3 + 2) * width + (plane == Plane::Red ? width / 2 : 0) + x];
}

float Scan::sample(Plane plane, int x, int y) const
{
    const int shift = doublings_ + (plane == Plane::Luma ? 0 : 1);
    // The weights add up to scale * scale, which the division removes. At a scale of 2, x = 5
    // takes samples 2 and 3 in equal parts.
    const int scale = 1 << shift, right = x % scale, down = y % scale;
    const auto across = [&](int row) {
        return storedSample(plane, x >> shift, row) * (scale - right) +
               storedSample(plane, (x >> shift) + 1, row) * right;
    };
    const int weighted = across(y >> shift) * (scale - down) + across((y >> shift) + 1) * down;
    return static_cast<float>(weighted) / static_cast<float>(scale * scale);
}

/// The coding reaches well above paper white. All of its range is kept, so highlights are not clipped.
Rgb Scan::pixel(int x, int y) const
{
    constexpr float kLumaScale = 1.3584F, kBlueScale = 2.2179F, kRedScale = 1.8215F;
    constexpr float kNeutralBlue = 156, kNeutralRed = 137;
    constexpr float kBlueInGreen = 0.194F, kRedInGreen = 0.509F;

    const float luma = sample(Plane::Luma, x, y);
    const float blue = (sample(Plane::Blue, x, y) - kNeutralBlue) * (kBlueScale / kLumaScale);
    const float red = (sample(Plane::Red, x, y) - kNeutralRed) * (kRedScale / kLumaScale);
    const auto level = [](float value) {
        // Clamped before the cast, since converting an out-of-range float is undefined.
        return static_cast<uint8_t>(std::clamp(value + 0.5F, 0.0F, 255.0F));
    };
    return {level(luma + red), level(luma - kBlueInGreen * blue - kRedInGreen * red), level(luma + blue)};
}

} // namespace qv::pcdlib
