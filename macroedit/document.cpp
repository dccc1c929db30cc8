/*
 * Runs the document windows of the script editor, each a frame around one edit control. A window's
 * extra words hold its edit, whether the text has changed and whether it still lacks a name; its
 * title doubles as the file path. Messages enter through the exported window procedure and reach
 * handleDocument, which also does the saving, so that saveDocument is just a message to the
 * window. Opening creates the window first, then fills its edit and clears the changed mark last.
 * Closing asks about changed text through mayClose, and the active document is recorded in the
 * shared editor state.
 */
#include "common/status.h"
#include "macroedit/editor.h"
#include "macroedit/resources.h"
#include "macroedit/scrivlet.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/user/mdi.h"

#include <algorithm>

namespace qv::macroedit {
namespace {

/// The document window's words.
enum Word : int { kEditWord = 0, kChangedWord = 2, kUnusedWord = 4, kUntitledWord = 6 };
// Four words of two bytes each: the last starts at 6 and ends at 8. A further word needs this
// raised, as the class reserves exactly this much.
inline constexpr int16_t kDocumentBytes = 8;

/// An edit holds at most this much; a longer script would be cut and then saved short.
constexpr size_t kLargestText = 65535;

/// How the file broke its lines, so that saving writes them back as they were read.
struct LineBreaks {
    // Attached to a window just when its file used LF alone, so a window without this state counts
    // as CR LF.
    bool lineFeedsOnly = false;
};

// The searched text must not be empty, or the search would find it at the same place forever. For
// "a", LF, "b" the first round appends "a" and the replacement, the second finds nothing and
// appends "b".
std::string replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    for (size_t start = 0;;) {
        const size_t found = text.find(from, start);
        // When nothing more is found the count is huge, and substr cuts it to the rest of the
        // text.
        result.append(text.substr(start, found - start));
        if (found == std::string_view::npos)
            return result;
        result.append(to);
        start = found + from.size();
    }
}

/// The edit's text breaks lines with CR LF; a file that breaks them with LF alone keeps doing so.
std::string editableText(HWND document, std::string text)
{
    // One CR LF is enough to leave the text alone, so a file with mixed breaks goes through
    // unchanged. So does a text of a single line; breaks typed into it later are saved as CR LF.
    if (text.find("\r\n") != std::string::npos || text.find('\n') == std::string::npos)
        return text;
    attachState<LineBreaks>(document)->lineFeedsOnly = true;
    return replaced(text, "\n", "\r\n");
}

std::string fileText(HWND document)
{
    std::string text = GetWindowText(editOf(document));
    const auto breaks = stateOf<LineBreaks>(document);
    // Undoes what editableText did on opening.
    return breaks && breaks->lineFeedsOnly ? replaced(text, "\r\n", "\n") : text;
}

HWND createDocument(std::string_view title)
{
    // A string_view need not end in a zero, which the title pointer requires.
    const std::string name(title);
    MDICREATESTRUCT create{.szClass = kDocumentClass,
                           .szTitle = name.c_str(),
                           .hOwner = thisModule(),
                           .x = CW_USEDEFAULT,
                           .y = CW_USEDEFAULT,
                           .cx = CW_USEDEFAULT,
                           .cy = CW_USEDEFAULT,
                           .style = editor().nextDocumentStyle,
                           .lParam = 0};
    // WM_CREATE is handled within this call, so the edit and the words are in place when it
    // returns.
    const HWND document{static_cast<uint16_t>(
        SendMessage(editor().client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)))};
    // The first window that gets made takes the maximized style; a failed attempt leaves it for
    // the next.
    if (document)
        editor().nextDocumentStyle = 0;
    return document;
}

// Goes past WM_CLOSE, so nobody is asked about changes.
void destroyDocument(HWND document)
{
    SendMessage(editor().client, WM_MDIDESTROY, document.value);
}

// A short text is still shown, with a message; after a failure the window is dropped.
enum class Reading { Whole, Short, Failed };

