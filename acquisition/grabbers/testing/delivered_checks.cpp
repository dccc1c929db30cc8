// What a board delivered, as tests of the drivers and of their front ends check it; none of it calls the
// driver, so a test may link this without a build of it.
#include "acquisition/grabbers/testing/driver_checks.h"

#include "common/image.h"
#include "formats/library/toviff.h"
#include "platform/machine/power.h"

#include <charconv>
#include <gtest/gtest.h>

namespace qv::test {

// The log is read afresh and the part already taken is skipped. The clamp covers a log that has
// become shorter: after 5 lines taken, a log of 3 gives nothing, and counting resumes from 3.
std::vector<std::string> DriverLog::take()
{
    const std::vector<std::string> all = machine::wireLog(section_);
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(taken_, all.size())),
                                   all.end());
    taken_ = all.size();
    return fresh;
}

// Searches the whole log, so earlier calls of `take` hide nothing from it. Of "< frame 12 grabbed"
// the number parser starts after the prefix and stops at the blank, giving 12.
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

// A failed assertion ends this function but not the calling test.
void expectPixels(ImageId image, int width, int height, const ExpectedPixel& expected, int channel)
{
    const OpenInstance instance(image, IMA_READ);
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance.width(), width);
    ASSERT_EQ(instance.height(), height);
    const int channels = instance.type() == IMT_RGB ? 3 : 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Colour samples are interleaved: x = 2 in channel 1 is byte 2 * 3 + 1 = 7.
            // One-channel images need `channel` 0, or the index slips to a neighbouring pixel.
            const size_t index = static_cast<size_t>(x) * channels + channel;
            const int actual = instance.type() == IMT_GRAY12
                                   ? instance.line<uint16_t>(y)[static_cast<size_t>(x)]
                                   : instance.line<uint8_t>(y)[index];
            ASSERT_EQ(actual, expected(x, y)) << "at " << x << ", " << y;
        }
    }
}

// Each channel is compared on its own, so a difference in red does not hide one in blue.
void expectColourPixels(ImageId image, int width, int height, const ExpectedSample& expected)
{
    for (int c = 0; c < 3; ++c)
        expectPixels(
            image, width, height, [&](int x, int y) { return expected(x, y, c); }, c);
}

void expectGrayFile(const std::string& path, int width, int height, const ExpectedPixel& expected)
{
    ImageFileDesc desc{"FMTTIFF.DLL"};
    ASSERT_EQ(TOVIFFOPEN(&desc, path.c_str(), IFFMODE_READ), IFF_OK) << path;
    EXPECT_EQ(desc.width, width);
    EXPECT_EQ(desc.height, height);
    EXPECT_EQ(desc.colorClass, IFFCL_GRAY);
    std::vector<uint8_t> line(static_cast<size_t>(width));
    // The width check above lets the test go on, so the loop tests it again: `line` has room for
    // `width` samples only.
    for (int y = 0; y < height && desc.width == width; ++y) {
        ASSERT_EQ(TOVIFFREAD(&desc, line.data(), 1), IFF_OK);
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(line[static_cast<size_t>(x)], expected(x, y)) << path << " at " << x << ", " << y;
    }
    TOVIFFCLOSE(&desc);
}

// The result owns its frames and sampler and may outlive the caller's. The division truncates, so
// 10, 11, 11 and 11 give 43 / 4 = 10, and no frames give 0.
ExpectedPixel meanOf(std::vector<uint32_t> frames, std::function<int(uint32_t frame, int x, int y)> sample)
{
    return [frames = std::move(frames), sample = std::move(sample)](int x, int y) {
        int sum = 0;
        for (const uint32_t frame : frames)
            sum += sample(frame, x, y);
        return frames.empty() ? 0 : sum / static_cast<int>(frames.size());
    };
}

} // namespace qv::test
