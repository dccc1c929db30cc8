/*
 * Races the drawing of a 24-bit bitmap over the whole screen against a plain copy of the screen's
 * pixels, which shows what the drawing costs beyond moving the memory.
 */
#include "bench/comparison.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"

#include <cstring>

namespace qv::bench {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void showTrueColour(Race& race)
{
    resizeScreen({kWidth, kHeight});
    const OwnedContext screen(createScreenContext());
    const BITMAPINFO info{{.biWidth = kWidth, .biHeight = kHeight, .biBitCount = 24}};
    // DIB rows are padded to four bytes; 1920 x 3 = 5760 is already a multiple, so the unpadded
    // matrix fits. Another width might not.
    cv::Mat bits(kHeight, kWidth, CV_8UC3);
    cv::randu(bits, 0, 256);
    std::vector<uint32_t> copy(screenPixels().size());
    race.run(
        [&] {
            SetDIBitsToDevice(screen.get(), 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, bits.data, &info,
                              DIB_RGB_COLORS);
        },
        [&] { std::memcpy(copy.data(), screenPixels().data(), screenPixels().size_bytes()); });
}

const Comparison dib{"SetDIBitsToDevice 24 bits, 1920 x 1080", "memcpy of the frame", 4.0, showTrueColour};

} // namespace
} // namespace qv::bench
