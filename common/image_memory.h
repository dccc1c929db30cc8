// Containers and records in the image manager's memory, for blocks that other modules read or free.
#pragma once

#include "common/tovimmgr.h"
#include "platform/kernel/memory.h"

#include <memory>
#include <vector>

namespace qv {

/// Allocates with `IMALLOC`, and throws `std::bad_alloc` as any allocator does.
template <class T>
struct ImageAllocator {
    using value_type = T;

    ImageAllocator() = default;
    template <class Other>
    ImageAllocator(const ImageAllocator<Other>& /*other*/)
    {
    }

    T* allocate(size_t count)
    {
        constexpr size_t kSize = sizeof(T); // NOLINT(bugprone-sizeof-expression): T may be a pointer
        void* block = count <= UINT32_MAX / kSize
                          ? IMALLOC(GMEM_MOVEABLE, static_cast<uint32_t>(count * kSize))
                          : nullptr;
        return block ? static_cast<T*>(block) : throw std::bad_alloc();
    }

    void deallocate(T* block, size_t /*count*/) { IMFREE(block); }
    bool operator==(const ImageAllocator&) const = default;
};

template <class T>
using ImageVector = std::vector<T, ImageAllocator<T>>;

struct ImageDeleter {
    template <class T>
    void operator()(T* record) const
    {
        std::destroy_at(record);
        IMFREE(record);
    }
};

template <class T>
using ImagePointer = std::unique_ptr<T, ImageDeleter>;

/// As `std::make_unique`, in a block of `IMALLOC`.
template <class T, class... Args>
ImagePointer<T> makeInImageMemory(Args&&... args)
{
    Owned<void*, IMFREE> block(ImageAllocator<T>().allocate(1));
    ImagePointer<T> record(std::construct_at(static_cast<T*>(block.get()), std::forward<Args>(args)...));
    block.take();
    return record;
}

} // namespace qv
