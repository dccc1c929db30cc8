/*
 * Drives a scanner driver through the single escape function that its module exports, and checks
 * scans against computed pages. Each request, from opening a context to ending a scan, goes
 * through the call operator as a context, a code and two untyped pointers; the small wrappers only
 * pack and unpack these. A scan is always start, line reads, end, and the end is sent even after a
 * failure, so that the same context can scan again. The upper helpers combine this: they set a
 * window, scan it, perhaps with a fault, then compare a second scan pixel by pixel.
 */
#include "testing/scanner_driver.h"

#include "platform/machine/power.h"

#include "platform/machine/ports.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Fills the line buffer before each read, so a driver that writes past bytesPerLine shows up as a
// changed byte behind the line.
constexpr uint8_t kGuard = 0xA5;
constexpr size_t kGuardBytes = 16;

} // namespace

ScannerDriver::ScannerDriver(const std::string& file) : module_(LoadLibrary(file))
{
    // loaded() tests this pointer, while the call operator goes through it unchecked, so the
    // export must have been found before the first request.
    escape_ = reinterpret_cast<Escape>(GetProcAddress(module_, "ScanEscape"));
}

ScannerDriver::~ScannerDriver()
{
    FreeLibrary(module_);
}

int16_t ScannerDriver::operator()(int16_t context, int16_t code, void* in, void* out) const
{
    return escape_(context, code, in, out);
}

int16_t ScannerDriver::open() const
{
    // No context exists yet, so the request carries 0 and the driver writes the new one through
    // the out pointer.
    int16_t handle = 0;
    EXPECT_EQ((*this)(0, SCAN_OPEN, nullptr, &handle), SCAN_OK);
    return handle;
}

int16_t ScannerDriver::set(int16_t context, int16_t id, int16_t value) const
{
    // The driver takes the attribute and its value as two adjacent 16-bit words. The answer goes
    // back unchecked, since some callers expect a refusal.
    std::array<int16_t, 2> in{id, value};
    return (*this)(context, SCAN_SETATTR, in.data());
}

int16_t ScannerDriver::get(int16_t context, int16_t id) const
{
    // The request's own answer is dropped; a driver that writes nothing leaves this value to be
    // returned.
    int16_t value = -99;
    (*this)(context, SCAN_GETATTR, &id, &value);
    return value;
}

ScanInfoBlock ScannerDriver::info(int16_t context) const
{
    ScanInfoBlock block{};
    EXPECT_EQ((*this)(context, SCAN_GETINFO, nullptr, &block), SCAN_OK);
    return block;
}

std::string ScannerDriver::deviceName(int16_t context) const
{
    const char* name = nullptr;
    EXPECT_EQ((*this)(context, SCAN_DEVICENAME, nullptr, &name), SCAN_OK);
    return name != nullptr ? name : "";
}

int16_t ScannerDriver::defaultEntry(int16_t context, ScanCapsBlock& caps) const
{
    caps.header.entries = 1;
    // Entry number -1 asks for the default entry, and the count of 1 above leaves room for that
    // one alone.
    caps.entries[0].number = -1;
    return (*this)(context, SCAN_GETCAPS, nullptr, &caps);
}

// The order of the bases matters: the machine is on before the driver loads, and both are ready
// when open() runs.
PluggedScanner::PluggedScanner(std::string_view configuration, const std::string& file)
    : PoweredMachine(configuration), ScannerDriver(file), context_(open())
{
}

PluggedScanner::~PluggedScanner()
{
    // Runs before the bases are destroyed, so the context closes while the driver is still loaded
    // and the machine still on.
    EXPECT_EQ((*this)(context_, SCAN_CLOSE), SCAN_OK);
}

std::vector<std::vector<uint8_t>> scanLines(const ScannerDriver& driver, int16_t context,
                                            const ScanInfoBlock& info)
{
    std::vector<std::vector<uint8_t>> lines;
    EXPECT_EQ(driver(context, SCAN_START), SCAN_OK);
    for (int j = 0; j < info.lines; ++j) {
        // With 2 bytes per line the buffer has 18, and bytes 2 to 17 must still hold the guard
        // after the read.
        std::vector<uint8_t> line(static_cast<size_t>(info.bytesPerLine) + kGuardBytes, kGuard);
        const int16_t result = driver(context, SCAN_READLINE, nullptr, line.data());
        EXPECT_EQ(result, SCAN_OK) << "line " << j;
        if (result != SCAN_OK)
            break;
        for (size_t g = 0; g < kGuardBytes; ++g)
            EXPECT_EQ(line[static_cast<size_t>(info.bytesPerLine) + g], kGuard) << "line " << j;
        // Cuts the guard off, so that callers get exactly bytesPerLine bytes.
        line.resize(static_cast<size_t>(info.bytesPerLine));
        lines.push_back(std::move(line));
    }
    EXPECT_EQ(driver(context, SCAN_END), SCAN_OK);
    return lines;
}

std::vector<std::vector<uint8_t>> scanLines(const ScannerDriver& driver, int16_t context)
{
    return scanLines(driver, context, driver.info(context));
}

