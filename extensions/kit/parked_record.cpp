/*
 * Keeps a record's address in a small local block and the block's handle in a window word, so that
 * a dialog can reach the record through its owner.
 */
#include "extensions/kit/parked_record.h"

#include "extensions/kit/services.h"

namespace qv::kit {
namespace {

constexpr int kParkingWord = 2;

} // namespace

ParkedRecord::ParkedRecord(void* record) : block_(LocalAlloc(LMEM_MOVEABLE, sizeof(intptr_t)))
{
    if (!block_)
        return;
    *static_cast<intptr_t*>(LocalLock(block_)) = toParam(record);
    LocalUnlock(block_);
    previous_ = SetWindowWord(mainWindow(), kParkingWord, block_.value);
}

ParkedRecord::~ParkedRecord()
{
    if (!block_)
        return;
    // The word is put back before the block is freed, so it never names a freed block.
    SetWindowWord(mainWindow(), kParkingWord, previous_);
    LocalFree(block_);
}

void* parkedAddress(HWND dialog)
{
    const HLOCAL block{GetWindowWord(GetParent(dialog), kParkingWord)};
    const auto* address = static_cast<const intptr_t*>(LocalLock(block));
    if (!address)
        return nullptr;
    void* record = pointerFrom<void>(*address);
    LocalUnlock(block);
    return record;
}

} // namespace qv::kit
