/*
 * Drives the driver through its public calls and reads back what arrives, as frame lines or as
 * pixels on the simulated screen. The line and paint helpers need an open driver, and `paintLive`
 * also needs the live display opened first, which `expectLivePaint` does itself. The check of
 * failing allocations opens and closes the driver on its own, so it starts from a closed one.
 */
#include "acquisition/grabbers/testing/driver_checks.h"

#include "common/acquire.h"
#include "common/image.h"
#include "platform/gdi/context.h"
#include "platform/gdi/screen.h"
#include "testing/faults.h"

#include <algorithm>
#include <gtest/gtest.h>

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

std::vector<uint8_t> paintLive(int x, int y, int width, int height)
{
    const HDC screen = createScreenContext();
    ACQSOFTPASSTHRU(screen);
    DeleteDC(screen);
    const std::span<const uint32_t> pixels = screenPixels();
    const int pitch = screenSize().width;
    std::vector<uint8_t> painted;
    for (int r = 0; r < height; ++r) {
        // The shift takes the red byte, which stands for the gray level because a gray pixel has
        // three equal channels: 0x505050 gives 0x50.
        for (int j = 0; j < width; ++j)
            painted.push_back(static_cast<uint8_t>(pixels[static_cast<size_t>(y + r) * pitch + x + j] >> 16));
    }
    return painted;
}

void expectEachOpenWithoutMemory(std::initializer_list<int16_t> failures, const std::function<void()>& closed)
{
    // Success is accepted too, since an open may get by without the allocation that failed.
    std::vector<int16_t> answers{ACQOPEN_OK};
    answers.insert(answers.end(), failures);
    failEach(Fault::Allocation, [&](Failure& failure) {
        const int16_t answer = failure.during([] { return ACQOPEN(); });
        EXPECT_NE(std::ranges::find(answers, answer), answers.end()) << "the open answered " << answer;
        ACQCLOSE();
        if (closed)
            closed();
    });
}

void expectLivePaint(const ExpectedPixel& frame)
{
    int16_t width = 0;
    int16_t height = 0;
    ASSERT_EQ(ACQSOFTPASSTHRUOPEN(0, 0, &width, &height), 0);
    ASSERT_GT(width, 0);
    const int factor = ACQCONTROL(ACQC_WIDTH, 0, nullptr) / width;
    const std::vector<uint8_t> painted = paintLive(0, 0, width, height);
    // Closed before the comparison, because a failed assertion returns at once and would leave the
    // display open.
    ACQSOFTPASSTHRUCLOSE();
    for (int r = 0; r < height; ++r) {
        for (int j = 0; j < width; ++j)
            ASSERT_EQ(painted[static_cast<size_t>(r) * width + j], frame(factor * j, factor * r))
                << j << ", " << r;
    }
}

} // namespace qv::test
