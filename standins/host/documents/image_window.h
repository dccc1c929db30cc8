#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

/// Gives the document a window in the MDI client, as large as the image or else zoomed out to fit.
bool createImageWindow(HWND client, Document& document, const std::string& title);

} // namespace qv::host
