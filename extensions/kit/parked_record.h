// A command's record parked in the host's main window, where its dialogs find it.
#pragma once

#include "platform/kernel/memory.h"
#include "platform/user/window.h"

namespace qv::kit {

/// While this lives, word 2 of the host's main window holds a local block with the record's address; the
/// host's window class reserves that word and never writes it. The old word comes back at the end.
class ParkedRecord {
public:
    explicit ParkedRecord(void* record);
    ~ParkedRecord();
    ParkedRecord(const ParkedRecord&) = delete;
    ParkedRecord& operator=(const ParkedRecord&) = delete;

    /// False when there was no memory for the block.
    bool isParked() const { return static_cast<bool>(block_); }

private:
    HLOCAL block_;
    uint16_t previous_ = 0;
};

/// The address parked in the window word of the dialog's owner, null when none is parked there.
void* parkedAddress(HWND dialog);

template <class Record>
Record& parkedRecord(HWND dialog)
{
    return *static_cast<Record*>(parkedAddress(dialog));
}

} // namespace qv::kit
