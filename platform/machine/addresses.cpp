/*
 * Translates between program pointers, linear addresses and selector:offset pairs by asking the
 * board's memory map, which holds all the state. A selector stands for one 64 KB window, so a far
 * pointer is a window's selector and the offset within it. Asking for an address may map a new
 * window; the lookups in the other direction map nothing.
 */
#include "platform/machine/addresses.h"

#include "platform/machine/internal/board.h"

namespace qv::machine {

uint8_t* physicalPointer(uint32_t physical)
{
    return board().memory.physical(physical);
}

uint8_t* linearPointer(uint32_t linear)
{
    return board().memory.linear(linear);
}

std::optional<uint32_t> linearAddressFor(HINSTANCE module, const void* pointer)
{
    return board().memory.map(module, pointer);
}

std::optional<FarPointer> farPointerFor(HINSTANCE module, const void* pointer)
{
    const std::optional<uint32_t> linear = linearAddressFor(module, pointer);
    if (!linear)
        return std::nullopt;
    // Linear 123456h lies in window 12h at offset 3456h.
    const int window = static_cast<int>(*linear / LinearMap::kWindow);
    return FarPointer{LinearMap::selectorOf(window), static_cast<uint16_t>(*linear % LinearMap::kWindow)};
}

uint8_t* pointerOf(FarPointer pointer)
{
    LinearMap& memory = board().memory;
    // A negative window means that the selector stands for nothing.
    const int window = memory.windowOf(pointer.selector);
    return window < 0 ? nullptr : memory.linear(memory.baseOf(window) + pointer.offset);
}

uint16_t bankSelector(uint16_t segment)
{
    // The top four bits number the bank: A123h gives window 10, the same as A000h.
    return LinearMap::selectorOf(segment >> 12);
}

bool dpmiGetDescriptor(uint16_t selector, std::span<uint8_t, 8> descriptor)
{
    const LinearMap& memory = board().memory;
    const int window = memory.windowOf(selector);
    if (window < 0)
        return false;
    // The base is spread over the descriptor low byte first: 120000h puts 00h, 00h and 12h in
    // bytes 2 to 4, and 00h in byte 7.
    const uint32_t base = memory.baseOf(window);
    // Limit FFFFh, the base in bytes 2 to 4 and 7, a present, writable data segment of privilege 3.
    const uint8_t bytes[8] = {0xFF, 0xFF, uint8_t(base),      uint8_t(base >> 8), uint8_t(base >> 16),
                              0xF2, 0x00, uint8_t(base >> 24)};
    std::ranges::copy(bytes, descriptor.begin());
    return true;
}

uint16_t dpmiCpuMode()
{
    return 0;
}

} // namespace qv::machine
