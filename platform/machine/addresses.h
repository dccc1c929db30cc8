// Addresses as the hardware sees them: physical memory below 1 MB, the 24-bit linear addresses that DMA
// reaches, and the selectors of protected mode.
//
// The first megabyte is the machine's own memory: the BIOS data area at 400h, and from A0000h up the
// adapters' windows, which read 0xFF where no device claimed them. Memory of the program reaches the linear
// space in 64 KB windows from 1 MB up: asking for the linear address of a byte maps the window that starts at
// its 4 KB page, contiguous in linear space as it is in the program, and keeps it until the module that asked
// is unloaded or the machine is switched off. There is room for 240 windows below 16 MB, the limit of DMA.
#pragma once

#include "platform/kernel/module.h"
#include "platform/kernel/types.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qv::machine {

/// A selector and an offset: the protected-mode form of a pointer.
struct FarPointer {
    uint16_t selector = 0;
    uint16_t offset = 0;

    constexpr bool operator==(const FarPointer&) const = default;
};

/// The byte at a physical address below 1 MB; null above.
QV_PLATFORM uint8_t* physicalPointer(uint32_t physical);

/// The byte behind a linear address below 16 MB; null where nothing is mapped.
QV_PLATFORM uint8_t* linearPointer(uint32_t linear);

QV_PLATFORM std::optional<uint32_t> linearAddressFor(HINSTANCE module, const void* pointer);
QV_PLATFORM std::optional<FarPointer> farPointerFor(HINSTANCE module, const void* pointer);

/// The linear address of the byte, mapping its window for the calling module; none when the linear space is
/// full.
[[gnu::visibility("hidden")]] inline std::optional<uint32_t> linearAddress(const void* pointer)
{
    return linearAddressFor(thisModule(), pointer);
}

/// The byte as a selector and offset, mapping its window for the calling module as `linearAddress` does.
[[gnu::visibility("hidden")]] inline std::optional<FarPointer> farPointer(const void* pointer)
{
    return farPointerFor(thisModule(), pointer);
}

/// What a far pointer points at; null for a selector that stands for nothing.
QV_PLATFORM uint8_t* pointerOf(FarPointer pointer);

/// The fixed selector of a 64 KB bank of the first megabyte, such as A000h or F000h; `segment` is rounded
/// down to a multiple of 1000h.
QV_PLATFORM uint16_t bankSelector(uint16_t segment);

/// Interrupt 31h, function 000Bh: copies the selector's 8-byte descriptor. False, with nothing copied, for a
/// selector that stands for nothing.
QV_PLATFORM bool dpmiGetDescriptor(uint16_t selector, std::span<uint8_t, 8> descriptor);

/// Interrupt 2Fh, function 1686h: AX = 0 when the caller runs in protected mode, which it always does here.
QV_PLATFORM uint16_t dpmiCpuMode();

} // namespace qv::machine
