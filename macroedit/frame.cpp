/*
 * Runs the editor's main window from start to quit. Start-up registers the window classes, creates
 * the frame, whose WM_CREATE makes the client window for the documents, then opens the files named
 * on the command line and handles messages until the quit message. Menu commands pass from
 * handleFrame through runCommand to the active document or its edit; what is not recognised goes
 * to DefFrameProc. The frame and the documents share one Editor record: documents note there which
 * of them is active, and the menu states and the caret display read it.
 */
#include "common/status.h"
#include "macroedit/editor.h"
#include "macroedit/printing.h"
#include "macroedit/resources.h"
#include "macroedit/scrivlet.h"
#include "macroedit/search.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/path.h"
#include "platform/kernel/program.h"
#include "platform/kernel/text.h"
#include "platform/user/console.h"
#include "platform/user/mdi.h"

namespace qv::macroedit {
namespace {

// A position counted from 0, so the menu's fourth popup; it must follow any change in the menu's
// order.
constexpr int kWindowMenu = 3;

void enable(HMENU menu, int command, bool enabled)
{
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Also false while another window keeps the clipboard open. It must be closed again here, or other
// programs could not use it.
bool clipboardHoldsText()
{
    if (!OpenClipboard(editor().frame))
        return false;
    const bool holds = IsClipboardFormatAvailable(CF_TEXT);
    CloseClipboard();
    return holds;
}

// Called as the menu is about to open, so the states are worked out afresh instead of being kept
// up to date.
void setMenuStates(HMENU menu)
{
    const HWND edit = editor().activeEdit;
    const bool active = static_cast<bool>(editor().activeDocument);
    const LRESULT selection = active ? SendMessage(edit, EM_GETSEL) : 0;
    // The selection's start is in the low word and its end in the high word. From 5 to 9 they
    // differ; a bare caret at 5 gives 5 twice. Without a document both are 0, which grays Cut,
    // Copy and Delete.
    const bool selected = LOWORD(selection) != HIWORD(selection);
    enable(menu, kUndo, active && SendMessage(edit, EM_CANUNDO) != 0);
    for (const int command : {kCut, kCopy, kDelete})
        enable(menu, command, selected);
    enable(menu, kPaste, active && clipboardHoldsText());
    for (const int command : {kFindNext, kFindPrevious})
        enable(menu, command, active && hasSearchText());
    for (const int command : {kSave, kSaveAs, kPrint, kFind, kGotoLine, kTile, kCascade, kCloseAll})
        enable(menu, command, active);
}

void openChosenFile()
{
    FileRequest request{.owner = editor().frame,
                        .fileName = "*.SCR",
                        .types = {{"Script Files (*.SCR)", "*.SCR"}},
                        .flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR};
    if (!GetOpenFileName(request))
        return;
    // Titles keep the case of the path, which on this system tells files apart.
    const std::string chosen = fullPath(request.path);
    // Full paths are compared, so a file reached by another relative name is still recognised. Its
    // window is brought forward instead of a second one opening on the same file.
    for (const HWND document : documents()) {
        if (fullPath(GetWindowText(document)) == chosen) {
            SendMessage(editor().client, WM_MDIACTIVATE, document.value);
            return;
        }
    }
    openDocument(request.path);
}

void saveActiveAs()
{
    // Choosing a name also ends the untitled state, so the save that follows does not ask again.
    if (chooseSaveName(editor().activeDocument))
        saveDocument(editor().activeDocument);
}

void closeAll()
{
    // Everything is asked before anything is destroyed: a single Cancel leaves all the windows
    // open.
    if (!mayCloseAll())
        return;
    ShowWindow(editor().client, SW_HIDE);
    // Sent to the client directly, because WM_CLOSE would ask again about documents whose changes
    // were just given up.
    for (const HWND document : documents())
        SendMessage(editor().client, WM_MDIDESTROY, document.value);
    ShowWindow(editor().client, SW_SHOW);
}

// Does nothing without an active edit, so the editing commands need no check of their own.
void toActiveEdit(uint16_t message, LPARAM lParam = 0)
{
    if (editor().activeEdit)
        SendMessage(editor().activeEdit, message, 0, lParam);
}

// True means that the command is known, even if there was no document to apply it to. False passes
// it to DefFrameProc, which handles the window list's identifiers from 4100 on.
bool runCommand(HWND frame, WPARAM command)
{
    switch (command) {
    case kNew:
        newDocument();
        return true;
    case kOpen:
        openChosenFile();
        return true;
    case kSave:
        if (editor().activeDocument)
            saveDocument(editor().activeDocument);
        return true;
    case kSaveAs:
        if (editor().activeDocument)
            saveActiveAs();
        return true;
    case kPrint:
        if (editor().activeDocument)
            printDocument(editor().activeDocument);
        return true;
    case kExit:
        // Takes the same way as closing the window, with its questions about changed documents.
        SendMessage(frame, WM_CLOSE);
        return true;
    case kUndo:
        toActiveEdit(EM_UNDO);
        return true;
    case kCut:
        toActiveEdit(WM_CUT);
        return true;
    case kCopy:
        toActiveEdit(WM_COPY);
        return true;
    case kPaste:
        toActiveEdit(WM_PASTE);
        return true;
    case kDelete:
        // Replacing the selection with an empty text deletes it.
        toActiveEdit(EM_REPLACESEL, reinterpret_cast<LPARAM>(""));
        return true;
    case kFind:
        findWithDialog();
        return true;
    case kFindNext:
        findAgain(1);
        return true;
    case kFindPrevious:
        findAgain(-1);
        return true;
    case kGotoLine:
        goToLine();
        return true;
    case kTile:
        SendMessage(editor().client, WM_MDITILE);
        return true;
    case kCascade:
        SendMessage(editor().client, WM_MDICASCADE);
        return true;
    case kCloseAll:
        closeAll();
        return true;
    default:
        return false;
    }
}

void createClient(HWND frame)
{
    // The client adds the open documents to this popup and numbers them from the given identifier.
    CLIENTCREATESTRUCT list{GetSubMenu(GetMenu(frame), kWindowMenu), kFirstDocumentId};
    editor().client =
        CreateWindow("mdiclient", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                     0, 0, frame, kClientId, thisModule(), &list);
}

LRESULT handleFrame(HWND frame, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Stored before CreateWindow has returned to run, since messages handled in the meantime
        // already use it.
        editor().frame = frame;
        createClient(frame);
        // With -1 the creation of the frame fails, and run gives up.
        return editor().client ? 0 : -1;
    case WM_CLOSE:
        if (mayCloseAll())
            DestroyWindow(frame);
        // Answered here in either case; the default handling would destroy the window even after a
        // refusal.
        return 0;
    case WM_QUERYENDSESSION:
        // The answer 0 asks the system not to end the session.
        return mayCloseAll() ? 1 : 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_INITMENU:
        setMenuStates(HMENU{wParam});
        return 0;
    case WM_COMMAND:
        if (runCommand(frame, wParam))
            return 0;
        break;
    default:
        break;
    }
    return DefFrameProc(frame, editor().client, message, wParam, lParam);
}

bool registerClasses()
{
    WNDCLASS known;
    // A class may be registered once, so a repeated start takes the existing ones.
    if (GetClassInfo(thisModule(), kFrameClass, &known))
        return true;
    const WNDCLASS frame{.lpfnWndProc = MPFRAMEWNDPROC,
                         .hInstance = thisModule(),
                         .hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE),
                         .lpszClassName = kFrameClass};
    if (!RegisterClass(&frame))
        return false;
    registerDocumentClass();
    return true;
}

void openFirstDocuments(std::string_view commandLine)
{
    const std::vector<std::string> names = commandLineNames(commandLine);
    // An untitled document appears when no names are given, not when a named file fails to open.
    if (names.empty())
        newDocument();
    for (const std::string& name : names)
        openDocument(fullPath(name));
}

bool anotherProgramShows(HWND own)
{
    return std::ranges::any_of(childrenOf(GetDesktopWindow()),
                               [own](HWND window) { return window != own && IsWindowVisible(window); });
}

/// The go-to dialog's numeric entry control has its class while its module is loaded.
struct NeededModules {
    HINSTANCE numbrel = LoadLibrary("NUMBREL.DLL");
    ~NeededModules()
    {
        if (numbrel)
            FreeLibrary(numbrel);
    }
    NeededModules() = default;
    // A copy would free the library a second time.
    NeededModules(const NeededModules&) = delete;
    NeededModules& operator=(const NeededModules&) = delete;
};

int16_t run(HINSTANCE previous, const char* commandLine, int16_t show)
{
    // Declared first and so released last, after the message loop has ended.
    const NeededModules modules;
    if (!modules.numbrel)
        return 1;
    // An earlier running instance has registered the classes already.
    if (!previous && !registerClasses())
        return 1;
    // Must come before the frame is created: WM_CREATE fills in the handles, which a later reset
    // would lose.
    editor() = Editor{};
    const HWND frame = CreateWindow(kFrameClass, text(kEditorTitle), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, {},
                                    LoadMenu(thisModule(), kMenuId), thisModule());
    const HACCEL keys = LoadAccelerators(thisModule(), kAcceleratorsId);
    if (!frame || !keys) {
        if (frame)
            DestroyWindow(frame);
        return 1;
    }
    // Alone on the screen the editor fills it; beside other programs it is a window among theirs.
    if (!anotherProgramShows(frame))
        setMainWindow(frame);
    ShowWindow(frame, show);
    openFirstDocuments(commandLine ? commandLine : "");

    // The client's keys for its document windows are tried first, then the accelerator table; true
    // means the message is used up. Both windows are checked because messages can still arrive
    // after they are destroyed.
    const MessageFilter editorKeys([frame, keys](MSG& message) {
        return (IsWindow(editor().client) && TranslateMDISysAccel(editor().client, &message)) ||
               (IsWindow(frame) && TranslateAccelerator(frame, keys, &message));
    });
    MSG message;
    // Ends with the quit message that WM_DESTROY posts.
    while (GetMessage(&message))
        processMessage(message);
    if (IsWindow(frame))
        DestroyWindow(frame);
    return 0;
}

} // namespace

