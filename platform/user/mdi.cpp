/*
 * Runs an MDI workspace: the procedure of the client window, and the default handling for the
 * frame around it and the documents in it. The client gets a `Workspace` on WM_CREATE, and the
 * other functions fetch it from the client's handle, backing out when there is none. Clicks, menu
 * picks, keys and closed documents all lead to `activateDocument`, which sets the order, the
 * window menu and the focus. Changes of size and place lead to `fitScrollBars`, and the `fitting`
 * flag keeps the moves made here from setting it off again.
 */
#include "platform/user/mdi.h"

#include "platform/kernel/scope.h"
#include "platform/kernel/text.h"
#include "platform/user/internal/frame.h"
#include "platform/user/scroll_bar.h"

#include <cmath>

using namespace qv;
using namespace qv::user;

namespace {

struct Workspace {
    // Stays zero when the client is created without parameters; no documents are listed then.
    CLIENTCREATESTRUCT menu{};
    int menuItems = 0;           ///< that we have added, the separator included
    std::vector<HWND> documents; ///< oldest first
    // Null when no document is active. Only `activateDocument` changes it.
    HWND active;
    bool fitting = false; ///< the scroll bars, or the documents to them
};

// The first nine get their digit as mnemonic, and an ampersand in a title is doubled to be shown
// as one: 3 and "R&D" give "&3 R&&D", 10 and "Notes" give "10 Notes".
std::string menuText(int number, std::string_view title)
{
    constexpr int kLastMnemonic = 9;
    std::string text = formatText(number <= kLastMnemonic ? "&%d " : "%d ", number);
    for (const char c : title)
        text.append(c == '&' ? 2 : 1, c);
    return text;
}

void listDocuments(Workspace& workspace)
{
    const HMENU menu = workspace.menu.hWindowMenu;
    if (!menu)
        return;
    // Deletes from the end of the menu, which relies on nobody else appending items after ours.
    for (; workspace.menuItems > 0; --workspace.menuItems)
        DeleteMenu(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION);
    // Only an item that was really added is counted, so the next removal does not eat into the
    // menu's other items.
    if (!workspace.documents.empty())
        workspace.menuItems += AppendMenu(menu, MF_SEPARATOR);

    // The list is also renewed while a document is being destroyed. Without memory it is cut
    // short, but the count still fits what was added.
    unlessOutOfMemory([&] {
        for (int index = 0; index < std::min<int>(std::ssize(workspace.documents), kMostListedDocuments);
             ++index) {
            const Window* document = findWindow(workspace.documents[index]);
            workspace.menuItems += AppendMenu(
                menu, workspace.documents[index] == workspace.active ? MF_CHECKED : 0,
                workspace.menu.idFirstChild + index, menuText(index + 1, document ? document->text : ""));
        }
    });
}

void tellDocument(HWND handle, bool activated, LPARAM pair)
{
    if (Window* document = findWindow(handle)) {
        // Both fields are set before the message, since its handler may destroy the document and
        // leave the pointer dangling.
        document->looksActive = activated;
        document->frameInvalid = true;
        SendMessage(handle, WM_MDIACTIVATE, activated, pair);
    }
}

/// While the user works in another top-level window, only notes where the focus is to come back to.
void focusDocument(HWND client, HWND handle)
{
    const Window* document = findWindow(handle);
    // A control inside the document that has the focus already keeps it.
    if (!document || isWithin(handle, GetFocus()))
        return;
    if (GetActiveWindow() == topLevelOf(client)) {
        SetFocus(focusTarget(*document));
    } else {
        for (Window* level = document->parent; level; level = level->parent)
            level->lastFocus = focusTarget(*document);
    }
}

void activateDocument(HWND client, HWND handle)
{
    const auto workspace = stateOf<Workspace>(client);
    const auto document = shareWindow(handle);
    // A null handle is allowed and leaves no document active. Any other must be a living child of
    // this client.
    if (!workspace || (handle && (!document || document->dying || GetParent(handle) != client)))
        return;

    if (document)
        raise(*document);
    // `active` changes before any message goes out, so a nested call for the same document finds
    // nothing to switch and cannot recurse without end.
    if (const HWND previous = std::exchange(workspace->active, handle); previous != handle) {
        // The maximised state passes to the new document, which is maximised before the old one is
        // restored. A hidden one is not restored, as that would show it again.
        if (document && IsZoomed(previous)) {
            ShowWindow(handle, SW_SHOWMAXIMIZED);
            if (IsWindowVisible(previous))
                ShowWindow(previous, SW_RESTORE);
        }
        listDocuments(*workspace);
        tellDocument(previous, false, MAKELONG(handle.value, previous.value));
        // The handler of the previous document may have activated yet another one, which has then
        // been told already. The focus below goes by `active` for the same reason.
        if (workspace->active == handle)
            tellDocument(handle, true, MAKELONG(handle.value, previous.value));
    }
    focusDocument(client, workspace->active);
}

/// Front to back.
std::vector<HWND> shownDocuments(HWND client)
{
    std::vector<HWND> documents = childrenOf(client);
    // Tests the document's own bit, so documents count even while the frame around them is hidden.
    std::erase_if(documents, [](HWND each) { return !(windowStyle(each) & WS_VISIBLE); });
    return documents;
}

HWND createDocument(HWND client, Workspace& workspace, MDICREATESTRUCT& request)
{
    // Held back so that the document is marked and listed in the workspace before it is first
    // shown.
    constexpr uint32_t kDeferred = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;
    OwnedWindow owned(
        CreateWindow(textOrEmpty(request.szClass), textOrEmpty(request.szTitle),
                     WS_CHILD | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW | (request.style & ~kDeferred),
                     request.x, request.y, request.cx, request.cy, client, {}, request.hOwner, &request));
    const HWND handle = owned.get();
    Window* document = findWindow(handle);
    if (!document)
        return {};
    document->isDocument = true;
    workspace.documents.push_back(handle);
    raise(*document);
    ShowWindow(handle, request.style & WS_MINIMIZE   ? SW_MINIMIZE
                       : request.style & WS_MAXIMIZE ? SW_SHOWMAXIMIZED
                                                     : SW_SHOW);
    activateDocument(client, handle);
    // The handlers run by showing and activating may have destroyed the document.
    return IsWindow(handle) ? owned.take() : HWND{};
}

void activateNext(HWND client, bool backwards)
{
    const std::vector<HWND> documents = shownDocuments(client);
    if (documents.size() < 2)
        return;
    // With A, B, C from front to back, going forwards leaves B, C, A and going backwards C, A, B,
    // so each undoes the other. The list was taken before the move, so `documents[1]` is still B.
    if (!backwards)
        SetWindowPos(documents[0], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    activateDocument(client, backwards ? documents.back() : documents[1]);
}

void moveTo(HWND document, const RECT& rect)
{
    MoveWindow(document, rect.left, rect.top, widthOf(rect), heightOf(rect));
}

/// Lines the minimised documents up, and answers the room above them.
RECT arrangeMinimised(HWND client)
{
    RECT room = clientRect(client);
    int index = 0;
    for (const HWND handle : shownDocuments(client)) {
        if (const Window* document = findWindow(handle); document && document->has(WS_MINIMIZE)) {
            // Only minimised documents use up a slot number; the highest slot limits the room.
            const RECT slot = minimisedSlot(*document, index++);
            room.bottom = std::min(room.bottom, slot.top);
            moveTo(handle, slot);
        }
    }
    return room;
}

// The last row may hold fewer tiles, which then share its full width. Five documents make 3
// columns and 2 rows; in a room of 600 by 400 the last is the second of two in its row and gets
// 300, 200, 600, 400. Multiplying before dividing lets neighbours share an edge: a width of 100
// splits at 33 and 66. `room` must start at 0, 0 and `count` be at least 1.
RECT tileRect(const RECT& room, int index, int count)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns;
    const int inRow = std::min(columns, count - row * columns);
    const int column = index % columns;
    return makeRect(room.right * column / inRow, room.bottom * row / rows, room.right * (column + 1) / inRow,
                    room.bottom * (row + 1) / rows);
}

// The rearmost document gets offset 0 and each one in front lies a caption lower: three documents
// get 2, 1 and 0 steps. The offsets start over before they reach a third of the height, so a
// document two thirds high does not pass the bottom. The minimum of one step avoids a division by
// zero in a low room.
RECT cascadeRect(const RECT& room, int index, int count)
{
    const int steps = std::max(room.bottom / 3 / kCaptionHeight, 1);
    const int offset = (count - 1 - index) % steps * kCaptionHeight;
    return rectAt(offset, offset, room.right * 2 / 3, room.bottom * 2 / 3);
}

void arrange(HWND client, RECT (*rectOf)(const RECT& room, int index, int count))
{
    const RECT room = arrangeMinimised(client);
    std::vector<HWND> documents = shownDocuments(client);
    std::erase_if(documents, IsIconic);
    const int count = static_cast<int>(documents.size());
    // Goes by a list taken beforehand, so changes of order along the way do not shift the indexes.
    // Restoring comes first because a maximised document is to take its tile as a normal window.
    for (int index = 0; index < count; ++index) {
        ShowWindow(documents[index], SW_RESTORE);
        moveTo(documents[index], rectOf(room, index, count));
    }
}

/// Scroll bars reach the documents that lie outside the workspace; there are none when all lie inside.
/// Position 0 is always the view as it is, so the range runs from the left or top of them all.
void fitScrollBars(HWND client)
{
    const auto workspace = stateOf<Workspace>(client);
    if (!workspace || workspace->fitting)
        return;
    // Changing the bars can resize the client, whose WM_SIZE leads back here.
    const ScopedValue fitting(workspace->fitting, true);
    // Showing a bar narrows the view, which may call for the other bar.
    for (int pass = 0; pass < 2; ++pass) {
        const RECT view = clientRect(client);
        // Starting from the view keeps 0 within the range. In a view 400 wide, a document from -50
        // to 500 gives the range -50 to 100; with all documents inside it is 0 to 0.
        RECT all = view;
        for (const HWND document : workspace->documents) {
            if (IsWindowVisible(document) && !IsIconic(document) && !IsZoomed(document))
                all = enclosing(all, rectInParent(document));
        }
        SetScrollRange(client, SB_HORZ, all.left, all.right - view.right);
        SetScrollPos(client, SB_HORZ, 0);
        setScrollPage(client, SB_HORZ, view.right);
        SetScrollRange(client, SB_VERT, all.top, all.bottom - view.bottom);
        SetScrollPos(client, SB_VERT, 0);
        setScrollPage(client, SB_VERT, view.bottom);
    }
}

/// Moves the documents as a bar asks; the bars are fitted again when the scrolling ends.
void scrollDocuments(HWND client, int bar, WPARAM code, LPARAM lParam)
{
    constexpr int kLine = 16;
    const auto workspace = stateOf<Workspace>(client);
    if (code == SB_ENDSCROLL)
        return fitScrollBars(client);
    const RECT view = clientRect(client);
    const int target =
        scrollTarget(client, bar, code, lParam, kLine, bar == SB_HORZ ? view.right : view.bottom);
    // Positions count pixels: going from 0 to 16 moves the documents 16 to the left or up.
    const int by = target - GetScrollPos(client, bar);
    if (by == 0)
        return;
    // Each move sends WM_MOVE, on which `DefMDIChildProc` would refit the bars and put the
    // position back to 0 in the middle of the scrolling.
    const ScopedValue fitting(workspace->fitting, true);
    for (const HWND document : childrenOf(client)) {
        const RECT place = rectInParent(document);
        SetWindowPos(document, {}, place.left - (bar == SB_HORZ ? by : 0),
                     place.top - (bar == SB_VERT ? by : 0), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetScrollPos(client, bar, target);
}

void followSize(HWND client)
{
    // The bars are fitted last, once the minimised and maximised documents have their new places.
    arrangeMinimised(client);
    for (const HWND document : childrenOf(client)) {
        if (IsZoomed(document))
            moveTo(document, clientRect(client));
    }
    fitScrollBars(client);
}

void setUp(HWND client, const CREATESTRUCT& creation)
{
    const auto workspace = attachState<Workspace>(client);
    if (creation.lpCreateParams)
        workspace->menu = *static_cast<const CLIENTCREATESTRUCT*>(creation.lpCreateParams);
    findWindow(client)->style |= WS_CLIPCHILDREN;
}

bool pickListedDocument(HWND client, int command)
{
    const auto workspace = stateOf<Workspace>(client);
    const int index = workspace ? command - workspace->menu.idFirstChild : -1;
    // The separator is counted in `menuItems`, hence the minus one. With first id 100 and three
    // documents listed, the commands 100 to 102 are taken and others are left to the frame.
    if (index < 0 || index >= workspace->menuItems - 1 || index >= std::ssize(workspace->documents))
        return false;
    const HWND document = workspace->documents[index];
    ShowWindow(document, IsIconic(document) ? SW_RESTORE : SW_SHOW);
    activateDocument(client, document);
    return true;
}

} // namespace

namespace qv::user {

void withdrawDocument(const Window& document)
{
    const HWND client = GetParent(document.handle);
    const auto workspace = stateOf<Workspace>(client);
    if (!workspace)
        return;
    // A document that is merely hidden stays in the list.
    if (document.dying)
        std::erase(workspace->documents, document.handle);
    listDocuments(*workspace);
    fitScrollBars(client);
    if (workspace->active != document.handle)
        return;

    // Front to back, so the visible document nearest the front comes next. The one withdrawn must
    // have lost WS_VISIBLE already, or it could be chosen itself.
    const std::vector<Window*>& siblings = document.parent->children;
    const auto next =
        std::ranges::find_if(siblings, [](const Window* other) { return other->has(WS_VISIBLE); });
    // A client that is being destroyed gets no new active document.
    activateDocument(client, next == siblings.end() || document.parent->dying ? HWND{} : (*next)->handle);
}

LRESULT mdiClientProcedure(HWND client, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The state has to exist before the lookup below. Messages that arrive earlier get the default
    // handling.
    if (message == WM_CREATE)
        setUp(client, *pointerFrom<const CREATESTRUCT>(lParam));
    const auto workspace = stateOf<Workspace>(client);
    if (!workspace)
        return DefWindowProc(client, message, wParam, lParam);

    const HWND document{wParam};
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        scrollDocuments(client, message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam, lParam);
        break;
    case WM_MDICREATE:
        return createDocument(client, *workspace, *pointerFrom<MDICREATESTRUCT>(lParam)).value;
    case WM_MDIGETACTIVE:
        return MAKELONG(workspace->active.value, IsZoomed(workspace->active));
    case WM_MDIDESTROY:
        DestroyWindow(document);
        break;
    case WM_MDIACTIVATE:
        activateDocument(client, document);
        break;
    case WM_MDIRESTORE:
        ShowWindow(document, SW_RESTORE);
        break;
    case WM_MDIMAXIMIZE:
        // Activated first, so that a maximised predecessor is restored on the way.
        activateDocument(client, document);
        ShowWindow(document, SW_SHOWMAXIMIZED);
        break;
    case WM_MDINEXT:
        activateNext(client, lParam != 0);
        break;
    case WM_MDITILE:
    case WM_MDICASCADE:
        arrange(client, message == WM_MDITILE ? tileRect : cascadeRect);
        break;
    case WM_MDIICONARRANGE:
    case WM_SIZE:
        followSize(client);
        break;
    case WM_SETFOCUS:
        focusDocument(client, workspace->active);
        break;
    default:
        return DefWindowProc(client, message, wParam, lParam);
    }
    return 0;
}

} // namespace qv::user

LRESULT DefFrameProc(HWND frame, HWND client, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // A command outside the list goes on to the default handling, as do the focus and size
    // messages after their extra step.
    if (message == WM_COMMAND && pickListedDocument(client, wParam))
        return 0;
    if (message == WM_SETFOCUS && client)
        SetFocus(client);
    else if (message == WM_SIZE)
        moveTo(client, clientRect(frame));
    return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // Fetched before the default handling, which may destroy the window and with it the link to
    // its parent.
    const HWND client = GetParent(window);
    const LRESULT result = DefWindowProc(window, message, wParam, lParam);
    const auto workspace = stateOf<Workspace>(client);
    if (!workspace || !(windowStyle(window) & WS_VISIBLE))
        return result;

    // With the frame active first, `focusDocument` really sets the focus instead of only noting
    // it.
    if (message == WM_MOUSEACTIVATE)
        SetActiveWindow(topLevelOf(window));
    // WM_SETFOCUS does not loop: the focus is then within the document, and `focusDocument` leaves
    // it alone.
    if (message == WM_MOUSEACTIVATE || message == WM_CHILDACTIVATE || message == WM_SETFOCUS)
        activateDocument(client, window);
    else if (message == WM_SETTEXT)
        listDocuments(*workspace);
    else if (message == WM_MOVE || message == WM_SIZE || message == WM_SHOWWINDOW)
        fitScrollBars(client);
    else if (message == WM_SYSCOMMAND &&
             (wParam == SC_NEXTWINDOW || (wParam == SC_MINIMIZE && workspace->active == window)))
        activateNext(client, false);
    return result;
}

bool TranslateMDISysAccel(HWND client, const MSG* message)
{
    const auto workspace = stateOf<Workspace>(client);
    // Takes keys only while Ctrl is down, a document is active and the message is for a window
    // under the same top-level window as the client.
    if (!workspace || !workspace->active || message->message != WM_KEYDOWN || !isKeyDown(VK_CONTROL) ||
        topLevelOf(message->hwnd) != topLevelOf(client))
        return false;
    // Closing goes through WM_SYSCOMMAND, so the document's own procedure has its say.
    if (message->wParam == VK_F4)
        SendMessage(workspace->active, WM_SYSCOMMAND, SC_CLOSE);
    else if (message->wParam == VK_F6 || message->wParam == VK_TAB)
        activateNext(client, isKeyDown(VK_SHIFT));
    else
        return false;
    return true;
}
