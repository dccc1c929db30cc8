#include "acquisition/grabbers/testing/driver_checks.h"

#include "common/acquire.h"

namespace qv::test {

std::vector<uint8_t> frameThroughLines(int bytesPerPixel)
{
    const int width = ACQCONTROL(ACQC_WIDTH, 0, nullptr);
    const int height = ACQCONTROL(ACQC_HEIGHT, 0, nullptr);
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height * bytesPerPixel);
    for (int y = 0; y < height; ++y) {
        ACQGETLINE(0, static_cast<int16_t>(y), static_cast<int16_t>(width),
                   frame.data() + static_cast<size_t>(y) * width * bytesPerPixel);
    }
    return frame;
}

} // namespace qv::test
