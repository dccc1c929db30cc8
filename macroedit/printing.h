// Printing the active document line by line, with a dialog that cancels the job.
#pragma once

#include "platform/user/user.h"

namespace qv::macroedit {

/// Says "Cannot print" with the document's title when the job fails or is cancelled.
void printDocument(HWND document);

} // namespace qv::macroedit
