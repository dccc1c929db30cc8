// The simulated machine under drivers, for tests.
#pragma once

#include "testing/scratch.h"

#include <cstdint>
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

/// Programs a DMA channel as a driver does: masks it, writes the mode (the channel's bits added), the page,
/// the address and the count of bytes minus 1, in words on channels 5 to 7, and unmasks it.
void programDma(int channel, uint8_t mode, uint32_t linear, uint32_t bytes);
/// What the channel's count register reads back.
uint16_t dmaCount(int channel);

} // namespace qv::test
