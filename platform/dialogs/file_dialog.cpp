#include "platform/dialogs/file_dialog.h"

#include "platform/dialogs/internal/manager.h"
#include "platform/kernel/drive.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::ui;

namespace {

Column browserContent(uint32_t listStyle)
{
    return Column{Row{Label{"Folder:"}, Edit{kFileDirectoryId, Style{ES_READONLY}, NoTabStop, Stretch},
                      Button{kFileUpId, "&Up"}},
                  List{kFileListId, Chars{64, 14}, Style{listStyle}},
                  Grid{2, Label{"File &name:"}, Edit{kFileNameId, Stretch}, Label{"File &type:"},
                       Combo{kFileTypeId, Stretch}, Label{"&Drive:"}, Combo{kFileDriveId, Stretch}},
                  Column{Spacer{0}, Row{Check{kFileReadOnlyId, "Open as &read-only"}, Spacer{},
                                        Button{IDOK, "", Default}, Button{IDCANCEL, "Cancel"}}}};
}

const Dialog browser{"FILE", "", browserContent(0)};
const Dialog severalBrowser{"FILES", "", browserContent(LBS_EXTENDEDSEL)};

bool hasWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

bool fitsAny(std::string_view name, std::string_view patterns)
{
    const size_t end = patterns.find(';');
    return matchesPattern(name, trimmed(patterns.substr(0, end))) ||
           (end != std::string_view::npos && fitsAny(name, patterns.substr(end + 1)));
}

/// That of the first pattern; empty when it has a wildcard.
std::string_view usualExtension(std::string_view patterns)
{
    const std::string_view extension = extensionOf(trimmed(patterns.substr(0, patterns.find(';'))));
    return hasWildcard(extension) ? "" : extension;
}

/// Names separated by blanks, each of which may be in double quotes.
std::vector<std::string> splitNames(std::string_view text)
{
    std::vector<std::string> names;
    while (!(text = trimmed(text)).empty()) {
        const bool quoted = text.front() == '"';
        const size_t end = quoted ? text.find('"', 1) : text.find(' ');
        names.emplace_back(text.substr(quoted, end == std::string_view::npos ? text.npos : end - quoted));
        text.remove_prefix(std::min(end == std::string_view::npos ? text.size() : end + 1, text.size()));
    }
    return names;
}

std::string joinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        const bool quote = name.find(' ') != std::string::npos;
        text.append(text.empty() ? "" : " ").append(quote ? "\"" + name + "\"" : name);
    }
    return text;
}

class FileBrowser {
public:
    FileBrowser(FileRequest& request, bool saving)
        : request_(request), saving_(saving), flags_(request.flags), types_(request.types)
    {
        if (types_.empty())
            types_.push_back({"All files (*.*)", "*"});
        type_ = std::clamp<int>(request.typeIndex, 0, static_cast<int>(types_.size()) - 1);
        patterns_ = types_[type_].patterns;
    }

    const Dialog* declaration() const
    {
        if (flags_ & OFN_ENABLETEMPLATE)
            return findResource<Dialog>(request_.templateModule, request_.templateName);
        return flags_ & OFN_ALLOWMULTISELECT ? &severalBrowser : &browser;
    }

    void start(HWND dialog)
    {
        dialog_ = dialog;
        if (!request_.title.empty())
            SetWindowText(dialog, request_.title);
        else if (!(flags_ & OFN_ENABLETEMPLATE))
            SetWindowText(dialog, saving_ ? "Save As" : "Open");
        if (!(flags_ & OFN_ENABLETEMPLATE))
            SetDlgItemText(dialog, IDOK, saving_ ? "Save" : "Open");
        for (const FileType& type : types_)
            addListItem(item(kFileTypeId), type.description);
        SendMessage(item(kFileTypeId), CB_SETCURSEL, type_);
        for (const char letter : driveLetters())
            addListItem(item(kFileDriveId), std::string(1, letter) + ":", letter);
        showItem(dialog, kFileReadOnlyId, !(flags_ & OFN_HIDEREADONLY));
        CheckDlgButton(dialog, kFileReadOnlyId, flags_ & OFN_READONLY);
        const bool exists = !request_.directory.empty() && isDirectory(request_.directory);
        enter(exists ? request_.directory : currentDirectory());
        SetWindowText(item(kFileNameId), request_.fileName);
        dialogs::focusControl(item(kFileNameId));
        if (flags_ & OFN_ENABLEHOOK && request_.hook)
            request_.hook(dialog, WM_INITDIALOG, 0, toParam(&request_));
    }

