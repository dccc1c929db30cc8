// The commands that ask the user about image files. Failures are thrown as `UserError`.
#pragma once

#include "platform/dialogs/file_dialog.h"
#include "standins/host/documents/document.h"

namespace qv::host {

void openAsking();

/// Where a dialog for image files starts: in the folder last browsed, or else beside the active image if it
/// has a file, or beside any that has.
std::string startDirectory();
void rememberBrowsed(const std::string& directory);
/// Asks for image files there: of all readable formats, of any file, or of one format.
qv::FileRequest openImageRequest(std::string title = {});

/// Both answer false when the user cancels.
bool saveAsking(Document& document);
/// Asks for a name only if the image has no file that can hold it.
bool saveToOwnFile(Document& document);

/// These offer to save what has changed.
void closeAsking(Document& document);
void exitAsking();

} // namespace qv::host
