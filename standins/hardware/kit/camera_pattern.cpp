#include "standins/hardware/kit/camera_pattern.h"

namespace qv::hardware {
namespace {

/// A number from -4 to 4 that looks random and is the same for every frame of a pair.
int pairNoise(uint32_t x, uint32_t y, uint32_t pair, uint32_t channel)
{
    uint32_t mix = x * 73856093u ^ y * 19349663u ^ pair * 83492791u ^ channel * 2654435761u;
    mix ^= mix >> 13;
    mix *= 0x5BD1E995u;
    mix ^= mix >> 15;
    return static_cast<int>(mix % 9) - 4;
}

} // namespace

void cameraLine(uint32_t frame, int y, int first, int channels, int bits, std::span<uint16_t> samples)
{
    const int sign = frame % 2 ? -1 : 1;
    const int pixels = static_cast<int>(samples.size()) / channels;
    for (int channel = 0; channel < channels; ++channel) {
        // The ramp's phase at the first pixel, then one step a pixel.
        uint32_t phase =
            (static_cast<uint32_t>(first) + 3u * static_cast<uint32_t>(y) + 85u * channel + 5u * frame) %
            192u;
        for (int pixel = 0; pixel < pixels; ++pixel) {
            const auto x = static_cast<uint32_t>(first + pixel);
            const int sample = 32 + static_cast<int>(phase) + sign * pairNoise(x, y, frame / 2, channel);
            samples[static_cast<size_t>(pixel) * static_cast<size_t>(channels) +
                    static_cast<size_t>(channel)] = static_cast<uint16_t>(sample << (bits - 8));
            phase = phase == 191 ? 0 : phase + 1;
        }
    }
}

} // namespace qv::hardware