// Built on first use; every window procedure works on this one record.
Editor& editor()
{
    static Editor state;
    return state;
}

void showCaretPosition()
{
    const HWND edit = editor().activeEdit;
    if (!edit) {
        SetWindowText(editor().frame, text(kEditorTitle));
        return;
    }
    // The start of the selection is used, not its end.
    const int start = LOWORD(SendMessage(edit, EM_GETSEL));
    const int line = static_cast<int>(SendMessage(edit, EM_LINEFROMCHAR, start));
    // The caret's offset less that of its line's first character. At offset 12, in a second line
    // that starts at 10, the line is 1 and the column 2, shown counting from 1 as [002:003].
    const int column = start - static_cast<int>(SendMessage(edit, EM_LINEINDEX, line));
    SetWindowText(editor().frame, formatText("%s - [%03d:%03d]", text(kEditorTitle), line + 1, column + 1));
}

} // namespace qv::macroedit

int16_t WINMAIN(HINSTANCE /*instance*/, HINSTANCE previous, const char* commandLine, int16_t show)
{
    // The fallback 1 is also what run returns when it cannot start.
    return qv::guarded(int16_t{1}, [&] { return qv::macroedit::run(previous, commandLine, show); });
}

LRESULT MPFRAMEWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(LRESULT{0},
                       [&] { return qv::macroedit::handleFrame(window, message, wParam, lParam); });
}

LRESULT EDITSUBCLASSPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::macroedit;
    // The edit handles the message first, so that the caret has moved by the time its position is
    // read.
    const LRESULT result = CallWindowProc(editor().editProcedure, window, message, wParam, lParam);
    // The title describes the active edit, so events in others are left out.
    if ((message == WM_KEYUP || message == WM_LBUTTONUP) && window == editor().activeEdit)
        showCaretPosition();
    return result;
}
