// The statements that captures record.
#pragma once

#include "platform/gdi/types.h"

namespace qv::shotbox {

void recordAreaCapture(const RECT& rect);
void recordScreenCapture();
/// With the title of the window captured last, unless it has a quotation mark, which would end its text.
void recordWindowCapture(bool client);
void recordFileAndHotKey();

} // namespace qv::shotbox
