// QVSTDFIL, the standard file library.
#pragma once

#include "platform/user/messages.h"

/// Lets the user choose a file to open or, with `open` 0, to save; non-zero when one was chosen.
///
/// `directory` and `name` are buffers of `kMaxPath` that hold where to start and receive the choice; the
/// directory has no final separator unless it is the root. `filter` describes the files and gives their
/// pattern in brackets, as in "Kernel Files (*.?x?)". A name to save without an extension gets the pattern's.
QV_EXPORT int16_t STDFILEDIALOG(HWND owner, char* directory, char* name, const char* title,
                                const char* filter, int16_t open);
