// One SANE device, reached by its options' names, and the frames that it scans.
#pragma once

#include <sane/sane.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::twain {

/// What SANE calls a device: its name, by which it is opened, and what it says of itself.
struct DeviceName {
    std::string name;
    std::string vendor;
    std::string model;
};

/// Holds SANE initialised while any library of the program holds one.
class SaneLibrary {
public:
    SaneLibrary();
    ~SaneLibrary();
    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;

    explicit operator bool() const { return ready_; }
    std::vector<DeviceName> devices() const;

private:
    bool ready_ = false;
};

/// A number in SANE's fixed point; one beyond its range of about ±32768 stops at the nearest end.
SANE_Word fixedWord(double value);

/// A scanned page with its rows chunky: samples of `bits` (1, 8 or 16), `samples` a pixel (1 or 3). A
/// 1-bit gray row has 1 for white; 16-bit samples are in the machine's order.
struct Frame {
    int width = 0;
    int height = 0;
    int samples = 1;
    int bits = 8;
    size_t bytesPerRow = 0;
    std::vector<uint8_t> bytes;

    std::span<const uint8_t> row(int y) const
    {
        return {bytes.data() + static_cast<size_t>(y) * bytesPerRow, bytesPerRow};
    }
};

/// A numeric option's values: a range, or a list.
struct NumberChoice {
    bool fixed = false; ///< SANE_Fixed rather than whole numbers
    std::optional<SANE_Range> range;
    std::vector<SANE_Word> list;
};

class SaneDevice {
public:
    /// No device when SANE cannot open it.
    static std::unique_ptr<SaneDevice> open(const std::string& name);
    ~SaneDevice();
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;

    bool has(const char* option) const { return find(option).has_value(); }
    /// The choices of a text option; empty when it has none or is not active.
    std::vector<std::string> texts(const char* option) const;
    std::optional<std::string> text(const char* option) const;
    bool setText(const char* option, const std::string& value);
    std::optional<NumberChoice> numbers(const char* option) const;
    /// A number as SANE holds it: whole, or SANE_Fixed.
    std::optional<SANE_Word> number(const char* option) const;
    bool setNumber(const char* option, SANE_Word value);

    /// Scans one page, the three frames of a three-pass scan into one. The status when that fails, as
    /// SANE_STATUS_NO_DOCS when the feeder is empty.
    SANE_Status scan(Frame& frame);

private:
    explicit SaneDevice(SANE_Handle handle) : handle_(handle) {}
    std::optional<SANE_Int> find(const char* option) const;
    /// `threadsBefore` is how many threads the program had before the scan started.
    SANE_Status readFrame(const SANE_Parameters& parameters, Frame& frame, size_t threadsBefore);

    SANE_Handle handle_;
};

} // namespace qv::twain
