// The global and local heaps. Blocks are always zeroed and never move while they keep their size.
#pragma once

#include "platform/kernel/scope.h"
#include "platform/kernel/task.h"
#include "platform/kernel/types.h"

#include <span>

using HGLOBAL = Handle<struct GlobalMemoryTag>;
using HLOCAL = Handle<struct LocalMemoryTag>;

inline constexpr uint16_t GMEM_FIXED = 0x0000;
inline constexpr uint16_t GMEM_MOVEABLE = 0x0002;
inline constexpr uint16_t GMEM_ZEROINIT = 0x0040;
inline constexpr uint16_t GMEM_DDESHARE = 0x2000; ///< outlives the task that allocates it
inline constexpr uint16_t GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

/// No handle when memory has run out. A block belongs to the running task, which frees it when it ends,
/// unless it is for sharing.
QV_PLATFORM HGLOBAL GlobalAlloc(uint16_t flags, size_t size);
/// Resizes the block, keeping its handle and contents. Answers no handle, and leaves the block as it
/// was, when memory has run out or the block is locked.
QV_PLATFORM HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, uint16_t flags);
/// Answers no handle on success and the given one when it is stale.
QV_PLATFORM HGLOBAL GlobalFree(HGLOBAL block);
/// Null for a stale handle. Locks are counted.
QV_PLATFORM void* GlobalLock(HGLOBAL block);
/// Whether the block is still locked.
QV_PLATFORM bool GlobalUnlock(HGLOBAL block);
/// 0 for a stale handle.
QV_PLATFORM size_t GlobalSize(HGLOBAL block);

/// The size of the largest block that could be allocated now, at most 4 GB less a byte. Nothing needs
/// compacting, so `wanted` changes nothing.
QV_PLATFORM uint32_t GlobalCompact(uint32_t wanted);

inline constexpr uint16_t LMEM_FIXED = 0x0000;
inline constexpr uint16_t LMEM_MOVEABLE = 0x0002;
inline constexpr uint16_t LMEM_ZEROINIT = 0x0040;

/// The local heap behaves as the global one does, with handles of its own.
QV_PLATFORM HLOCAL LocalAlloc(uint16_t flags, size_t size);
QV_PLATFORM HLOCAL LocalReAlloc(HLOCAL block, size_t size, uint16_t flags);
QV_PLATFORM HLOCAL LocalFree(HLOCAL block);
QV_PLATFORM void* LocalLock(HLOCAL block);
QV_PLATFORM bool LocalUnlock(HLOCAL block);
QV_PLATFORM size_t LocalSize(HLOCAL block);

namespace qv {

/// Frees the global blocks of a task that has ended.
QV_PLATFORM void freeBlocksOfTask(HTASK task);

using OwnedGlobal = Owned<HGLOBAL, GlobalFree>;

/// A global block locked as one or more `T`. Empty when the handle is stale or the block too small.
template <class T>
class Locked {
public:
    explicit Locked(HGLOBAL block)
        : block_(block), items_(static_cast<T*>(GlobalLock(block)), GlobalSize(block) / sizeof(T))
    {
    }
    ~Locked() { GlobalUnlock(block_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    explicit operator bool() const { return !items_.empty(); }
    T& operator*() const { return items_.front(); }
    T* operator->() const { return items_.data(); }
    std::span<T> items() const { return items_; }

private:
    HGLOBAL block_;
    std::span<T> items_;
};

} // namespace qv
