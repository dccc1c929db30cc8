/*
 * Implements the global and local heaps as two instances of one template, each a handle table of
 * byte vectors with a lock count and an owning task. The exported functions only forward to them,
 * and a resize that fails becomes an empty handle. Global blocks carry their task as owner, so
 * that freeBlocksOfTask can find them when it ends.
 */
#include "platform/kernel/memory.h"

#include "platform/kernel/handle_table.h"
#include "platform/kernel/task.h"

#include <unistd.h>

namespace {

template <class H>
class Heap {
public:
    explicit Heap(const char* kind) : blocks_(kind) {}

    H allocate(size_t size, HTASK owner = {})
    {
        // When the table has no room the handle is empty; resize then fails to find a block, and
        // the erase below does nothing.
        const H handle = blocks_.emplace();
        if (resize(handle, size)) {
            blocks_.find(handle)->owner = owner;
            return handle;
        }
        blocks_.erase(handle);
        return {};
    }

    bool resize(H handle, size_t size)
    {
        Block* block = blocks_.find(handle);
        // Resizing can move the bytes, which would leave the pointers given out by lock dangling.
        if (!block || block->locks > 0 || size > UINT32_MAX)
            return false;
        try {
            block->bytes.resize(size);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    H free(H handle) { return blocks_.erase(handle) ? H{} : handle; }

    void freeBlocksOf(HTASK task)
    {
        // Shared blocks have an empty owner, so an empty task would match all of them. Locked
        // blocks are freed too.
        while (const H handle = blocks_.findIf([task](const Block& block) { return block.owner == task; }))
            blocks_.erase(handle);
    }

    void* lock(H handle)
    {
        Block* block = blocks_.find(handle);
        if (!block)
            return nullptr;
        ++block->locks;
        // For a block of size 0 this may be null, although the lock has been counted.
        return block->bytes.data();
    }

    bool unlock(H handle)
    {
        Block* block = blocks_.find(handle);
        // After two locks, the first unlock leaves 1 and answers true, the second leaves 0 and
        // answers false. The count never drops below 0.
        return block && block->locks > 0 && --block->locks > 0;
    }

    size_t size(H handle) const
    {
        const Block* block = blocks_.find(handle);
        return block ? block->bytes.size() : 0;
    }

private:
    struct Block {
        std::vector<std::byte> bytes;
        int locks = 0;
        HTASK owner; ///< that frees it when it ends; none for a shared block
    };

    qv::HandleTable<H, Block> blocks_;
};

Heap<HGLOBAL> globalHeap{"global memory block"};
Heap<HLOCAL> localHeap{"local memory block"};

} // namespace

HGLOBAL GlobalAlloc(uint16_t flags, size_t size)
{
    return globalHeap.allocate(size, flags & GMEM_DDESHARE ? HTASK{} : GetCurrentTask());
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, uint16_t /*flags*/)
{
    return globalHeap.resize(block, size) ? block : HGLOBAL{};
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    return globalHeap.free(block);
}

void* GlobalLock(HGLOBAL block)
{
    return globalHeap.lock(block);
}

bool GlobalUnlock(HGLOBAL block)
{
    return globalHeap.unlock(block);
}

size_t GlobalSize(HGLOBAL block)
{
    return globalHeap.size(block);
}

HLOCAL LocalAlloc(uint16_t /*flags*/, size_t size)
{
    // Without an owner, a local block stays until LocalFree.
    return localHeap.allocate(size);
}

HLOCAL LocalReAlloc(HLOCAL block, size_t size, uint16_t /*flags*/)
{
    return localHeap.resize(block, size) ? block : HLOCAL{};
}

HLOCAL LocalFree(HLOCAL block)
{
    return localHeap.free(block);
}

void* LocalLock(HLOCAL block)
{
    return localHeap.lock(block);
}

bool LocalUnlock(HLOCAL block)
{
    return localHeap.unlock(block);
}

size_t LocalSize(HLOCAL block)
{
    return localHeap.size(block);
}

uint32_t GlobalCompact(uint32_t /*wanted*/)
{
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Multiplied in 64 bits, since the product may exceed what the result can hold.
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t(pages) * uint64_t(pageSize), UINT32_MAX));
}

void qv::freeBlocksOfTask(HTASK task)
{
    globalHeap.freeBlocksOf(task);
}
