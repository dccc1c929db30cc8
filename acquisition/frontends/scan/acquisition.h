// A page from the loaded driver into a new image, line by line through its escape.
#pragma once

#include "platform/user/messages.h"

namespace qv::scan {

/// Scans with the loaded driver, calibrated when the dialog says so, into the result image. 0 when an image
/// was made, -1 otherwise; a failure other than a cancel has been shown.
int scanIntoImage(HWND dialog);

} // namespace qv::scan