std::vector<std::string> sentLines(std::string_view section)
{
    std::vector<std::string> lines;
    for (const std::string& line : machine::wireLog(section))
        if (line.starts_with("> "))
            lines.push_back(line.substr(2));
    return lines;
}

std::vector<std::string> exchangedLines(size_t from, std::string_view section)
{
    std::vector<std::string> lines;
    const std::vector<std::string> log = machine::wireLog(section);
    // `from` counts raw log entries, notes included, so it is an earlier size of the wire log and
    // not of this function's result. A start past the end gives an empty list.
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].starts_with("> ") || log[i].starts_with("< "))
            lines.push_back(log[i]);
    return lines;
}

uint8_t bitAt(const std::vector<uint8_t>& line, size_t offset, int i)
{
    // Bit 10 with offset 0 lies in byte 1, shifted down by 7 - 2 = 5, which is mask 0x20.
    return (line[offset + static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1;
}

void setWindow(const ScannerDriver& driver, int16_t context, const ScanWindow& w)
{
    // A failed ASSERT leaves only this function; the caller carries on with the window half set.
    ASSERT_EQ(driver.set(context, SCANATTR_DPIENTRY, w.entry), SCAN_OK);
    ASSERT_EQ(driver.set(context, SCANATTR_SCANTYPE, w.type), SCAN_OK);
    ASSERT_EQ(driver.set(context, SCANATTR_DEPTH, w.depth), SCAN_OK);
    // A refused edge stays stored, so a first round puts every edge in place for the checks of the
    // second, whichever edges a driver checks against each other.
    const std::array<std::pair<int16_t, int16_t>, 4> edges{{{SCANATTR_RIGHT, w.right},
                                                            {SCANATTR_BOTTOM, w.bottom},
                                                            {SCANATTR_LEFT, w.left},
                                                            {SCANATTR_TOP, w.top}}};
    // Answers are ignored here. Going from edges 100 to 200 to edges 0 to 15, a driver may refuse
    // right = 15 against the old left = 100, but takes it in the second round, when left is 0.
    for (const auto& [id, value] : edges)
        if (value != SCAN_UNSET)
            driver.set(context, id, value);
    for (const auto& [id, value] : edges)
        if (value != SCAN_UNSET) {
            ASSERT_EQ(driver.set(context, id, value), SCAN_OK) << id << " " << value;
        }
}

ExpectedPixel pageAtBits(int dpi, bool colour, int bits, int threshold, PageColour light)
{
    // Captures by value, because the returned function outlives this call.
    return [=](int plane, int x, int y) -> uint8_t {
        const int value = expectedPageValue(colour ? static_cast<PageColour>(plane) : light, x, y, dpi, dpi);
        switch (bits) {
        case 1:
            return value >= threshold ? 1 : 0;
        case 4:
            return static_cast<uint8_t>((value >> 4) * 17);
        case 6:
            // Adding 62 rounds up: 200 gives 50, then 12812 / 63 = 203. In the 4-bit case 200
            // gives 12 * 17 = 204.
            return static_cast<uint8_t>(((value >> 2) * 255 + 62) / 63);
        default:
            return static_cast<uint8_t>(value);
        }
    };
}

void expectLines(const std::vector<std::vector<uint8_t>>& lines, const ScanInfoBlock& info,
                 const ExpectedPixel& expected, bool clearPadding)
{
    // Must stop here on a short scan, as the loop below indexes `lines` up to info.lines.
    ASSERT_EQ(static_cast<int>(lines.size()), info.lines);
    const bool bits = info.bitsPerSample == 1;
    // One plane's bytes in a line: 17 pixels take 3 bytes at one bit, 17 otherwise.
    const size_t channelBytes =
        bits ? static_cast<size_t>(info.width + 7) / 8 : static_cast<size_t>(info.width);
    const int planesInLine = info.layout == SCANLAYOUT_PLANES ? 3 : 1;
    for (int l = 0; l < info.lines; ++l) {
        const std::vector<uint8_t>& line = lines[static_cast<size_t>(l)];
        const int pass = info.layout == SCANLAYOUT_PASSES ? l / info.height : 0;
        const int y = info.firstLine + l % info.height;
        for (int p = 0; p < planesInLine; ++p) {
            const size_t offset = channelBytes * static_cast<size_t>(p);
            const int plane = info.layout == SCANLAYOUT_PASSES ? pass : p;
            for (int i = 0; i < info.width; ++i) {
                const uint8_t got = bits ? bitAt(line, offset, i) : line[offset + static_cast<size_t>(i)];
                ASSERT_EQ(got, expected(plane, info.firstPixel + i, y))
                    << "pixel " << i << " line " << l << " plane " << plane;
            }
            if (clearPadding && bits && info.width % 8 != 0) {
                // For a width of 13 the mask is 0xFF >> 5 = 0x07, the three unused low bits. A
                // multiple of 8 is left out above, since its mask would cover real pixels.
                EXPECT_EQ(line[offset + channelBytes - 1] & (0xFF >> (info.width % 8)), 0) << "line " << l;
            }
        }
    }
}

void expectPage(const ScannerDriver& driver, int16_t context, const ExpectedPixel& expected,
                bool clearPadding)
{
    const ScanInfoBlock info = driver.info(context);
    expectLines(scanLines(driver, context, info), info, expected, clearPadding);
}

std::string faultName(const ::testing::TestParamInfo<ScanFault>& info)
{
    // GoogleTest allows only letters, digits and underscores in the names of parameterised cases.
    std::string name = info.param.faults;
    std::ranges::replace(name, '@', '_');
    return name;
}

int16_t scanOnce(const ScannerDriver& driver, int16_t context, int lines)
{
    const uint8_t mask = machine::inp(0x21);
    // One buffer serves every line, so bytesPerLine may not exceed its size.
    std::vector<uint8_t> line(16384);
    int16_t result = driver(context, SCAN_START);
    for (int j = 0; j < lines && result == SCAN_OK; ++j)
        result = driver(context, SCAN_READLINE, nullptr, line.data());
    EXPECT_EQ(driver(context, SCAN_END), SCAN_OK);
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(machine::inp(0x21), mask);
    return result;
}

int16_t scanFirstLinesTwice(const ScannerDriver& driver, int lines)
{
    const int16_t context = driver.open();
    EXPECT_EQ(driver.set(context, SCANATTR_DPIENTRY, 0), SCAN_OK);
    EXPECT_EQ(driver.set(context, SCANATTR_BOTTOM, static_cast<int16_t>(lines - 1)), SCAN_OK);
    const int16_t result = scanOnce(driver, context, lines);
    // The first scan may have failed; this one on the same context shows that the driver has
    // recovered.
    EXPECT_EQ(scanLines(driver, context).size(), static_cast<size_t>(lines));
    EXPECT_EQ(driver(context, SCAN_CLOSE), SCAN_OK);
    return result;
}

int16_t scanThenPage(const ScannerDriver& driver, int16_t context, const ExpectedPixel& expected,
                     bool clearPadding)
{
    setWindow(driver, context, kThreeLines);
    const int16_t result = scanOnce(driver, context, 3);
    expectPage(driver, context, expected, clearPadding);
    return result;
}

void expectFaultThenPage(const ScannerDriver& driver, int16_t context, const ScanFault& fault,
                         const ExpectedPixel& expected, bool clearPadding)
{
    // The fault must have struck by the end of the first scan, since the second has to deliver the
    // whole window.
    setWindow(driver, context, kThreeLines);
    expectFault(driver, context, fault, 3);
    expectPage(driver, context, expected, clearPadding);
}

void expectRefused(const ScannerDriver& driver, int16_t context, const std::vector<RefusedSetting>& settings)
{
    for (const RefusedSetting& s : settings) {
        SCOPED_TRACE(testing::Message() << "attribute " << s.id << " = " << s.value);
        EXPECT_EQ(driver.set(context, s.id, s.value), s.set);
        EXPECT_EQ(driver.get(context, s.id), s.value) << "a refused value stays stored";
        EXPECT_EQ(driver(context, SCAN_START), s.start.value_or(s.set));
        EXPECT_EQ(driver(context, SCAN_END), SCAN_OK);
        // Puts a valid value back, so that the next row's start is not refused because of this
        // one.
        EXPECT_EQ(driver.set(context, s.id, s.good), SCAN_OK);
    }
}

void sweepFaults(const FaultSweep& sweep, const std::function<int16_t(const std::string& faults)>& scan)
{
    for (const std::string& fault : sweep.switches) {
        int failures = 0;
        for (int n = 1; n <= sweep.exchanges; ++n) {
            const std::string faults = fault + "@" + std::to_string(n);
            SCOPED_TRACE(faults);
            const int16_t result = scan(faults);
            EXPECT_TRUE(result == SCAN_OK || std::ranges::find(sweep.codes, result) != sweep.codes.end())
                << result;
            // Counted per switch, over all its exchanges, so a single strike may pass unnoticed
            // when a retry saves the scan.
            failures += result != SCAN_OK ? 1 : 0;
        }
        if (sweep.everySwitchFails) {
            EXPECT_GT(failures, 0) << fault;
        }
    }
}

void expectFault(const ScannerDriver& driver, int16_t context, const ScanFault& fault, int lines)
{
    const uint8_t mask = machine::inp(0x21);
    std::vector<uint8_t> line(8192);
    EXPECT_EQ(driver(context, SCAN_START), fault.start);
    // After a refused start no line is read, and the row's `read` value goes unused.
    if (fault.start == SCAN_OK) {
        int16_t result = SCAN_OK;
        for (int j = 0; j < lines && result == SCAN_OK; ++j)
            result = driver(context, SCAN_READLINE, nullptr, line.data());
        EXPECT_EQ(result, fault.read);
    }
    EXPECT_EQ(driver(context, SCAN_END), SCAN_OK);
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(machine::inp(0x21), mask);
}

} // namespace qv::test
