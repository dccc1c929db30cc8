#pragma once

#include "imaging/tovconv/screens.h"

#include <cstddef>
#include <vector>

namespace qv::conv {

/// Turns the bytes of line after line into 0 and 255, each channel on its own.
class Halftoner {
public:
    /// Nothing when there is no such style or screen.
    static std::optional<Halftoner> open(int style, int screen, size_t channels, size_t width);

    /// `dst` may be `src`.
    void halftoneLine(uint8_t* dst, const uint8_t* src, size_t width);

private:
    /// The first four are the screens of `HTS_DIFFUSION`.
    enum class Method { FourWeights, TwelveWeights, NoisyFourWeights, Noise, Ordered };

    Halftoner(const Screen& screen, size_t channels);
    Halftoner(Method method, size_t channels, size_t width);

    void applyScreen(uint8_t* dst, const uint8_t* src, size_t width);
    void diffuseFourWeights(uint8_t* dst, const uint8_t* src, size_t width);
    void diffuseTwelveWeights(uint8_t* dst, const uint8_t* src, size_t width, size_t channel);

    Method method_;
    size_t channels_;

    /// The screen's rows, each repeated to the same length so that long runs can be compared at once.
    std::vector<std::vector<uint8_t>> screenRows_;
    size_t screenRow_ = 0;

    /// The errors of the two lines above, with the channels interleaved as the pixels' are.
    size_t errorWidth_ = 0;
    std::vector<int16_t> lastErrors_;
    std::vector<int16_t> earlierErrors_;
};

} // namespace qv::conv
