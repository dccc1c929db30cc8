// A scanner driver loaded and driven through its escape, as the scan front end drives it.
#pragma once

#include "common/scanner.h"
#include "platform/kernel/module.h"
#include "platform/user/messages.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

class ScannerDriver {
public:
    /// Loads the driver by its file name, such as "TARVEL.DRV".
    explicit ScannerDriver(const std::string& file);
    ~ScannerDriver();
    ScannerDriver(const ScannerDriver&) = delete;
    ScannerDriver& operator=(const ScannerDriver&) = delete;

    /// A dialog entry such as "InitSetupDlg": (parent, context, flag, reserved).
    using DialogEntry = int16_t (*)(HWND, int16_t, int16_t, int32_t);

    bool loaded() const { return module_ && escape_; }
    HINSTANCE module() const { return module_; }
    /// The driver's export of that name as a dialog entry; null when it has none.
    DialogEntry dialogEntry(std::string_view name) const
    {
        return findExport<int16_t(HWND, int16_t, int16_t, int32_t)>(module_, name);
    }
    int16_t operator()(int16_t context, int16_t code, void* in = nullptr, void* out = nullptr) const;
    /// A context from the defaults; the test fails when there is none.
    int16_t open() const;
    int16_t set(int16_t context, int16_t id, int16_t value) const;
    /// -99 when the attribute cannot be read.
    int16_t get(int16_t context, int16_t id) const;
    ScanInfoBlock info(int16_t context) const;
    /// The name that the driver gives its scanner; the test fails unless it answers.
    std::string deviceName(int16_t context) const;
    /// Looks up the default entry alone: the capability header and that entry in `caps`; the lookup's answer.
    int16_t defaultEntry(int16_t context, ScanCapsBlock& caps) const;

private:
    using Escape = int16_t (*)(int16_t, int16_t, void*, void*);

    HINSTANCE module_;
    Escape escape_ = nullptr;
};

/// The machine switched on from the configuration, the driver loaded on it and one context open, which
/// must close at the end.
class PluggedScanner : private PoweredMachine, public ScannerDriver {
public:
    PluggedScanner(std::string_view configuration, const std::string& file);
    ~PluggedScanner();
    PluggedScanner(const PluggedScanner&) = delete;
    PluggedScanner& operator=(const PluggedScanner&) = delete;

    int16_t context() const { return context_; }

private:
    int16_t context_;
};

/// Starts a scan and reads every line into a buffer with guard bytes after the line's bytes, which must
/// stay untouched; ends the scan. The lines, as far as they were read.
std::vector<std::vector<uint8_t>> scanLines(const ScannerDriver& driver, int16_t context,
                                            const ScanInfoBlock& info);

/// The same for the window that the context's information gives.
std::vector<std::vector<uint8_t>> scanLines(const ScannerDriver& driver, int16_t context);

/// What drivers sent to the device of that section, as its wire log shows it, without the direction.
std::vector<std::string> sentLines(std::string_view section = "Scanner");

/// What crossed the wire of that section both ways from entry `from` of its log on, with the direction
/// ("> " sent, "< " answered) and without the device's notes.
std::vector<std::string> exchangedLines(size_t from = 0, std::string_view section = "Scanner");

/// Bit i of a line packed from the top bit, from the byte at `offset` on.
uint8_t bitAt(const std::vector<uint8_t>& line, size_t offset, int i);

/// A window and its kind: -1 leaves an edge unset.
struct ScanWindow {
    int16_t entry, type, depth, left, right, top, bottom;
};

/// The first three lines of the bed, 16 pixels wide, at the first resolution in one bit.
constexpr ScanWindow kThreeLines{0, 1, 1, 0, 15, 0, 2};

/// Sets the window's attributes; the test fails unless every one is taken.
void setWindow(const ScannerDriver& driver, int16_t context, const ScanWindow& window);

