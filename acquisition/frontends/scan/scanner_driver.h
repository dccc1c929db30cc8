// The one scanner driver that SCAN has loaded, with its open context, and the calls into it.
#pragma once

#include "common/scanner.h"
#include "platform/kernel/module.h"

#include <string>

namespace qv::scan {

class ScannerDriver {
public:
    ScannerDriver() = default;
    ~ScannerDriver() { unload(); }
    ScannerDriver(const ScannerDriver&) = delete;
    ScannerDriver& operator=(const ScannerDriver&) = delete;

    /// Loads the driver's file from the program directory and opens a context; shows why when it cannot.
    bool load(HWND owner, const std::string& directory, const std::string& file);
    /// Saves the driver's settings, closes the context and frees the module; nothing when none is loaded.
    void unload();

    bool loaded() const { return static_cast<bool>(module_); }
    HINSTANCE module() const { return module_.get(); }
    int16_t context() const { return context_; }
    const std::string& file() const { return file_; }
    /// Whether it is the outside driver, which scans through its own entry.
    bool outside() const;

    /// `SCANESCAPE` of the loaded driver, looked up for each call; -1 when it has none.
    int16_t escape(int16_t code, void* in = nullptr, void* out = nullptr, int16_t context = -1) const;
    /// The capability header, asking for the default resolution entry; the status in `answer`.
    ScanCapsHeader capabilities(int16_t& answer) const;
    int16_t attribute(int16_t id) const;
    void setupDialog(HWND owner) const;
    void marginsDialog(HWND owner) const;
    /// The ".scf" file beside the driver.
    std::string calibrationFile(const std::string& directory) const;

private:
    void profile(int16_t direction) const;

    Library module_;
    int16_t context_ = 0;
    std::string file_;
    std::string profilePath_;
};

} // namespace qv::scan
