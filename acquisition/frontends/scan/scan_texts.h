// SCAN's texts and its one kind of message box.
#pragma once

#include "platform/dialogs/message_box.h"

#include <cstdint>

namespace qv::scan {

enum Text : int {
    kNoDriver = 2,
    kNoMemoryForImage = 4,
    kCannotCreateImage = 5,
    kTooWide = 6,
    kCannotAccessImage = 7,
    kOnlyBilevel = 8,
    kNoErrorText = 13,
    kSelectScanner = 14,
    kNoSourceManager = 16,
    kNoSource = 17,
};

/// The text of that number in a box captioned "Quintavo Plus Acquisition Error"; a missing text shows text
/// 13, and when that is missing too a fixed one.
void showError(HWND owner, int text, uint16_t style = MB_ICONSTOP);
/// A driver's negative status c as its text, 50 - c.
void showDriverError(HWND owner, int16_t status);

} // namespace qv::scan
