/*
 * Halftones an image line by line: a context is opened with a style and a screen, fed lines from
 * the top down, then closed. Ordered styles compare each byte with a tiled row of thresholds and
 * remember only which row comes next. Error diffusion hands the rounding error of a pixel to
 * neighbours on the right and below, through buffers that live between calls, so one context must
 * not be fed lines of two images. The exported functions keep the contexts in a handle table and
 * settle whether pixels have one or three interleaved channels.
 */
#include "imaging/tovconv/halftoner.h"

#include "imaging/tovconv/tovconv.h"
#include "platform/kernel/handle_table.h"

namespace qv::conv {
namespace {

constexpr uint8_t kMiddleGray = 128;
constexpr uint32_t kNoiseSeed = 10;

/// One sequence serves all contexts, and opening any that diffuses starts it again.
uint32_t noiseState = kNoiseSeed;

int nextNoise()
{
    // Unsigned arithmetic wraps modulo 2^32, and bits 16 to 23 give a number from 0 to 255. From
    // the seed 10 the state becomes 4671141 and the first number is 71.
    noiseState = noiseState * 214013 + 2531011;
    return noiseState >> 16 & 0xFF;
}

// The threshold comes first because std::transform in applyScreen passes the screen's byte before
// the pixel's. A value equal to the threshold turns white.
uint8_t cutAt(int threshold, int value)
{
    return value < threshold ? 0 : 255;
}

HandleTable<HalftoneId, Halftoner> contexts{"halftoning context"};

} // namespace

std::optional<Halftoner> Halftoner::open(int style, int screen, size_t channels, size_t width)
{
    if (style < 0 || screen < 0 || screen >= kScreensPerStyle)
        return std::nullopt;
    if (style < HTS_DIFFUSION)
        return Halftoner(builtInScreen(style, screen), channels);
    // The check above keeps the screen within 0 to 3, so the cast lands on one of the four
    // diffusion methods and never on Ordered.
    if (style == HTS_DIFFUSION)
        return Halftoner(static_cast<Method>(screen), channels, width);
    if (style == HTS_THRESHOLD)
        return Halftoner(Screen{1, {{{kMiddleGray}}}}, channels);
    if (const std::optional<Screen> added = userScreen(style, screen))
        return Halftoner(*added, channels);
    return std::nullopt;
}

Halftoner::Halftoner(const Screen& screen, size_t channels) : method_(Method::Ordered), channels_(channels)
{
    constexpr size_t kRepeats = 64;
    for (int y = 0; y < screen.side; ++y) {
        // The length is a whole number of screen widths, so applyScreen can begin the row again
        // without a break in the pattern. With side 6 and 3 channels it is 1152 bytes, and byte 20
        // belongs to pixel 6, which takes column 0.
        std::vector<uint8_t>& row = screenRows_.emplace_back(kRepeats * screen.side * channels);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = screen.thresholds[y][i / channels % screen.side];
    }
}

// The four spare pixels are for diffuseTwelveWeights, which reads up to four places past the
// current one. Zeroed buffers give the first line no errors to inherit.
Halftoner::Halftoner(Method method, size_t channels, size_t width)
    : method_(method),
      channels_(channels),
      errorWidth_(width),
      lastErrors_((width + 4) * channels),
      earlierErrors_(lastErrors_)
{
    noiseState = kNoiseSeed;
}

void Halftoner::halftoneLine(uint8_t* dst, const uint8_t* src, size_t width)
{
    switch (method_) {
    case Method::Ordered:
        return applyScreen(dst, src, width);
    case Method::FourWeights:
    case Method::NoisyFourWeights:
        // A line wider than the context was opened for is halftoned only as far as the error
        // buffers reach.
        return diffuseFourWeights(dst, src, std::min(width, errorWidth_));
    case Method::TwelveWeights:
        for (size_t channel = 0; channel < channels_; ++channel)
            diffuseTwelveWeights(dst, src, std::min(width, errorWidth_), channel);
        return;
    case Method::Noise:
        for (size_t i = 0; i < width * channels_; ++i)
            dst[i] = cutAt(nextNoise(), src[i]);
    }
}

void Halftoner::applyScreen(uint8_t* dst, const uint8_t* src, size_t width)
{
    const std::vector<uint8_t>& row = screenRows_[screenRow_];
    const size_t count = width * channels_;
    for (size_t done = 0; done < count; done += row.size()) {
        const size_t length = std::min(row.size(), count - done);
        std::transform(row.data(), row.data() + length, src + done, dst + done, cutAt);
    }
    screenRow_ = (screenRow_ + 1) % screenRows_.size();
}

// An error is stored one pixel to the right of where it arose, once that place has been read.
void Halftoner::diffuseFourWeights(uint8_t* dst, const uint8_t* src, size_t width)
{
    const size_t step = channels_;
    const bool noisy = method_ == Method::NoisyFourWeights;
    std::array<int, sizeof(Rgb)> left{};
    int16_t* above = lastErrors_.data();
    for (size_t x = 0; x < width; ++x) {
        for (size_t channel = 0; channel < step; ++channel, ++above, ++src, ++dst) {
            // Because of that shift the three places are the upper left, upper and upper right
            // neighbours, and the weights 1, 5, 3 and 7 add up to 16. Without noise or errors from
            // above, a first pixel of 100 turns black and leaves 100; a second becomes 100 + (700
            // >> 4) = 143 and turns white.
            const int sum =
                ((above[0] + 5 * above[step] + 3 * above[2 * step] + 7 * left[channel]) >> 4) + *src;
            *dst = cutAt(noisy ? (nextNoise() * 3 + 512) / 10 : kMiddleGray, sum);
            above[0] = left[channel];
            left[channel] = sum - *dst;
        }
    }
}

// Here an error is stored two pixels to the right.
void Halftoner::diffuseTwelveWeights(uint8_t* dst, const uint8_t* src, size_t width, size_t channel)
{
    const size_t step = channels_;
    const auto weighted = [step](const int16_t* errors) {
        return errors[0] + 2 * errors[step] + 4 * errors[2 * step] + 2 * errors[3 * step] + errors[4 * step];
    };
    const auto store = [this](size_t i, int error) {
        earlierErrors_[i] = std::exchange(lastErrors_[i], static_cast<int16_t>(error));
    };

    int left = 0;
    int farLeft = 0;
    size_t i = channel;
    for (; i < width * step; i += step) {
        // The weights are 2, 4, 8, 4, 2 for the line above, 1, 2, 4, 2, 1 for the one before it,
        // and 8 and 4 to the left: 42 in all.
        const int total =
            2 * weighted(&lastErrors_[i]) + weighted(&earlierErrors_[i]) + 8 * left + 4 * farLeft;
        const int sum = total / 42 + src[i];
        dst[i] = cutAt(kMiddleGray, sum);
        store(i, farLeft);
        farLeft = std::exchange(left, sum - dst[i]);
    }
    // The errors of the last two pixels are still in hand; they go to the two places past the
    // line's end, where the next line looks for them.
    store(i, farLeft);
    store(i + step, left);
}

} // namespace qv::conv

using namespace qv;
using namespace qv::conv;

HalftoneId TOVDTROPEN(int16_t style, int16_t screen, int16_t type, uint16_t width)
{
    return guarded(HalftoneId{}, [&] {
        const size_t channels = type == IMT_RGB || !isPixelType(type) ? sizeof(Rgb) : 1;
        std::optional<Halftoner> halftoner = Halftoner::open(style, screen, channels, width);
        return halftoner ? contexts.emplace(std::move(*halftoner)) : HalftoneId{};
    });
}

void TOVDTRLINE(HalftoneId context, uint8_t* dst, const uint8_t* src, uint16_t width)
{
    if (Halftoner* halftoner = contexts.find(context))
        halftoner->halftoneLine(dst, src, width);
}

void TOVDTRCLOSE(HalftoneId context)
{
    contexts.erase(context);
}
