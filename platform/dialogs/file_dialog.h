// The dialogs that ask for a file to open or to save.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/kernel/resource.h"
#include "platform/user/messages.h"

#include <string>
#include <vector>

/// What the dialog asks and allows. A folder that does not exist is never taken.
inline constexpr uint32_t OFN_READONLY = 0x0001; ///< the read-only box is checked, on the way in and out
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x0002; ///< saving asks before a file is replaced
inline constexpr uint32_t OFN_HIDEREADONLY = 0x0004;    ///< no read-only box
/// The current directory stays as it was; without this flag the chosen file's directory becomes current.
inline constexpr uint32_t OFN_NOCHANGEDIR = 0x0008;
inline constexpr uint32_t OFN_ENABLEHOOK = 0x0020;
inline constexpr uint32_t OFN_ENABLETEMPLATE = 0x0040;
inline constexpr uint32_t OFN_ALLOWMULTISELECT = 0x0200;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x0800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000; ///< opening takes only a file that exists
inline constexpr uint32_t OFN_CREATEPROMPT =
    0x2000; ///< a file that does not exist is taken if the user agrees

namespace qv {

struct FileType {
    std::string description; ///< as it is shown: "TIFF (*.tif)"
    std::string patterns;    ///< "*.tif;*.tiff"
};

struct FileRequest {
    HWND owner;
    /// "Open" or "Save As" when empty, unless a template has a title.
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

    uint32_t flags = OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    /// Such as ".tif", given to a name that has no extension; otherwise that of the chosen type is.
    std::string defaultExtension;
    /// With OFN_ENABLETEMPLATE, the module's `Dialog` that stands in for the usual one. It holds those of the
    /// controls below that it wants, with their ids; one without a name field takes `fileName`.
    HINSTANCE templateModule;
    ResourceId templateName = 0;
    /// With OFN_ENABLEHOOK, it sees every message of the dialog first, and answers non-zero for one that the
    /// dialog should then leave alone. WM_INITDIALOG comes after the dialog has set itself up, with the
    /// request in lParam. The folder field shows the folder in view.
    DLGPROC hook = nullptr;
    /// For the hook.
    intptr_t customData = 0;
    /// With OFN_ALLOWMULTISELECT, the names chosen in `directory`, which the name field shows separated by
    /// blanks, in double quotes when they hold one. `fileName` and `path` are those of the first.
    std::vector<std::string> fileNames;
};

/// The ids of the dialog's controls.
enum FileDialogId {
    kFileUpId = 1038,
    kFileReadOnlyId = 1040,
    kFileDirectoryId = 1088,
    kFileListId = 1120,
    /// A list of folders apart from the files, which a template may have; folders are then not in the
    /// file list.
    kFileFoldersId = 1121,
    kFileTypeId = 1136,
    kFileDriveId = 1137,
    kFileNameId = 1152,
};

} // namespace qv

/// False when the user cancels. Otherwise the file exists unless the flags allow it not to, and `path`,
/// `directory` and `fileName` name it; a hook that ends the dialog with IDOK itself leaves them as they were.
QV_PLATFORM bool GetOpenFileName(qv::FileRequest& request);
/// The same for a file in a directory that exists. A name without an extension gets that of the chosen type,
/// and choosing another type changes the name's.
QV_PLATFORM bool GetSaveFileName(qv::FileRequest& request);
