// What the strip dialogs' procedures share.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"
#include "extensions/kit/dialog_procedure.h"
#include "extensions/kit/parked_record.h"

namespace qv::tilegrid {

/// The block of the strip being set up, as the latest message of a strip dialog found it.
inline StripParams* currentStrip = nullptr;

inline StripParams& stripParams()
{
    return *currentStrip;
}

/// The body of a strip dialog's procedure: each message first finds the block parked in the host's main
/// window and keeps it for `stripParams`; without one, the dialog's default handling takes the message.
template <class Start, class Command>
LRESULT onStripDialog(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam, Start start,
                      Command command)
{
    currentStrip = static_cast<StripParams*>(kit::parkedAddress(window));
    return currentStrip ? kit::setUpAndCommand(window, message, wParam, lParam, start, command) : 0;
}

} // namespace qv::tilegrid
