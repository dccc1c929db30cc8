// ACQADD: the sum of several frames, divided, as a new image. The sums are kept in 16-bit images, one a
// colour channel, so that they live where the image manager keeps its memory.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/frame.h"
#include "common/image.h"
#include "platform/user/input.h"

#include <deque>
#include <optional>
#include <vector>

namespace qv::grabbers {
namespace {

constexpr int16_t kCountAboveLimit = -6;

// The largest count whose sum still fits 16 bits: 16 frames of 12-bit pixels reach 16 * 4095 =
// 65520, and 256 frames of bytes reach 256 * 255 = 65280. Colour frames have depth 24 and are
// summed by the byte, so they take the second limit.
int countLimit(const Frame& frame)
{
    return frame.depth == 12 ? 16 : 256;
}

/// The accumulators and the result, all made or none.
struct Sums {
    std::vector<OwnedImage> accumulators;
    // Declared after the accumulators, so destroyed before them: an instance must not outlive the
    // image it opens.
    std::deque<OpenInstance> instances;
    OwnedImage result;

    static std::optional<Sums> make(const Frame& frame)
    {
        Sums sums;
        for (int c = 0; c < (frame.colour ? 3 : 1); ++c) {
            if (!sums.add(createImage(frame.width, frame.height, IMT_GRAY12)))
                return std::nullopt;
        }
        // The result stays unopened here; average opens it only once the sums are complete.
        sums.result = createImage(frame.width, frame.height, frame.pixelType());
        return sums.result ? std::optional(std::move(sums)) : std::nullopt;
    }

    // Stores the image before opening it, so a failed open leaves it owned here and it goes with
    // the rest when make gives up.
    bool add(OwnedImage image)
    {
        if (!image)
            return false;
        accumulators.push_back(std::move(image));
        instances.emplace_back(accumulators.back().get(), IMA_READWRITE);
        return static_cast<bool>(instances.back());
    }

    std::span<uint16_t> sumLine(size_t channel, int y) const { return instances[channel].line<uint16_t>(y); }
};

// Adds one frame line to the running sums. Nothing here clears them, so they build on the pixels
// that createImage delivered.
void accumulate(const Frame& frame, const Sums& sums, std::span<const uint8_t> line, int y)
{
    const int channels = frame.colour ? 3 : 1;
    for (int c = 0; c < channels; ++c) {
        const std::span<uint16_t> sum = sums.sumLine(static_cast<size_t>(c), y);
        for (size_t x = 0; x < sum.size(); ++x) {
            // Deep gray comes as two bytes a pixel, low byte first: 0x34, 0x02 adds 0x234 = 564.
            // Otherwise the channels are interleaved: in colour, x = 2 and c = 1 read byte 7.
            if (frame.depth > 8 && !frame.colour)
                sum[x] = static_cast<uint16_t>(sum[x] + (line[2 * x] | line[2 * x + 1] << 8));
            else
                sum[x] = static_cast<uint16_t>(sum[x] + line[x * channels + static_cast<size_t>(c)]);
        }
    }
}

// Writes one line of the result, rounding down. The divisor need not equal the count, so a
// quotient can exceed the pixel range and is clamped: a sum of 800 with divisor 2 gives 400,
// stored as 255 in a byte image.
void divide(const Frame& frame, const Sums& sums, const Instance& result, int divisor, int y)
{
    const int channels = frame.colour ? 3 : 1;
    if (frame.depth > 8 && !frame.colour) {
        const std::span<uint16_t> out = result.line<uint16_t>(y);
        const std::span<uint16_t> sum = sums.sumLine(0, y);
        for (size_t x = 0; x < sum.size(); ++x)
            out[x] = static_cast<uint16_t>(std::min(sum[x] / divisor, 4095));
        return;
    }
    const std::span<uint8_t> out = result.line<uint8_t>(y);
    for (int c = 0; c < channels; ++c) {
        const std::span<uint16_t> sum = sums.sumLine(static_cast<size_t>(c), y);
        for (size_t x = 0; x < sum.size(); ++x)
            out[x * channels + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::min(sum[x] / divisor, 255));
    }
}

int16_t average(int count, int divisor, const ProgressBlock* block)
{
    const Frame frame = currentFrame();
    if (!frame.readable)
        return IMGERR_NOACCESS;
    if (count > countLimit(frame))
        return kCountAboveLimit;
    std::optional<Progress> progress; // ends once the sums are gone
    std::optional<Sums> sums = Sums::make(frame);
    if (!sums)
        return IMGERR_NOMEMORY;
    std::vector<uint8_t> line(frame.lineBytes());
    // One step for each frame and one for each result line. Cancelling counts only while frames
    // are being taken; during the division the answer is dropped and the image is finished.
    progress.emplace(block, count + frame.height);
    for (int i = 0; i < count; ++i) {
        ACQSNAP();
        for (int y = 0; y < frame.height; ++y) {
            ACQGETLINE(0, static_cast<int16_t>(y), static_cast<int16_t>(frame.width), line.data());
            accumulate(frame, *sums, line, y);
        }
        if (progress->cancelledAt(i + 1))
            return -1;
    }
    {
        // The inner block ends this instance before the image is marked as modified and handed
        // over.
        const OpenInstance result(sums->result.get(), IMA_READWRITE);
        if (!result)
            return IMGERR_NOACCESS;
        for (int y = 0; y < frame.height; ++y) {
            divide(frame, *sums, result, divisor, y);
            (void)progress->cancelledAt(count + y);
        }
    }
    Image(sums->result.get()).setModified(true);
    // Ownership passes to the caller here; the returns above leave the result with the sums, which
    // free it.
    return sums->result.take().value;
}

} // namespace
} // namespace qv::grabbers

QV_EXPORT int16_t ACQADD(int16_t count, int16_t divisor, const ProgressBlock* progress)
{
    using namespace qv::grabbers;
    if (!driverOpen())
        return -1;
    const qv::WaitCursor wait;
    if (count < 1 || divisor < 1)
        return IMGERR_BADARG;
    // The board can only form a true average, so it is asked only when count and divisor agree. On
    // 0 the average is in its current buffer and is fetched as a new image; any other answer falls
    // through to the sums in software.
    if (count == divisor && board().average(count) == 0)
        return ACQGETIMAGE(-1);
    return qv::guarded([&] { return average(count, divisor, progress); });
}
