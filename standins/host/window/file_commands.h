// The commands that ask the user about image files. Failures are thrown as `UserError`.
#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

void openAsking();

/// Both answer false when the user cancels.
bool saveAsking(Document& document);
/// Asks for a name only if the image has no file that can hold it.
bool saveToOwnFile(Document& document);

/// These offer to save what has changed.
void closeAsking(Document& document);
void exitAsking();

} // namespace qv::host
