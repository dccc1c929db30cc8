// A halftone scan back to gray: each cell of 6 x 6 pixels becomes one gray pixel.
#pragma once

#include "common/image.h"
#include "common/progress.h"
#include "platform/user/messages.h"

namespace qv::scan {

/// A new gray image of 4 pixels for every 24 of a line and one line for every 6, in place of the bilevel
/// image, which is destroyed whatever happens. The new image, or -1 after a message (none for a cancel).
ImageId halftoneToGray(HWND owner, ImageId image, int width, int height, ProgressProc progress);

} // namespace qv::scan