/// Reads the whole file, or as much of it as can be read.
Reading readScript(const std::string& path, std::string& text)
{
    const HFILE file = openFile(path, FileMode::Read);
    if (!file)
        return Reading::Failed;
    const AtScopeEnd close([file] { closeFile(file); });
    const int64_t length = seekFile(file, 0, SeekOrigin::End);
    // The position is now at the end and must go back to the start before reading. A file of 65535
    // bytes is accepted, one of 65536 refused.
    if (length < 0 || static_cast<uint64_t>(length) > kLargestText || seekFile(file, 0) != 0)
        return Reading::Failed;
    text.resize(static_cast<size_t>(length));
    // The second resize drops the bytes that did not arrive, so that the text holds nothing but
    // file contents.
    text.resize(readFile(file, text.data(), text.size()));
    return text.size() == static_cast<size_t>(length) ? Reading::Whole : Reading::Short;
}

/// Scripts without an extension are written with the usual one; the window keeps the name as typed.
std::string filePathFor(const std::string& title)
{
    // Looks at the last part of the path alone: a dot in a directory's name does not count as an
    // extension.
    const std::string_view name = fileNameOf(title);
    return name.find('.') == std::string_view::npos ? title + text(kScriptExtension) : title;
}

/// Writes the text so that the old file stays whole until the new one is.
bool writeScript(const std::string& title, std::string_view contents)
{
    const std::string path = filePathFor(title);
    FileReplacement replacement(path);
    const HFILE file = openFile(replacement.path(), FileMode::Create);
    if (!file) {
        showMessage(editor().frame, kCannotCreate, path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool written = writeFile(file, contents.data(), contents.size()) == contents.size();
    // The file is closed first, whether or not the writing worked. The new file takes the old
    // one's place after both have succeeded; the order of the three terms matters.
    if (!(closeFile(file) && written && replacement.commit())) {
        showMessage(editor().frame, kCannotWrite, path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool save(HWND document)
{
    // The name is chosen before the title is read below, because choosing changes the title. A
    // cancelled choice leaves the document marked as changed.
    if (GetWindowWord(document, kUntitledWord) && !chooseSaveName(document))
        return false;
    if (!writeScript(GetWindowText(document), fileText(document)))
        return false;
    SetWindowWord(document, kChangedWord, 0);
    return true;
}

void createEdit(HWND document)
{
    // Made without a size; WM_SIZE fits it to the window.
    const HWND edit = CreateWindow("edit", "",
                                   WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_VSCROLL | WS_HSCROLL |
                                       ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                   0, 0, 0, 0, document, kEditId, thisModule());
    if (!edit)
        return;
    const WNDPROC own = subclassWindow(edit, EDITSUBCLASSPROC);
    // One slot serves the edits of all documents, since they share a window class and thus its
    // procedure.
    editor().editProcedure = own;
    SetWindowWord(document, kEditWord, edit.value);
    SetWindowWord(document, kChangedWord, 0);
    SetWindowWord(document, kUnusedWord, 0);
    // New windows start untitled; openDocument takes this back for a file.
    SetWindowWord(document, kUntitledWord, 1);
    SetFocus(edit);
}

void activate(HWND document, bool active)
{
    if (active) {
        editor().activeDocument = document;
        editor().activeEdit = editOf(document);
    } else if (editor().activeDocument == document) {
        // Cleared for the recorded document alone. If B is activated before A hears that it lost
        // its place, A's message must not wipe out B.
        editor().activeDocument = {};
        editor().activeEdit = {};
    }
    showCaretPosition();
}

void editNotified(HWND document, int code)
{
    if (code == EN_CHANGE)
        SetWindowWord(document, kChangedWord, 1);
    else if (code == EN_ERRSPACE)
        MessageBeep();
    else if (document == editor().activeDocument)
        showCaretPosition();
}

LRESULT handleDocument(HWND document, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createEdit(document);
        break;
    // Goes on to DefMDIChildProc as well, which needs the size message for maximized windows.
    case WM_SIZE:
        MoveWindow(editOf(document), 0, 0, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETFOCUS:
        SetFocus(editOf(document));
        return 0;
    case WM_COMMAND:
        // The identifier comes in wParam and the notification code in the high word of lParam.
        if (wParam == kEditId) {
            editNotified(document, HIWORD(lParam));
            return 0;
        }
        // The answer is what saveDocument gets back from its SendMessage.
        if (wParam == kSave)
            return save(document) ? 1 : 0;
        break;
    case WM_MDIACTIVATE:
        activate(document, wParam != 0);
        break;
    case WM_CLOSE:
        // Returning here keeps the message from the default procedure, which would destroy the
        // window.
        if (!mayClose(document))
            return 0;
        break;
    default:
        break;
    }
    return DefMDIChildProc(document, message, wParam, lParam);
}

} // namespace

void registerDocumentClass()
{
    const WNDCLASS description{.lpfnWndProc = MPMDICHILDWNDPROC,
                               .cbWndExtra = kDocumentBytes,
                               .hInstance = thisModule(),
                               .lpszClassName = kDocumentClass};
    RegisterClass(&description);
}

std::vector<HWND> documents()
{
    std::vector<HWND> found = childrenOf(editor().client);
    // The client also has children that are not documents, such as the titles of minimized
    // windows, which have an owner. The list is a copy, so callers may destroy windows while
    // walking it.
    std::erase_if(found, [](HWND window) {
        return GetWindow(window, GW_OWNER) || GetClassName(window) != kDocumentClass;
    });
    return found;
}

HWND editOf(HWND document)
{
    return HWND{GetWindowWord(document, kEditWord)};
}

HWND newDocument()
{
    return createDocument(text(kUntitled));
}

HWND openDocument(const std::string& path)
{
    const HWND document = createDocument(path);
    if (!document)
        return {};
    SetWindowWord(document, kUntitledWord, 0);
    std::string contents;
    const Reading reading = readScript(path, contents);
    // The new window is still unchanged and empty, so it can go without a question.
    if (reading == Reading::Failed) {
        showMessage(editor().frame, kCannotOpen, path, MB_OK | MB_ICONEXCLAMATION);
        destroyDocument(document);
        return {};
    }
    if (reading == Reading::Short)
        showMessage(editor().frame, kCannotRead, path, MB_OK | MB_ICONEXCLAMATION);
    const HWND edit = editOf(document);
    SetWindowText(edit, editableText(document, std::move(contents)));
    // Otherwise Undo could take the person back to the empty edit.
    SendMessage(edit, EM_EMPTYUNDOBUFFER);
    // Filling the edit is not a change by the person, whatever notifications it raised.
    SetWindowWord(document, kChangedWord, 0);
    showCaretPosition();
    return document;
}

bool chooseSaveName(HWND document)
{
    const bool untitled = GetWindowWord(document, kUntitledWord) != 0;
    FileRequest request{.owner = editor().frame,
                        .fileName = untitled ? "*.SCR" : GetWindowText(document),
                        .types = {{"Script Files (*.SCR)", "*.SCR"}},
                        .flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR};
    if (!GetSaveFileName(request))
        return false;
    SetWindowWord(document, kUntitledWord, 0);
    // From here on the title is the path that writeScript gets.
    SetWindowText(document, request.path);
    return true;
}

bool saveDocument(HWND document)
{
    return SendMessage(document, WM_COMMAND, kSave) != 0;
}

bool mayClose(HWND document)
{
    if (!GetWindowWord(document, kChangedWord))
        return true;
    switch (showMessage(editor().frame, kChangedQuery, GetWindowText(document),
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // A save that fails, or whose name dialog is cancelled, keeps the document open as well.
    case IDYES:
        return saveDocument(document);
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool mayCloseAll()
{
    // Stops at the first refusal, so later documents are not asked about. Answering No leaves the
    // changed mark in place, and the next attempt asks again.
    return std::ranges::all_of(documents(), mayClose);
}

} // namespace qv::macroedit

LRESULT MPMDICHILDWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(LRESULT{0},
                       [&] { return qv::macroedit::handleDocument(window, message, wParam, lParam); });
}