/// What pixel x of bed line y should deliver in colour plane p (0 for mono): a bit (0 or 1) at 1 bit per
/// sample, else a byte.
using ExpectedPixel = std::function<uint8_t(int plane, int x, int y)>;

/// The page as most scanners deliver it at `bits` a sample (1, 4, 6 or 8), at `dpi` both ways, lit by
/// `light` in mono and by each plane's colour in colour: a bit set for a value at or above `threshold`, 4 and
/// 6 bits the value's top bits spread over 0 to 255, 8 bits the value itself.
ExpectedPixel pageAtBits(int dpi, bool colour, int bits, int threshold, PageColour light = PageColour::Gray);

/// Compares every delivered pixel of the lines with the expectation, by the layout that the information
/// block describes, and checks that 1-bit lines are clear past the window unless told otherwise.
void expectLines(const std::vector<std::vector<uint8_t>>& lines, const ScanInfoBlock& info,
                 const ExpectedPixel& expected, bool clearPadding = true);

/// Scans the context's window and compares its lines with the expectation, as `expectLines` does.
void expectPage(const ScannerDriver& driver, int16_t context, const ExpectedPixel& expected,
                bool clearPadding = true);

/// A fault switch of the simulated device and what it brings: the start's answer, and the first failing
/// read's (1 when every read succeeds).
struct ScanFault {
    const char* faults;
    int16_t start, read;
};

/// The name of a fault case in a test's name: "busy@3" as "busy_3".
std::string faultName(const ::testing::TestParamInfo<ScanFault>& info);

/// Starts, reads up to `lines` lines while they succeed and ends, checking the answers of the fault, and
/// that the interrupt flag and the interrupt controller's mask are as they were.
void expectFault(const ScannerDriver& driver, int16_t context, const ScanFault& fault, int lines);

/// Starts, reads up to `lines` lines while they succeed and ends: the code of the first failure, or 1. The
/// interrupt flag and the interrupt controller's mask must be as they were afterwards.
int16_t scanOnce(const ScannerDriver& driver, int16_t context, int lines);

/// Opens a context, scans the first `lines` lines of the bed at the first resolution once and then again,
/// when every line must come, and closes the context: the first scan's code.
int16_t scanFirstLinesTwice(const ScannerDriver& driver, int lines);

/// Sets the window `kThreeLines` and scans it once, then again, when it must deliver the expectation: the
/// first scan's code, as `scanOnce` answers it.
int16_t scanThenPage(const ScannerDriver& driver, int16_t context, const ExpectedPixel& expected,
                     bool clearPadding = true);

/// The same with a known fault switched on, whose answers the first scan must give, as `expectFault` checks.
void expectFaultThenPage(const ScannerDriver& driver, int16_t context, const ScanFault& fault,
                         const ExpectedPixel& expected, bool clearPadding = true);

/// A setting that the driver refuses: the set answers `set` yet stores the value, the start that follows
/// answers `start` (the set's answer unless given), and the set then takes `good`.
struct RefusedSetting {
    int16_t id, value, set, good;
    std::optional<int16_t> start{};
};

/// Tries each setting in turn, as its row says, ending each start that it makes.
void expectRefused(const ScannerDriver& driver, int16_t context, const std::vector<RefusedSetting>& settings);

/// Fault switches struck at every exchange of a scan in turn.
struct FaultSweep {
    std::vector<std::string> switches; ///< such as "busy"
    int exchanges;                     ///< "busy@1" to "busy@<exchanges>"
    std::vector<int16_t> codes;        ///< what a scan may fail with
    bool everySwitchFails = false;     ///< each switch must fail at least one of its scans
};

/// Runs `scan` with each switch at each exchange, as "busy@3": it plugs the scanner with those faults,
/// scans once and answers the code, which must be 1 or one of the sweep's.
void sweepFaults(const FaultSweep& sweep, const std::function<int16_t(const std::string& faults)>& scan);

} // namespace qv::test
