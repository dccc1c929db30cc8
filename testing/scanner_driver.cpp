#include "testing/scanner_driver.h"

#include <array>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint8_t kGuard = 0xA5;
constexpr size_t kGuardBytes = 16;

} // namespace

ScannerDriver::ScannerDriver(const std::string& file) : module_(LoadLibrary(file))
{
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
    int16_t handle = 0;
    EXPECT_EQ((*this)(0, SCAN_OPEN, nullptr, &handle), SCAN_OK);
    return handle;
}

int16_t ScannerDriver::set(int16_t context, int16_t id, int16_t value) const
{
    std::array<int16_t, 2> in{id, value};
    return (*this)(context, SCAN_SETATTR, in.data());
}

int16_t ScannerDriver::get(int16_t context, int16_t id) const
{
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

std::vector<std::vector<uint8_t>> scanLines(const ScannerDriver& driver, int16_t context,
                                            const ScanInfoBlock& info)
{
    std::vector<std::vector<uint8_t>> lines;
    EXPECT_EQ(driver(context, SCAN_START), SCAN_OK);
    for (int j = 0; j < info.lines; ++j) {
        std::vector<uint8_t> line(static_cast<size_t>(info.bytesPerLine) + kGuardBytes, kGuard);
        const int16_t result = driver(context, SCAN_READLINE, nullptr, line.data());
        EXPECT_EQ(result, SCAN_OK) << "line " << j;
        if (result != SCAN_OK)
            break;
        for (size_t g = 0; g < kGuardBytes; ++g)
            EXPECT_EQ(line[static_cast<size_t>(info.bytesPerLine) + g], kGuard) << "line " << j;
        line.resize(static_cast<size_t>(info.bytesPerLine));
        lines.push_back(std::move(line));
    }
    EXPECT_EQ(driver(context, SCAN_END), SCAN_OK);
    return lines;
}

uint8_t bitAt(const std::vector<uint8_t>& line, size_t offset, int i)
{
    return (line[offset + static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1;
}

} // namespace qv::test
