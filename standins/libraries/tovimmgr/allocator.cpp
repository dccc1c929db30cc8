/*
 * Hands out zeroed memory blocks and keeps each in a map under its address, so that IMFREE
 * releases only what IMALLOC gave out and has not yet taken back.
 */
#include "common/tovimmgr.h"
#include "platform/kernel/census.h"

#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<const void*, std::unique_ptr<std::byte[]>> blocks;
qv::Tally liveBlocks{"image manager block"};

} // namespace

void* IMALLOC(uint16_t /*flags*/, uint32_t size)
{
    return qv::guarded<void*>(nullptr, [size] {
        auto block = std::make_unique<std::byte[]>(size);
        // The address is read first, because the move below empties `block`.
        void* address = block.get();
        blocks.emplace(address, std::move(block));
        liveBlocks.add();
        return address;
    });
}

Status IMFREE(void* block)
{
    // Null or an address already freed is not in the map and gets IMGERR_BADARG.
    if (blocks.erase(block) == 0)
        return IMGERR_BADARG;
    liveBlocks.remove();
    return IMG_OK;
}
