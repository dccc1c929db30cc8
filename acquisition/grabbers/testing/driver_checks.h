// What the tests of the driver builds share: the board plugged in with the driver open, the board's wire log,
// and what the driver delivers.
#pragma once

#include "common/acquire.h"
#include "common/tovimmgr.h"
#include "platform/kernel/clock.h"
#include "testing/machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv::test {

/// The wire log of the board in a section of the machine's configuration.
class DriverLog {
public:
    explicit DriverLog(std::string section) : section_(std::move(section)) {}

    /// The lines since the last take.
    std::vector<std::string> take();
    /// The numbers of all frames that the board has grabbed, from its lines "< frame N grabbed".
    std::vector<uint32_t> grabbedFrames() const;

private:
    std::string section_;
    size_t taken_ = 0;
};

/// A test with the machine of the configuration switched on, and the driver open from `SetUp` to `TearDown`.
class OpenDriver : public ::testing::Test {
protected:
    explicit OpenDriver(std::string_view configuration) : machine_(configuration) {}
    void SetUp() override { ASSERT_EQ(ACQOPEN(), ACQOPEN_OK); }
    void TearDown() override { ACQCLOSE(); }

    DriverLog log{"Grabber"};

private:
    PoweredMachine machine_;
};

/// How long `action` takes on the machine's clock, in milliseconds.
inline uint64_t millisecondsTaken(const std::function<void()>& action)
{
    const uint64_t start = milliseconds();
    action();
    return milliseconds() - start;
}

using ExpectedPixel = std::function<int(int x, int y)>;

/// Compares the samples of a gray image, or of one channel of a colour image, and reports the first
/// that differs.
void expectPixels(ImageId image, int width, int height, const ExpectedPixel& expected, int channel = 0);

using ExpectedSample = std::function<int(int x, int y, int channel)>;

/// Compares the red, green and blue samples of a colour image.
void expectColourPixels(ImageId image, int width, int height, const ExpectedSample& expected);

/// Compares the samples of a gray TIFF file.
void expectGrayFile(const std::string& path, int width, int height, const ExpectedPixel& expected);

/// Every line of the current buffer through `ACQGETLINE`, at `bytesPerPixel`.
std::vector<uint8_t> frameThroughLines(int bytesPerPixel);

/// Paints the software live display on the screen at (x, y) and reads back the gray levels of its
/// width x height pixels, row by row.
std::vector<uint8_t> paintLive(int x, int y, int width, int height);

/// The mean of the frames' samples, as averaging gives it, with `sample` giving pixel (x, y) of a frame.
ExpectedPixel meanOf(std::vector<uint32_t> frames, std::function<int(uint32_t frame, int x, int y)> sample);

/// Fails each allocation of `ACQOPEN` in turn, for every N: each open answers success or one of
/// `failures` and is closed again, after which `closed`, if given, checks what the close left.
void expectEachOpenWithoutMemory(std::initializer_list<int16_t> failures = {ACQOPEN_NOMEMORY},
                                 const std::function<void()>& closed = {});

/// Opens the software live display at the screen's top left, paints it, compares every painted pixel with
/// the frame's pixel that the decimation keeps, and closes it again.
void expectLivePaint(const ExpectedPixel& frame);

} // namespace qv::test
