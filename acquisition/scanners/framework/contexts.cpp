/*
 * Keeps the scan contexts in slots and moves one at a time into the engine. `open` fills a free
 * slot without making it current; `makeCurrent` first copies the engine's extent and attributes
 * back into the outgoing block, then loads the incoming one. While a context is current, the
 * engine holds its live state, and the block in the slot catches up in `saveCurrent`.
 */
#include "acquisition/scanners/framework/contexts.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qv::scanners {
namespace {

std::span<uint8_t, kScanInfoComputed> computedPart(ScanInfoBlock& block)
{
    return std::span<uint8_t, kScanInfoComputed>(reinterpret_cast<uint8_t*>(&block), kScanInfoComputed);
}

} // namespace

bool Contexts::belongs(const ScanInfoBlock& block) const
{
    return block.valid1 == SCAN_VALID1 && block.valid2 == SCAN_VALID2 &&
           block.interfaceId == SCAN_INTERFACE && block.deviceCode == engine_.description().deviceCode;
}

ScanInfoBlock* Contexts::valid(int16_t handle)
{
    const int slot = handle - SCAN_FIRSTHANDLE;
    if (slot < 0 || slot >= kScanContexts || !slots_[static_cast<size_t>(slot)])
        return nullptr;
    ScanInfoBlock* block = slots_[static_cast<size_t>(slot)].get();
    return belongs(*block) ? block : nullptr;
}

int16_t Contexts::open(int16_t clone, const ScanInfoBlock* saved, int16_t& handle)
{
    handle = 0;
    const auto free = std::ranges::find_if(slots_, [](const auto& slot) { return !slot; });
    if (free == slots_.end())
        return SCANERR_NOSLOT;
    // The block stays local until the checks have passed, so an early return frees it and leaves
    // the slot empty.
    std::unique_ptr<ScanInfoBlock> block(new (std::nothrow) ScanInfoBlock{});
    if (!block)
        return SCANERR_NOMEMORY;
    if (clone != 0) {
        const ScanInfoBlock* source = valid(clone);
        if (!source)
            return SCANERR_BADCONTEXT;
        *block = *source;
    } else if (saved) {
        if (!belongs(*saved))
            return SCANERR_BADCONTEXT;
        *block = *saved;
    } else {
        block->valid1 = SCAN_VALID1;
        block->valid2 = SCAN_VALID2;
        block->interfaceId = SCAN_INTERFACE;
        block->deviceCode = engine_.description().deviceCode;
        std::ranges::copy(defaults_, block->attributes);
        // The extent of the default entry goes with the context while it is not current.
        Engine::writePrivate(engine_.extentFor(defaults_).value_or(Extent{}), computedPart(*block));
        block->pageWidth = SCAN_UNSET;
        block->pageHeight = SCAN_UNSET;
    }
    *free = std::move(block);
    handle = static_cast<int16_t>(SCAN_FIRSTHANDLE + (free - slots_.begin()));
    return SCAN_OK;
}

int16_t Contexts::close(int16_t handle)
{
    // The slot is tested without `belongs`, so a context whose block no longer matches the device
    // can still be closed.
    const int slot = handle - SCAN_FIRSTHANDLE;
    if (slot < 0 || slot >= kScanContexts || !slots_[static_cast<size_t>(slot)])
        return SCANERR_BADCONTEXT;
    slots_[static_cast<size_t>(slot)].reset();
    // A later `open` can hand out the same handle. If it still counted as current, `saveCurrent`
    // would write the engine's state over the new context.
    if (current_ == handle)
        current_ = 0;
    return SCAN_OK;
}

void Contexts::saveCurrent()
{
    ScanInfoBlock* block = valid(current_);
    if (!block)
        return;
    Engine::writePrivate(engine_.extent(), computedPart(*block));
    std::ranges::copy(engine_.attributes(), block->attributes);
}

int16_t Contexts::makeCurrent(int16_t handle)
{
    ScanInfoBlock* block = valid(handle);
    if (!block)
        return SCANERR_BADCONTEXT;
    // The engine's state may be newer than the block here; loading the block again would undo
    // changes made since the last save.
    if (handle == current_)
        return SCAN_OK;
    saveCurrent();
    // The private area holds the information instead when `SCAN_GETINFO` wrote it while the context was
    // not current, or when the block came back from a caller: the attributes' own extent comes first.
    engine_.loadPrivate(computedPart(*block));
    Attributes attributes;
    std::copy(std::begin(block->attributes), std::end(block->attributes), attributes.begin());
    engine_.restoreAttributes(attributes);
    current_ = handle;
    return SCAN_OK;
}

} // namespace qv::scanners
