#include "acquisition/grabbers/testing/driver_checks.h"

#include "common/acquire.h"
#include "common/image.h"
#include "formats/library/toviff.h"
#include "platform/gdi/context.h"
#include "platform/gdi/screen.h"
#include "platform/machine/power.h"

#include <charconv>
#include <gtest/gtest.h>

namespace qv::test {

std::vector<std::string> DriverLog::take()
{
    const std::vector<std::string> all = machine::wireLog(section_);
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(taken_, all.size())),
                                   all.end());
    taken_ = all.size();
    return fresh;
}

std::vector<uint32_t> DriverLog::grabbedFrames() const
{
    std::vector<uint32_t> frames;
    for (const std::string& line : machine::wireLog(section_)) {
        constexpr std::string_view prefix = "< frame ";
        if (!line.starts_with(prefix) || !line.ends_with(" grabbed"))
            continue;
        uint32_t frame = 0;
        std::from_chars(line.data() + prefix.size(), line.data() + line.size(), frame);
        frames.push_back(frame);
    }
    return frames;
}

void expectPixels(ImageId image, int width, int height, const ExpectedPixel& expected, int channel)
{
    const OpenInstance instance(image, IMA_READ);
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance.width(), width);
    ASSERT_EQ(instance.height(), height);
    const int channels = instance.type() == IMT_RGB ? 3 : 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(x) * channels + channel;
            const int actual = instance.type() == IMT_GRAY12
                                   ? instance.line<uint16_t>(y)[static_cast<size_t>(x)]
                                   : instance.line<uint8_t>(y)[index];
            ASSERT_EQ(actual, expected(x, y)) << "at " << x << ", " << y;
        }
    }
}

void expectGrayFile(const std::string& path, int width, int height, const ExpectedPixel& expected)
{
    ImageFileDesc desc{"FMTTIFF.DLL"};
    ASSERT_EQ(TOVIFFOPEN(&desc, path.c_str(), IFFMODE_READ), IFF_OK) << path;
    EXPECT_EQ(desc.width, width);
    EXPECT_EQ(desc.height, height);
    EXPECT_EQ(desc.colorClass, IFFCL_GRAY);
    std::vector<uint8_t> line(static_cast<size_t>(width));
    for (int y = 0; y < height && desc.width == width; ++y) {
        ASSERT_EQ(TOVIFFREAD(&desc, line.data(), 1), IFF_OK);
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(line[static_cast<size_t>(x)], expected(x, y)) << path << " at " << x << ", " << y;
    }
    TOVIFFCLOSE(&desc);
}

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
        for (int j = 0; j < width; ++j)
            painted.push_back(static_cast<uint8_t>(pixels[static_cast<size_t>(y + r) * pitch + x + j] >> 16));
    }
    return painted;
}

} // namespace qv::test
