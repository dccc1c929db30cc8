/*
 * Connects callers to the plug-in that handles their image file. TOVIFFOPEN loads the library
 * named in the descriptor, lets it open the file and keeps the library, the plug-in's handle and
 * its entry points in a slot, whose index goes into the descriptor. The other file calls find the
 * slot through that index and forward to the plug-in, or answer IFFERR_BADHANDLE without the entry
 * point they need. TOVIFFCLOSE frees the slot. The information and pack calls at the end do
 * nothing.
 */
#include "formats/library/memory_files.h"
#include "platform/kernel/module.h"

#include <array>

using namespace qv;

namespace {

constexpr int kMaxPlainReadSide = 8192;
constexpr uint16_t kNominalBufferSize = 8192;

/// An open file. A plug-in may lack any of these entry points.
struct Slot {
    HINSTANCE plugIn;
    int16_t handle = 0;
    decltype(IFFCLOSE)* close = nullptr;
    decltype(IFFGETLINE)* getLine = nullptr;
    decltype(IFFPUTLINE)* putLine = nullptr;
    decltype(IFFSEEK)* seek = nullptr;
    decltype(IFFCONTROL)* control = nullptr;
};

constinit std::array<Slot, 4> slots;

/// One without any entry point when the descriptor is not open.
Slot slotOf(const ImageFileDesc* desc)
{
    // The answer is a copy, so it can still be used after the slot itself has been cleared.
    return desc && desc->slot >= 0 && desc->slot < std::ssize(slots) ? slots[desc->slot] : Slot{};
}

Slot slotFor(HINSTANCE plugIn, int16_t handle)
{
    return {plugIn,
            handle,
            findExport<decltype(IFFCLOSE)>(plugIn, "IFFClose"),
            findExport<decltype(IFFGETLINE)>(plugIn, "IFFGetLine"),
            findExport<decltype(IFFPUTLINE)>(plugIn, "IFFPutLine"),
            findExport<decltype(IFFSEEK)>(plugIn, "IFFSeek"),
            findExport<decltype(IFFCONTROL)>(plugIn, "IFFControl")};
}

} // namespace

IffError TOVIFFOPEN(ImageFileDesc* desc, const void* nameOrBlock, uint16_t mode)
{
    // A descriptor used before must not lead to a file that is open now for someone else.
    if (desc)
        desc->slot = -1;
    // A slot is free while its plugIn is null. It is looked for first, so that a full table fails
    // before a library is loaded.
    const auto slot = std::ranges::find(slots, HINSTANCE{}, &Slot::plugIn);
    if (slot == slots.end())
        return IFFERR_NOSLOT;

    Library plugIn(desc && desc->plugIn ? LoadLibrary(desc->plugIn) : HINSTANCE{});
    const auto open = findExport<decltype(IFFOPEN)>(plugIn.get(), "IFFOpen");
    if (!open)
        return IFFERR_BADHANDLE;

    if (mode & IFFMODE_ACCESSBLOCK) {
        auto* block = static_cast<FileAccessBlock*>(const_cast<void*>(nameOrBlock));
        // The procedures are written into the caller's own block, because the plug-in is given
        // that block and not a copy.
        if (block && !block->open)
            *block = formats::completed(*block);
    }
    const int16_t handle = open(nameOrBlock, mode, desc);
    // A negative handle is the error code with its sign turned: -3 is reported as error 3.
    if (handle < 0)
        return static_cast<IffError>(-handle);

    *slot = slotFor(plugIn.take(), handle);
    desc->slot = static_cast<int16_t>(slot - slots.begin());
    // The limit holds only for the bare reading mode, so any further flag lifts it. A side of 8192
    // passes and 8193 is refused. The slot is already filled in, since TOVIFFCLOSE finds the file
    // through it.
    if (mode == IFFMODE_READ && std::max(desc->width, desc->height) > kMaxPlainReadSide) {
        TOVIFFCLOSE(desc);
        return IFFERR_UNSUPPORTED;
    }
    return IFF_OK;
}

IffError TOVIFFCLOSE(ImageFileDesc* desc)
{
    const Slot slot = slotOf(desc);
    if (!slot.close)
        return IFFERR_BADHANDLE;
    // The library has to stay loaded until the plug-in's close procedure has returned.
    const Library plugIn(slot.plugIn);
    // The slot and the descriptor are cleared before the plug-in closes, so even a failed close
    // frees them, and closing again answers IFFERR_BADHANDLE.
    slots[desc->slot] = {};
    desc->slot = -1;
    return slot.close(slot.handle);
}

IffError TOVIFFREAD(ImageFileDesc* desc, void* buffer, int16_t count)
{
    const Slot slot = slotOf(desc);
    // Reading also requires a seek entry point, although it is not called here.
    return slot.getLine && slot.seek ? slot.getLine(slot.handle, count, buffer, kNominalBufferSize)
                                     : IFFERR_BADHANDLE;
}

IffError TOVIFFWRITE(ImageFileDesc* desc, const void* buffer, int16_t count)
{
    const Slot slot = slotOf(desc);
    return slot.putLine ? slot.putLine(slot.handle, count, buffer, kNominalBufferSize) : IFFERR_BADHANDLE;
}

IffError TOVIFFSEEK(ImageFileDesc* desc, int16_t line)
{
    const Slot slot = slotOf(desc);
    return slot.seek ? slot.seek(slot.handle, line) : IFFERR_BADHANDLE;
}

IffError TOVIFFCONTROL(ImageFileDesc* desc, uint16_t code, int16_t value, int32_t number, void* data)
{
    const Slot slot = slotOf(desc);
    return slot.control ? slot.control(slot.handle, code, value, number, data) : IFFERR_BADHANDLE;
}

int16_t TOVIFFINFO()
{
    return 0;
}

int16_t TOVIFFPACKOPEN()
{
    return 0;
}

void TOVIFFPACKLINE() {}

void TOVIFFPACKCLOSE() {}
