// A scanner driver loaded and driven through its escape, as the scan front end drives it.
#pragma once

#include "common/scanner.h"
#include "platform/kernel/module.h"

#include <cstdint>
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

    bool loaded() const { return module_ && escape_; }
    HINSTANCE module() const { return module_; }
    int16_t operator()(int16_t context, int16_t code, void* in = nullptr, void* out = nullptr) const;
    /// A context from the defaults; the test fails when there is none.
    int16_t open() const;
    int16_t set(int16_t context, int16_t id, int16_t value) const;
    /// -99 when the attribute cannot be read.
    int16_t get(int16_t context, int16_t id) const;
    ScanInfoBlock info(int16_t context) const;

private:
    using Escape = int16_t (*)(int16_t, int16_t, void*, void*);

    HINSTANCE module_;
    Escape escape_ = nullptr;
};

/// Starts a scan and reads every line into a buffer with guard bytes after the line's bytes, which must
/// stay untouched; ends the scan. The lines, as far as they were read.
std::vector<std::vector<uint8_t>> scanLines(const ScannerDriver& driver, int16_t context,
                                            const ScanInfoBlock& info);

/// Bit i of a line packed from the top bit, from the byte at `offset` on.
uint8_t bitAt(const std::vector<uint8_t>& line, size_t offset, int i);

} // namespace qv::test
