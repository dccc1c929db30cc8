#include "platform/dialogs/file_dialog.h"

#include "platform/dialogs/internal/manager.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::ui;

namespace {

const Dialog browser{
    "FILE", "",
    Column{Row{Label{"Folder:"}, Edit{kFileDirectoryId, Style{ES_READONLY}, NoTabStop, Stretch},
               Button{kFileUpId, "&Up"}},
           List{kFileListId, Chars{64, 14}},
           Grid{2, Label{"File &name:"}, Edit{kFileNameId, Stretch}, Label{"File &type:"},
                Combo{kFileTypeId, Stretch}},
           Buttons{Button{IDOK, "", Default}, Button{IDCANCEL, "Cancel"}}}};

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

class FileBrowser {
public:
    FileBrowser(FileRequest& request, bool saving) : request_(request), saving_(saving), types_(request.types)
    {
        if (types_.empty())
            types_.push_back({"All files (*.*)", "*"});
        type_ = std::clamp<int>(request.typeIndex, 0, static_cast<int>(types_.size()) - 1);
        patterns_ = types_[type_].patterns;
    }

    void start(HWND dialog)
    {
        dialog_ = dialog;
        SetWindowText(dialog, !request_.title.empty() ? request_.title : saving_ ? "Save As" : "Open");
        SetDlgItemText(dialog, IDOK, saving_ ? "Save" : "Open");
        for (const FileType& type : types_)
            addListItem(item(kFileTypeId), type.description);
        SendMessage(item(kFileTypeId), CB_SETCURSEL, type_);
        const bool exists = !request_.directory.empty() && isDirectory(request_.directory);
        enter(exists ? request_.directory : currentDirectory());
        SetWindowText(item(kFileNameId), request_.fileName);
        dialogs::focusControl(item(kFileNameId));
    }

    void command(int id, int code)
    {
        if (id == IDCANCEL)
            EndDialog(dialog_, IDCANCEL);
        else if (id == IDOK || (id == kFileListId && code == LBN_DBLCLK))
            accept();
        else if (id == kFileUpId)
            enter(joinPath(directory_, ".."));
        else if (id == kFileListId && code == LBN_SELCHANGE)
            takeNameFromList();
        else if (id == kFileNameId && code == EN_CHANGE && folderIsSelected())
            SendMessage(item(kFileListId), LB_SETCURSEL, LOWORD(LB_ERR));
        else if (id == kFileTypeId && code == CBN_SELCHANGE)
            changeType();
    }

private:
    HWND item(int id) const { return GetDlgItem(dialog_, id); }

    bool folderIsSelected() const { return selectedListItem(item(kFileListId)).ends_with('/'); }

    void enter(const std::string& directory)
    {
        directory_ = fullPath(joinPath(directory, "."));
        SetWindowText(item(kFileDirectoryId), directory_);
        SendMessage(item(kFileDirectoryId), EM_SETSEL, 0, MAKELONG(-1, -1));

        std::vector<DirectoryEntry> entries = listDirectory(directory_);
        std::stable_partition(entries.begin(), entries.end(), std::mem_fn(&DirectoryEntry::isDirectory));
        SendMessage(item(kFileListId), LB_RESETCONTENT);
        for (const auto& [name, isFolder] : entries) {
            if (!name.starts_with('.') && (isFolder || fitsAny(name, patterns_)))
                addListItem(item(kFileListId), isFolder ? name + "/" : name);
        }
    }

    void takeNameFromList() const
    {
        if (!folderIsSelected())
            SetWindowText(item(kFileNameId), selectedListItem(item(kFileListId)));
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

    void accept()
    {
        if (folderIsSelected())
            return enter(joinPath(directory_, selectedListItem(item(kFileListId))));
        const std::string name = GetWindowText(item(kFileNameId));
        if (trimmed(name).empty())
            return;

        const std::string path = fullPath(joinPath(directory_, name));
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
        return fullPath(path + std::string(usualExtension(types_[type_].patterns)));
    }

    void acceptFile(const std::string& path)
    {
        const std::string name(fileNameOf(path));
        if (isDirectory(path))
            return enter(path);
        if (!saving_ && !pathExists(path))
            return complain(name + " was not found.");
        if (saving_ && pathExists(path) &&
            MessageBox(dialog_, name + " already exists.\nDo you want to replace it?", GetWindowText(dialog_),
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return;
        request_.path = path;
        request_.directory = fullPath(directoryOf(path));
        request_.fileName = name;
        request_.typeIndex = type_;
        EndDialog(dialog_, IDOK);
    }

    void complain(const std::string& text) const
    {
        MessageBox(dialog_, text, GetWindowText(dialog_), MB_ICONEXCLAMATION);
        dialogs::focusControl(item(kFileNameId));
    }

    FileRequest& request_;
    bool saving_;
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
    } else if (message == WM_COMMAND) {
        pointerFrom<FileBrowser>(GetWindowLong(dialog, DWL_USER))->command(wParam, HIWORD(lParam));
    }
    return false;
}

bool ask(FileRequest& request, bool saving)
try {
    FileBrowser state(request, saving);
    return runDialog(browser, request.owner, browserProcedure, toParam(&state)) == IDOK;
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
