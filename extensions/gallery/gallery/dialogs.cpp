/*
 * Asks the user for a gallery file, a Photo CD, a sort order or a target directory. The three file
 * choosers take one path: galleryRequest fills in a template and a starting directory from the
 * profile, choose runs the dialog, and keepDirectory stores where the chosen file lay for the next
 * time. The sort and Photo CD procedures hand their choices on through the shared settings instead
 * of a return value. The directory dialog shares its state with its procedure through
 * directoryState.
 */
#include "extensions/gallery/gallery/dialogs.h"

#include "extensions/gallery/gallery/settings.h"
#include "extensions/gallery/gallery/window.h"
#include "extensions/kit/dialog_procedure.h"
#include "extensions/kit/profile_section.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/window.h"

namespace qv::gallery {
namespace {

using namespace ui;

// kSmall and kLarge are passed to CheckRadioButton as the ends of a range, so kSmall must stay the
// lower one, and another button numbered between them would be unchecked with them.
enum Control {
    kSmall = 202,
    kLarge = 203,
    kSortKey = 105,
    kAscending = 106,
    kDescending = 102,
    kDirectoryPath = 1000,
    kDirectories = 1001,
};

// clang-format off
Column browserOf(const char* ok)
{
    return Column{Row{Label{"Folder:"}, Edit{kFileDirectoryId, Style{ES_READONLY}, NoTabStop, Stretch},
                      Button{kFileUpId, "&Up"}},
                  List{kFileListId, Chars{48, 12}},
                  Grid{2, Label{"File &name:"}, Edit{kFileNameId, Stretch}, Label{"File &type:"},
                       Combo{kFileTypeId, Stretch}, Label{"&Drive:"}, Combo{kFileDriveId, Stretch}},
                  Buttons{Button{IDOK, ok, Default}, Button{IDCANCEL, "Cancel"}}};
}

const Dialog openTemplate{"OpenFile", "", browserOf("OK")};
const Dialog newTemplate{"NewGallery", "", browserOf("OK")};

// The name, list, type and directory controls have the same ids as in the browser templates but
// are hidden at one pixel. The user picks only a drive and a resolution, while the path still
// comes back through the file request.
const Dialog photoCdTemplate{"PhotoCDOptions", "", Column{
    Stack{Edit{kFileNameId, Hidden, Pixels{1, 1}}, List{kFileListId, Hidden, Pixels{1, 1}},
          Combo{kFileTypeId, Hidden, Pixels{1, 1}}, Edit{kFileDirectoryId, Hidden, Pixels{1, 1}},
          Row{Label{"CD ROM Dri&ve:"}, Combo{kFileDriveId, Chars{12}}}},
    Group{"Thumbnail Resolution", Radio{kSmall, "96 x 64"}, Radio{kLarge, "192 x 128"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};

const Dialog sortDialog{"SORTDLG", "Sort", Column{
    Row{Label{"Sort &Key:"}, Combo{kSortKey, Chars{10}}},
    Row{Radio{kAscending, "&Ascending"}, Radio{kDescending, "&Descending"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};

const Dialog directoryDialog{"MOVECOPYDLG", "Move Tagged Images", Column{
    Label{kDirectoryPath, "", Chars{36}},
    List{kDirectories, Chars{36, 10}, Style{LBS_SORT}},
    Buttons{Button{IDOK, "Move", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

const std::vector<FileType> kGalleryFiles{{"Gallery File (*.gal)", "*.gal"}};
// DDL_EXCLUSIVE keeps ordinary files out; without it they would be listed beside the directories
// and drives.
constexpr uint16_t kDirectoryEntries = DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE;

/// The directory that a dialog of the gallery starts in, from the host's profile.
std::string startIn(const char* key)
{
    // The kept text is cut to 250 characters. If it is not an existing directory, for instance
    // because it names a file or the directory has gone, its directory part is used instead.
    const std::string profile = kit::profilePath();
    const std::string kept = kit::ProfileSection("STDFILE").text(key, profile).substr(0, 250);
    return isDirectory(kept) ? kept : std::string(directoryOf(kept));
}

void keepDirectory(const char* key, const std::string& path)
{
    // Both kinds of slash count, and the last one is dropped: "D:\pics\a.gal" stores "D:\pics". A
    // path without a slash stores an empty text.
    const size_t slash = path.find_last_of("\\/");
    kit::ProfileSection("STDFILE").write(key, path.substr(0, slash == std::string::npos ? 0 : slash));
}

/// Runs the dialog with the host's window disabled.
bool choose(FileRequest& request, bool saving)
{
    const HWND host = kit::mainWindow();
    // The dialog is owned by the gallery window, so the host's window must be disabled separately,
    // or the user could start host commands while the dialog is open.
    EnableWindow(host, false);
    const bool chosen = saving ? GetSaveFileName(request) : GetOpenFileName(request);
    EnableWindow(host, true);
    return chosen;
}

// `key` names the profile entry for the starting directory. Callers add flags with |=, since a
// plain assignment would drop the template flag set here.
FileRequest galleryRequest(const char* title, const char* templateName, const char* key)
{
    FileRequest request{
        .owner = galleryWindow(), .title = title, .directory = startIn(key), .types = kGalleryFiles};
    request.flags = OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    // The template is looked up by name in this module, so `templateName` must match the name in
    // one of the declarations above.
    request.templateModule = thisModule();
    request.templateName = templateName;
    return request;
}

struct DirectoryState {
    std::string directory;
};

// Points at a local variable of askForDirectory while its dialog runs. MOVECOPYDLGFN and
// enterDirectory use it without a check, so that dialog must be started only from there.
DirectoryState* directoryState = nullptr;

void enterDirectory(HWND dialog)
{
    const std::string chosen = DlgDirSelect(dialog, kDirectories);
    if (chosen.empty())
        return;
    // A drive such as "D:" replaces the whole path, while a name such as "pics" is joined to the
    // directory now shown.
    const std::string next =
        chosen.size() == 2 && chosen[1] == ':' ? chosen : joinPath(directoryState->directory, chosen);
    // Listing a directory also makes it the current one, so the new state is read back from the
    // system. When the listing fails, as with an empty drive, the former directory stays in the
    // state.
    if (DlgDirList(dialog, next, kDirectories, kDirectoryPath, kDirectoryEntries))
        directoryState->directory = currentDirectory();
}

} // namespace

std::string galleryFileName(const std::string& chosen)
{
    const std::string_view extension = extensionOf(chosen);
    if (equalsIgnoringCase(extension, ".gal"))
        return chosen;
    // "shots" and "shots.bmp" both become "shots.gal", while "shots.GAL" has already been returned
    // as typed.
    return std::string(extension.empty() ? std::string_view(chosen) : withoutExtension(chosen)) + ".gal";
}

std::optional<std::string> askForGallery(const char* title)
{
    FileRequest request = galleryRequest(title, "OpenFile", "GalleryPath");
    request.flags |= OFN_FILEMUSTEXIST;
    if (!choose(request, false))
        return std::nullopt;
    keepDirectory("GalleryPath", request.path);
    return request.path;
}

std::optional<std::string> askForNewGallery()
{
    FileRequest request = galleryRequest("New Gallery File", "NewGallery", "GalleryPath");
    request.defaultExtension = ".gal";
    if (!choose(request, true))
        return std::nullopt;
    // The question is about the name that the gallery will have.
    const std::string path = galleryFileName(request.path);
    // Any answer but Yes ends the whole request: no other name is asked for and the directory is
    // not kept.
    if (pathExists(path) &&
        MessageBox(galleryWindow(),
                   formatText("%s already exists.\nDo you want to replace it?", path.c_str()),
                   "New Gallery File", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return std::nullopt;
    keepDirectory("GalleryPath", path);
    return path;
}

std::optional<std::string> askForPhotoCd()
{
    FileRequest request = galleryRequest("Photo CD", "PhotoCDOptions", "PhotoCDDrive");
    // The name control is hidden in this template, so the name is set here in advance.
    request.fileName = "overview.pcd";
    // The hook is called only with this flag. It looks after the resolution buttons, which the
    // file dialog itself knows nothing of.
    request.flags |= OFN_ENABLEHOOK;
    request.hook = PCDOPENHOOKPROC;
    if (!choose(request, false))
        return std::nullopt;
    keepDirectory("PhotoCDDrive", request.path);
    return request.path;
}

bool askForSortOrder()
{
    return runDialog(sortDialog, galleryWindow(), SORTDLGFN) == 1;
}

std::optional<std::string> askForDirectory(int command)
{
    DirectoryState state{currentDirectory()};
    const ScopedValue<DirectoryState*> current(directoryState, &state);
    // Browsing in the dialog changes the current directory of the process, so it is put back after
    // either answer; the choice survives in `state`.
    const std::string home = currentDirectory();
    // `command` reaches MOVECOPYDLGFN as the lParam of WM_INITDIALOG.
    const int answer = runDialog(directoryDialog, galleryWindow(), MOVECOPYDLGFN, command);
    changeDirectory(home);
    return answer == 1 ? std::optional(state.directory) : std::nullopt;
}

} // namespace qv::gallery

using namespace qv;
using namespace qv::gallery;

// Returns 0 throughout, so the file dialog still handles each message itself; on OK the resolution
// is merely noted on the way.
LRESULT PCDOPENHOOKPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        CheckRadioButton(dialog, kSmall, kLarge, photoCdResolution() != 0 ? kLarge : kSmall);
        return 0;
    }
    if (message == WM_COMMAND && wParam == IDOK)
        photoCdResolution() = IsDlgButtonChecked(dialog, kLarge) ? 1 : 0;
    return 0;
}

LRESULT SORTDLGFN(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return kit::setUpAndCommand(
        dialog, message, wParam, lParam,
        [](HWND window) {
            const HWND keys = GetDlgItem(window, kSortKey);
            // The order matters: the key's value is used as a list position, and position 1 is
            // read back as Size.
            addListItem(keys, "Name");
            addListItem(keys, "Size");
            SendMessage(keys, CB_SETCURSEL, WPARAM(sortChoice().key));
            CheckDlgButton(window, kAscending, sortChoice().order == SortOrder::Ascending);
            CheckDlgButton(window, kDescending, sortChoice().order == SortOrder::Descending);
        },
        [](HWND window, int id, int code) {
            // Other positions than 1, including the -1 that CB_GETCURSEL gives without a
            // selection, count as Name.
            if (id == kSortKey && code == CBN_SELCHANGE)
                sortChoice().key =
                    SendDlgItemMessage(window, kSortKey, CB_GETCURSEL) == 1 ? SortKey::Size : SortKey::Name;
            else if (id == kAscending || id == kDescending)
                sortChoice().order = id == kAscending ? SortOrder::Ascending : SortOrder::Descending;
            else if (id == IDOK || id == IDCANCEL)
                EndDialog(window, id == IDOK ? 1 : 0);
        });
}

LRESULT MOVECOPYDLGFN(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The template's own texts are those for Move; they are replaced according to the command
        // passed in.
        const bool copying = lParam == kCopy;
        SetWindowText(dialog, copying ? "Copy Tagged Images" : "Move Tagged Images");
        SetDlgItemText(dialog, IDOK, copying ? "Copy" : "Move");
        DlgDirList(dialog, directoryState->directory, kDirectories, kDirectoryPath, kDirectoryEntries);
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    // The control's id is the whole of wParam and the notification is the high word of lParam. A
    // double click only enters the directory; the dialog ends with OK or Cancel.
    if (wParam == kDirectories && HIWORD(lParam) == LBN_DBLCLK)
        enterDirectory(dialog);
    else if (wParam == IDOK || wParam == IDCANCEL)
        EndDialog(dialog, wParam == IDOK ? 1 : 0);
    return 1;
}