    /// Whether the hook has dealt with the message.
    bool hooked(uint16_t message, WPARAM wParam, LPARAM lParam) const
    {
        return flags_ & OFN_ENABLEHOOK && request_.hook && request_.hook(dialog_, message, wParam, lParam);
    }

    void command(int id, int code)
    {
        if (id == IDCANCEL)
            EndDialog(dialog_, IDCANCEL);
        else if (id == kFileListId && code == LBN_DBLCLK && folderIsSelected())
            enterChosenFolder(kFileListId);
        else if (id == IDOK || (id == kFileListId && code == LBN_DBLCLK))
            accept();
        else if (id == kFileFoldersId && code == LBN_DBLCLK)
            enterChosenFolder(kFileFoldersId);
        else if (id == kFileUpId)
            enter(joinPath(directory_, ".."));
        else if (id == kFileListId && code == LBN_SELCHANGE)
            takeNameFromList();
        else if (id == kFileNameId && code == EN_CHANGE && folderIsSelected())
            SendMessage(item(kFileListId), LB_SETCURSEL, LOWORD(LB_ERR));
        else if (id == kFileTypeId && code == CBN_SELCHANGE)
            changeType();
        else if (id == kFileDriveId && code == CBN_SELCHANGE)
            changeDrive();
    }

private:
    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    bool several() const { return flags_ & OFN_ALLOWMULTISELECT; }
    /// The list that holds the folders.
    int folderList() const { return item(kFileFoldersId) ? kFileFoldersId : kFileListId; }

    bool folderIsSelected() const { return selectedListItem(item(kFileListId)).ends_with('/'); }

    std::string nameText() const
    {
        return item(kFileNameId) ? GetWindowText(item(kFileNameId)) : request_.fileName;
    }

    void enter(const std::string& directory)
    {
        directory_ = fullPath(joinPath(directory, "."));
        SetWindowText(item(kFileDirectoryId), directory_);
        SendMessage(item(kFileDirectoryId), EM_SETSEL, 0, MAKELONG(-1, -1));
        SendMessage(item(kFileDriveId), CB_SELECTSTRING, LOWORD(-1),
                    toParam(std::string(1, driveOf(directory_)).append(":").c_str()));

        std::vector<DirectoryEntry> entries = listDirectory(directory_);
        std::stable_partition(entries.begin(), entries.end(), std::mem_fn(&DirectoryEntry::isDirectory));
        SendMessage(item(kFileListId), LB_RESETCONTENT);
        SendMessage(item(kFileFoldersId), LB_RESETCONTENT);
        if (item(kFileFoldersId) && directory_ != driveRoot(driveOf(directory_)))
            addListItem(item(kFileFoldersId), "../");
        for (const auto& [name, isFolder] : entries) {
            if (!name.starts_with('.') && (isFolder || fitsAny(name, patterns_)))
                addListItem(item(isFolder ? folderList() : kFileListId), isFolder ? name + "/" : name);
        }
    }

    void enterChosenFolder(int list)
    {
        if (const std::string folder = selectedListItem(item(list)); !folder.empty())
            enter(joinPath(directory_, folder));
    }

    void takeNameFromList() const
    {
        if (several()) {
            std::vector<std::string> names;
            const std::vector<std::string> items = listItems(item(kFileListId));
            for (size_t index = 0; index < items.size(); ++index) {
                if (!items[index].ends_with('/') && SendMessage(item(kFileListId), LB_GETSEL, index) > 0)
                    names.push_back(items[index]);
            }
            SetWindowText(item(kFileNameId), joinNames(names));
        } else if (!folderIsSelected()) {
            SetWindowText(item(kFileNameId), selectedListItem(item(kFileListId)));
        }
    }

    void changeType()
    {
        type_ = static_cast<int>(SendMessage(item(kFileTypeId), CB_GETCURSEL));
        patterns_ = types_[type_].patterns;
        const std::string name = GetWindowText(item(kFileNameId));
        const std::string_view extension = usualExtension(patterns_);
        if (saving_ && !extensionOf(name).empty() && !extension.empty() && !fitsAny(name, patterns_))
            SetWindowText(item(kFileNameId), std::string(withoutExtension(name)).append(extension));
        enter(directory_);
    }

    void changeDrive()
    {
        const auto letter = static_cast<char>(SendMessage(
            item(kFileDriveId), CB_GETITEMDATA, LOWORD(SendMessage(item(kFileDriveId), CB_GETCURSEL))));
        const std::string directory = driveCurrentDirectory(letter);
        if (directory.empty() || !isDirectory(directory))
            MessageBeep();
        else
            enter(directory);
    }

