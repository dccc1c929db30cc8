// SANE's own test backend as the only scanner, and the pages that it scans, read with libsane alone.
#pragma once

#include "common/pixel.h"
#include "testing/scratch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

/// SANE finds only its test backend, whose two devices are "test:0" and "test:1" and draw the colour
/// pattern on a page of 80 x 100 mm; `settings` adds lines to its configuration for the scope. SANE reads
/// where its configuration lies only once, so all tests of a program share one directory.
class SaneTestBackend {
public:
    explicit SaneTestBackend(std::string_view settings = "");
    ~SaneTestBackend();
    SaneTestBackend(const SaneTestBackend&) = delete;
    SaneTestBackend& operator=(const SaneTestBackend&) = delete;
};

/// A page as SANE delivers it: chunky rows, 1-bit gray with 1 for black, 16-bit samples in the machine's
/// order.
struct SanePicture {
    int width = 0;
    int height = 0;
    int samples = 1;
    int bits = 8;
    size_t bytesPerRow = 0;
    std::vector<uint8_t> bytes;

    /// Sample c of pixel x in row y, as SANE has it.
    uint32_t sample(int x, int y, int c = 0) const;
    /// The same scaled to 0 to 255, with white 255 also for 1-bit gray.
    uint8_t level(int x, int y, int c = 0) const;
};

/// Scans one page of "test:0" with options by name ("mode", "Color") in a process of its own, sanedump.
SanePicture scanWithSane(const std::vector<std::pair<std::string, std::string>>& options);

/// The page as a person sees it: red, green and blue of every pixel, row by row from the top.
std::vector<Rgb> expectedColours(const SanePicture& picture);

} // namespace qv::test
