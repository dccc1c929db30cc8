// What SCAN keeps between its calls: one entry and one scan dialog at a time.
#pragma once

#include "acquisition/frontends/scan/scanner_driver.h"
#include "common/image.h"
#include "common/progress.h"

#include <string>
#include <vector>

namespace qv::scan {

/// A scanner of the profile's "SCANNERS" section whose driver exists.
struct Scanner {
    std::string name;
    std::string file;
};

inline constexpr const char* kTwain = "TWAIN";

struct ScanState {
    ProgressProc progress = nullptr;
    std::string profilePath;
    std::string programDirectory; ///< ends with a backslash
    uint16_t requestFormat = 0;
    uint16_t imageFormat = 0;
    bool busy = false;
    ImageId result{-1};
    std::vector<Scanner> scanners;
    std::string current;     ///< a scanner's name, or `kTwain`
    std::string savedDriver; ///< the own scanner chosen last
    bool twainMode = false;
    ScannerDriver driver;
};

ScanState& state();

/// The file of the scanner of that name in the list, empty when it is not listed.
std::string driverFileOf(const std::string& name);

} // namespace qv::scan