    void accept()
    {
        if (!several() && folderIsSelected())
            return enterChosenFolder(kFileListId);
        const std::vector<std::string> names = several() ? splitNames(nameText()) : std::vector{nameText()};
        if (names.empty() || trimmed(names.front()).empty())
            return;
        if (names.size() > 1)
            return acceptSeveral(names);

        const std::string path = fullPath(joinPath(directory_, names.front()));
        if (isDirectory(path)) {
            enter(path);
            SetWindowText(item(kFileNameId), "");
        } else if (!isDirectory(directoryOf(path))) {
            complain(formatText("The folder %s does not exist.", std::string(directoryOf(path)).c_str()));
        } else if (hasWildcard(fileNameOf(path)) && !pathExists(path)) {
            patterns_ = fileNameOf(path);
            enter(std::string(directoryOf(path)));
            SetWindowText(item(kFileNameId), patterns_);
            dialogs::focusControl(item(kFileNameId));
        } else {
            acceptFile(withExtension(path));
        }
    }

    std::string withExtension(const std::string& path) const
    {
        if (!extensionOf(path).empty() || (!saving_ && pathExists(path)))
            return path;
        const std::string_view usual = !request_.defaultExtension.empty()
                                           ? std::string_view(request_.defaultExtension)
                                           : usualExtension(types_[type_].patterns);
        if (usual.empty())
            return path;
        return fullPath(path + (usual.starts_with('.') ? "" : ".") + std::string(usual));
    }

    /// Whether a file that does not exist may be taken, asking where the flags say so.
    bool mayTakeMissing(const std::string& name) const
    {
        if (flags_ & OFN_CREATEPROMPT)
            return ask(name + "\nThis file does not exist.\nDo you want to create it?");
        if (!saving_ && (flags_ & OFN_FILEMUSTEXIST)) {
            complain(name + " was not found.");
            return false;
        }
        return true;
    }

    void acceptFile(const std::string& path)
    {
        const std::string name(fileNameOf(path));
        if (isDirectory(path))
            return enter(path);
        if (!pathExists(path) && !mayTakeMissing(name))
            return;
        if (saving_ && pathExists(path) && (flags_ & OFN_OVERWRITEPROMPT) &&
            !ask(name + " already exists.\nDo you want to replace it?"))
            return;
        finish(std::string(directoryOf(path)), {name});
    }

    void acceptSeveral(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const std::string path = joinPath(directory_, name);
            if (fileNameOf(name) != name || isDirectory(path))
                return complain(name + " is not a file in this folder.");
            if (!pathExists(path) && !mayTakeMissing(name))
                return;
        }
        finish(directory_, names);
    }

    void finish(const std::string& directory, const std::vector<std::string>& names)
    {
        request_.directory = fullPath(directory);
        request_.fileNames = names;
        request_.fileName = names.front();
        request_.path = fullPath(joinPath(request_.directory, names.front()));
        request_.typeIndex = type_;
        const bool readOnly = IsDlgButtonChecked(dialog_, kFileReadOnlyId);
        request_.flags = (request_.flags & ~OFN_READONLY) | (readOnly ? OFN_READONLY : 0);
        if (!(flags_ & OFN_NOCHANGEDIR))
            changeDirectory(request_.directory);
        EndDialog(dialog_, IDOK);
    }

    bool ask(const std::string& question) const
    {
        return MessageBox(dialog_, question, GetWindowText(dialog_),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
    }

    void complain(const std::string& text) const
    {
        MessageBox(dialog_, text, GetWindowText(dialog_), MB_ICONEXCLAMATION);
        dialogs::focusControl(item(kFileNameId));
    }

    FileRequest& request_;
    bool saving_;
    uint32_t flags_;
    std::vector<FileType> types_;
    int type_;
    std::string patterns_;
    std::string directory_;
    HWND dialog_;
};

LRESULT browserProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLong(dialog, DWL_USER, lParam);
        pointerFrom<FileBrowser>(lParam)->start(dialog);
        return false;
    }
    auto* browser = pointerFrom<FileBrowser>(GetWindowLong(dialog, DWL_USER));
    if (!browser)
        return false;
    if (browser->hooked(message, wParam, lParam))
        return true;
    if (message == WM_COMMAND)
        browser->command(wParam, HIWORD(lParam));
    return false;
}

bool ask(FileRequest& request, bool saving)
try {
    FileBrowser state(request, saving);
    const Dialog* declaration = state.declaration();
    return declaration && runDialog(*declaration, request.owner, browserProcedure, toParam(&state)) == IDOK;
} catch (const std::bad_alloc&) {
    return false;
}

} // namespace

bool GetOpenFileName(FileRequest& request)
{
    return ask(request, false);
}

bool GetSaveFileName(FileRequest& request)
{
    return ask(request, true);
}
