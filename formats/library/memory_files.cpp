/*
 * Provides the five file procedures for a file that lives in a global memory block. DM_OPEN locks
 * the block and takes an entry of files, whose index is the handle that the other calls look up
 * with find. While the file is open, the caller's descriptor holds the block's address in data;
 * DM_CLOSE puts the block's handle back there. Position and size are kept in that descriptor too,
 * where the caller can change them, so they are checked at each use.
 */
#include "formats/library/memory_files.h"

#include "formats/access/bytes.h"
#include "platform/kernel/file.h"
#include "platform/kernel/memory.h"

#include <array>

using namespace qv;

namespace {

constexpr int32_t kGrowthStep = 32768;
constexpr uint16_t kBlockFlags = GMEM_MOVEABLE | GMEM_DDESHARE;
constexpr int16_t kFailed = -1;

// An entry is free while its desc is null.
struct MemoryFile {
    MemFileDesc* desc = nullptr;
    HGLOBAL block;
    bool created = false;

    uint8_t* bytes() const { return pointerFrom<uint8_t>(desc->data); }

    /// The caller's data size is believed only as far as the block goes.
    int64_t size() const
    {
        return std::clamp<int64_t>(desc->dataSize, 0, static_cast<int64_t>(GlobalSize(block)));
    }

    /// The block grows by half at least, since growing may copy all of it.
    bool reserve(size_t needed) const
    {
        const size_t present = GlobalSize(block);
        if (needed <= present)
            return true;
        // The block may move while it grows, so it is unlocked first and its address is fetched
        // anew. If growing fails the old block is still valid, and locking it again keeps the file
        // usable.
        GlobalUnlock(block);
        // A block of 65536 bytes that needs 65537 grows to 98304, which is half as much again and
        // already a multiple of the step.
        const size_t wanted = formats::roundUp(std::max(needed, present + present / 2), kGrowthStep);
        const HGLOBAL grown = GlobalReAlloc(block, wanted, kBlockFlags);
        desc->data = toParam(GlobalLock(block));
        return static_cast<bool>(grown);
    }
};

constinit std::array<MemoryFile, 4> files;

MemoryFile* find(int16_t file)
{
    return file >= 0 && file < std::ssize(files) && files[file].desc ? &files[file] : nullptr;
}

} // namespace

int16_t DM_OPEN(const void* block, uint16_t flags, uint16_t /*permission*/)
{
    MemFileDesc* desc = block ? static_cast<const FileAccessBlock*>(block)->memoryFile : nullptr;
    const auto entry = std::ranges::find(files, nullptr, &MemoryFile::desc);
    if (!desc || entry == files.end())
        return kFailed;

    const bool create = flags & IFFOPEN_CREATE;
    const HGLOBAL memory = create ? GlobalAlloc(kBlockFlags, kGrowthStep) : handleFrom<HGLOBAL>(desc->data);
    // A failed allocation needs no test of its own, since locking a null handle answers null.
    const void* bytes = GlobalLock(memory);
    if (!bytes)
        return kFailed;

    *desc = {0, create ? kGrowthStep : 0, create ? 0 : desc->dataSize, toParam(bytes)};
    *entry = {desc, memory, create};
    return static_cast<int16_t>(entry - files.begin());
}

int16_t DM_READ(int16_t file, void* buffer, uint16_t count)
{
    const MemoryFile* open = find(file);
    if (!open || open->desc->position < 0)
        return kFailed;

    int32_t& position = open->desc->position;
    // A position past the end copies nothing and answers 0, as at the end of the file.
    const auto copied = static_cast<int32_t>(std::clamp<int64_t>(open->size() - position, 0, count));
    if (copied > 0)
        std::copy_n(open->bytes() + position, copied, static_cast<uint8_t*>(buffer));
    position += copied;
    return static_cast<int16_t>(copied);
}

int16_t DM_WRITE(int16_t file, const void* data, uint16_t count)
{
    const MemoryFile* open = find(file);
    if (!open || open->desc->position < 0)
        return kFailed;

    MemFileDesc& desc = *open->desc;
    // The size is taken before the block grows. Afterwards a data size set too high could take in
    // new memory that nobody has written.
    const int64_t size = open->size();
    const int64_t end = int64_t{desc.position} + count;
    // The margin of one step lets the end be rounded up below without leaving 32 bits.
    if (end > INT32_MAX - kGrowthStep || !open->reserve(end))
        return kFailed;

    // A seek may have gone past the end, and the gap must not expose what the memory held before.
    if (desc.position > size)
        std::fill(open->bytes() + size, open->bytes() + desc.position, 0);
    std::copy_n(static_cast<const uint8_t*>(data), count, open->bytes() + desc.position);
    desc.position = static_cast<int32_t>(end);
    desc.dataSize = static_cast<int32_t>(std::max(size, end));
    // For a created file this follows the furthest end written in whole steps: an end of 32769
    // makes it 65536, and a later write nearer the start does not lower it.
    if (open->created)
        desc.allocated = std::max(desc.allocated, static_cast<int32_t>(formats::roundUp(end, kGrowthStep)));
    return static_cast<int16_t>(count);
}

int16_t DM_CLOSE(int16_t file)
{
    MemoryFile* open = find(file);
    if (!open)
        return kFailed;

    // The entry is free from here on, whatever the result; the copy still leads to the descriptor
    // and the block.
    const MemoryFile closed = std::exchange(*open, {});
    GlobalUnlock(closed.block);
    closed.desc->data = closed.block.value;
    // A block created here is cut to the size of its data, while the caller's own block keeps its
    // size.
    return !closed.created || GlobalReAlloc(closed.block, closed.size(), kBlockFlags) ? 0 : kFailed;
}

int32_t DM_LSEEK(int16_t file, int32_t offset, int16_t origin)
{
    const MemoryFile* open = find(file);
    if (!open)
        return kFailed;

    // With 64 bits the sum cannot overflow before its range is tested.
    int64_t position = open->desc->position;
    switch (static_cast<SeekOrigin>(origin)) {
    case SeekOrigin::Start:
        position = offset;
        break;
    case SeekOrigin::Current:
        position += offset;
        break;
    case SeekOrigin::End:
        position = open->size() + offset;
        break;
    }
    // A position past the end is allowed; the file grows only when something is written there.
    if (position < 0 || position > INT32_MAX)
        return kFailed;
    return open->desc->position = static_cast<int32_t>(position);
}
