// The dialogs that ask for a file to open or to save.
#pragma once

#include "platform/user/messages.h"

#include <string>
#include <vector>

namespace qv {

struct FileType {
    std::string description; ///< as it is shown: "TIFF (*.tif)"
    std::string patterns;    ///< "*.tif;*.tiff"
};

struct FileRequest {
    HWND owner;
    /// "Open" or "Save As" when empty.
    std::string title;
    /// Where to start; the current directory when it does not exist. Comes back ending in a slash.
    std::string directory;
    std::string fileName;
    /// All files when there are none.
    std::vector<FileType> types;
    /// From 0; receives the type that was chosen.
    int typeIndex = 0;
    /// Receives the full native path.
    std::string path;
};

/// The ids of the dialog's controls.
enum FileDialogId { kFileDirectoryId = 100, kFileUpId, kFileListId, kFileNameId, kFileTypeId };

} // namespace qv

/// False when the user cancels. Otherwise the file exists, and `path`, `directory` and `fileName` name it.
QV_PLATFORM bool GetOpenFileName(qv::FileRequest& request);
/// The same for a file in a directory that exists, asking before one is replaced. A name without an
/// extension gets that of the chosen type, and choosing another type changes the name's.
QV_PLATFORM bool GetSaveFileName(qv::FileRequest& request);
