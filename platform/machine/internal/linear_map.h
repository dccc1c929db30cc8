// The first megabyte of physical memory, and the linear space below 16 MB in windows of 64 KB.
#pragma once

#include "platform/kernel/module.h"
#include "platform/machine/addresses.h"

#include <array>
#include <optional>
#include <vector>

namespace qv::machine {

class LinearMap {
public:
    static constexpr uint32_t kWindow = 0x10000;
    static constexpr int kWindows = 256;
    /// The windows of the first megabyte are the machine's own memory.
    static constexpr int kPhysicalWindows = 16;
    static constexpr uint32_t kAdapterSpace = 0xA0000;

    LinearMap();

    uint8_t* physical(uint32_t address);
    uint8_t* linear(uint32_t address);
    std::optional<uint32_t> map(HINSTANCE owner, const void* pointer);
    /// Forgets the windows that the module asked for.
    void dropOwnedBy(HINSTANCE owner);

    static uint16_t selectorOf(int window) { return static_cast<uint16_t>(window << 3 | 7); }
    /// The window of a selector, or -1.
    int windowOf(uint16_t selector) const;
    uint32_t baseOf(int window) const { return static_cast<uint32_t>(window) * kWindow; }

private:
    struct Window {
        uintptr_t start = 0;
        HINSTANCE owner;
    };

    std::vector<uint8_t> physical_;
    std::array<Window, kWindows> windows_{};
};

} // namespace qv::machine
