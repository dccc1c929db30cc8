// The simulated machine under drivers, for tests.
#pragma once

#include "testing/scratch.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

/// The machine switched on from the configuration text, and off again at the end of the scope.
class PoweredMachine {
public:
    explicit PoweredMachine(std::string_view configuration);
    ~PoweredMachine();
    PoweredMachine(const PoweredMachine&) = delete;
    PoweredMachine& operator=(const PoweredMachine&) = delete;

    /// What kept devices of the configuration from being plugged in.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    ScratchDirectory scratch_;
    std::vector<std::string> problems_;
};

} // namespace qv::test
