/*
 * Reduces RGB lines to a byte per pixel, with three bits for red, three for green and two for
 * blue, diffusing the error of each channel separately. One block holds the output line and,
 * behind it, an error row per channel, so every line must be given the width the block was opened
 * with.
 */
#include "common/diffusion.h"
#include "imaging/tovconv/tovconv.h"

using namespace qv;

namespace {

constexpr Quantiser kEightLevels{{0, 0},     {19, 36},   {55, 73},   {92, 109},
                                 {128, 146}, {165, 182}, {201, 219}, {238, 255}};
constexpr Quantiser kFourLevels{{0, 0}, {43, 85}, {128, 170}, {213, 255}};

} // namespace

uint8_t* TOVMCOLOROPEN(uint16_t width)
{
    // GHND asks for zeroed memory, so the first line starts without errors.
    return static_cast<uint8_t*>(IMALLOC(GHND, mapperStateBytes(width) + 1));
}

void TOVMCOLORLINE(uint8_t* state, const Rgb* src, uint16_t width)
{
    const size_t rowBytes = ChannelDiffusion::rowBytes(width);
    ChannelDiffusion red(state + width);
    ChannelDiffusion green(state + width + rowBytes);
    ChannelDiffusion blue(state + width + 2 * rowBytes);
    for (size_t x = 0; x < width; ++x) {
        const Rgb pixel = src[x];
        // Levels 7, 0 and 3 pack into 224 + 0 + 3 = 227.
        state[x] = red.next(pixel.red, kEightLevels) << 5 | green.next(pixel.green, kEightLevels) << 2 |
                   blue.next(pixel.blue, kFourLevels);
    }
}

void TOVMCOLORCLOSE(uint8_t* state)
{
    IMFREE(state);
}
