/*
 * Translates between host pointers, physical addresses and linear addresses through a table of 64
 * KB windows, in which a start of 0 marks a free one. The first 16 windows point into the megabyte
 * held here; `map` hands out the others when program memory needs an address, and they are freed
 * by owner.
 */
#include "platform/machine/internal/linear_map.h"

namespace qv::machine {

LinearMap::LinearMap() : physical_(kPhysicalWindows * kWindow, 0)
{
    std::fill(physical_.begin() + kAdapterSpace, physical_.end(), uint8_t{0xFF});
    for (int window = 0; window < kPhysicalWindows; ++window)
        windows_[window].start = reinterpret_cast<uintptr_t>(physical_.data()) + baseOf(window);
}

uint8_t* LinearMap::physical(uint32_t address)
{
    return address < physical_.size() ? physical_.data() + address : nullptr;
}

uint8_t* LinearMap::linear(uint32_t address)
{
    const uint32_t window = address / kWindow;
    if (window >= kWindows || !windows_[window].start)
        return nullptr;
    return reinterpret_cast<uint8_t*>(windows_[window].start + address % kWindow);
}

std::optional<uint32_t> LinearMap::map(HINSTANCE owner, const void* pointer)
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    int free = -1;
    for (int window = 0; window < kWindows; ++window) {
        const uintptr_t start = windows_[window].start;
        // The scan covers the whole table before a free window is taken, so a pointer inside an
        // existing window keeps its address.
        if (start && address >= start && address - start < kWindow)
            return baseOf(window) + static_cast<uint32_t>(address - start);
        if (!start && free < 0)
            free = window;
    }
    if (free < 0)
        return std::nullopt;
    // The start is rounded down to 4 KB: the pointer 0x51234 gives a window from 0x51000 and the
    // offset 0x234.
    windows_[free] = {.start = address & ~uintptr_t{0xFFF}, .owner = owner};
    return baseOf(free) + static_cast<uint32_t>(address & 0xFFF);
}

void LinearMap::dropOwnedBy(HINSTANCE owner)
{
    // The machine's own windows have a null owner and must stay, so the loop starts behind them.
    for (int window = kPhysicalWindows; window < kWindows; ++window)
        if (windows_[window].owner == owner)
            windows_[window] = {};
}

int LinearMap::windowOf(uint16_t selector) const
{
    const int window = selector >> 3;
    // Undoes `selectorOf`: 0x67 has its low three bits set and gives window 12.
    return (selector & 7) == 7 && window < kWindows && windows_[window].start ? window : -1;
}

} // namespace qv::machine
