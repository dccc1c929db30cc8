// The server's side of the conversation: the settings poked, the session started by the advise, the image
// handed back, and the end.
#include "acquisition/twain/pellway.h"
#include "common/host.h"
#include "platform/kernel/dde.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

namespace qv::pellway {
namespace {

LPARAM pack(uint16_t low, uint16_t high)
{
    return MAKELONG(low, high);
}

// DDE carries the sender's window in wParam. The receiver is the client that initiated has noted,
// so nothing can be posted to it before a conversation has begun.
void post(uint16_t message, LPARAM lParam = 0)
{
    PostMessage(program().client, message, program().main.value, lParam);
}

void closeSession()
{
    program().session.close();
}

/// Answers only an initiate that names exactly this program's application and topic.
void initiated(HWND window, HWND from, LPARAM names)
{
    const ATOM application = GlobalAddAtom(scan::kApplicationName);
    const ATOM topic = GlobalAddAtom(scan::kTopicName);
    if (!application || !topic) {
        GlobalDeleteAtom(application);
        GlobalDeleteAtom(topic);
        showTwainError(window, 4);
        DestroyWindow(window);
        return;
    }
    // An initiate may be broadcast to all windows, so one for other names is passed over in
    // silence, and the two atoms just added are given back.
    if (GlobalGetAtomName(ATOM{LOWORD(names)}) != scan::kApplicationName ||
        GlobalGetAtomName(ATOM{HIWORD(names)}) != scan::kTopicName) {
        GlobalDeleteAtom(application);
        GlobalDeleteAtom(topic);
        return;
    }
    program().client = from;
    program().state = ConversationState::Connected;
    // The answer to an initiate is sent, not posted, so the client has it before its own
    // SendMessage returns. The two atoms go with it and are the client's to delete.
    SendMessage(from, WM_DDE_ACK, window.value, pack(application.value, topic.value));
}

/// Takes the settings from the client only, whole and with texts that end in their fields.
void poked(HWND from, LPARAM lParam)
{
    Program& state = program();
    const HGLOBAL block{LOWORD(lParam)};
    const ATOM item{HIWORD(lParam)};
    // The block and the item still belong to the stranger, so neither is touched.
    if (from != state.client)
        return;
    // A poke without a block is the client's wish to end. Closing is noted so that terminated does
    // not answer the client's own terminate with a second one.
    if (!block) {
        state.state = ConversationState::Closing;
        GlobalDeleteAtom(item);
        post(WM_DDE_TERMINATE);
        return;
    }
    std::optional<scan::ScanRequest> request;
    // The lock ends with this statement, so the block is no longer locked when it is freed below.
    if (const Locked<std::byte> bytes(block); bytes)
        request = scan::decodeRequest(bytes.items());
    const bool wellFormed = request && request->format == state.requestFormat;
    if (!wellFormed) {
        post(WM_DDE_ACK, pack(0, item.value)); // the block stays the client's
        return;
    }
    state.settings = *request;
    // The client decides with this flag who frees the block; without it the block remains the
    // client's after the acknowledgement too.
    if (request->flags & DDE_FRELEASE)
        GlobalFree(block);
    state.state = ConversationState::SettingsReceived;
    post(WM_DDE_ACK, pack(DDE_FACK, item.value));
}

/// Opens the session and shows the source; the error's text, or 0.
int startSession()
{
    Program& state = program();
    SourceSession& session = state.session;
    // A copy, so the change to the name below leaves the poked settings as they came.
    session.application = state.settings.application;
    session.application.ProductName[0] = 'A';
    session.parent = state.main;
    // Set anew for each session, because closeSource clears the product name by which the manager
    // finds the source.
    session.source = state.settings.source;
    if (!session.openManager())
        return 16;
    if (!session.openSource()) {
        session.closeManager();
        return 18;
    }
    // The negotiation has its place here, as TWAIN sources take capability settings while they are
    // open but not yet enabled.
    loadSettings();
    const int negotiated = negotiate();
    if (negotiated != 0) {
        session.close();
        // A negative result is shown as the general error 4, a positive one as 20.
        return negotiated < 0 ? 4 : 20;
    }
    if (!session.enable()) {
        session.close();
        return 19;
    }
    return 0;
}

void advised(HWND window, HWND from, LPARAM lParam)
{
    Program& state = program();
    const ATOM item{HIWORD(lParam)};
    // An advise counts only after a good poke, because startSession works with the settings that
    // it brought.
    if (from != state.client || state.state != ConversationState::SettingsReceived) {
        post(WM_DDE_ACK, pack(0, item.value));
        return;
    }
    state.transferStarted = false;
    // Keeps the image of an earlier session from being reported as the result of this one.
    state.image = -1;
    if (const int error = startSession(); error != 0) {
        showTwainError(window, error);
        post(WM_DDE_ACK, pack(0, item.value));
        return;
    }
    state.state = ConversationState::SourceEnabled;
    // On acceptance the advise's block passes to this side and is freed here. After a negative
    // answer it stays the client's, so the error path leaves it alone.
    GlobalFree(HGLOBAL{LOWORD(lParam)});
    post(WM_DDE_ACK, pack(DDE_FACK, item.value));
}

void imageReady(HWND window)
{
    Program& state = program();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, scan::kImageBytes);
    const ATOM item = GlobalAddAtom(scan::kImageItem);
    if (!block || !item) {
        GlobalFree(block);
        GlobalDeleteAtom(item);
        showTwainError(window, 4);
        // This side speaks the terminate first, so the client's answering one must not be answered
        // again.
        state.state = ConversationState::Closing;
        post(WM_DDE_TERMINATE);
        return;
    }
    // The release flag tells the client to free the block after reading it, so this side does not
    // touch it once it is posted.
    if (const Locked<std::byte> bytes(block); bytes)
        scan::encodeImage({DDE_FRELEASE, state.imageFormat, state.image},
                          bytes.items().first<scan::kImageBytes>());
    post(WM_DDE_DATA, pack(block.value, item.value));
    BringWindowToTop(state.client);
    state.session.disable();
    BringWindowToTop(state.client);
    // The settings are saved while the source is still open, since closeSource wipes its id and
    // name.
    saveSettings();
    state.session.closeSource();
    state.session.closeManager();
}

void sourceClosed()
{
    Program& state = program();
    BringWindowToTop(state.client);
    state.session.disable();
    state.session.closeSource();
    BringWindowToTop(state.client);
    state.session.closeManager();
    // A negative answer for the image item tells the client that no image will come from this
    // advise.
    post(WM_DDE_ACK, pack(0, GlobalAddAtom(scan::kImageItem).value));
    // Back to Connected and not to SettingsReceived, so the client has to poke its settings again
    // before the next advise.
    state.state = ConversationState::Connected;
}

void terminated(HWND window)
{
    Program& state = program();
    BringWindowToTop(state.client);
    closeSession(); // a source left open would keep the next start from it
    // A terminate is answered by one terminate, unless this side has already sent its own.
    if (state.state != ConversationState::Closing)
        post(WM_DDE_TERMINATE);
    // WM_DESTROY follows and posts the quit that ends the message loop.
    DestroyWindow(window);
}

} // namespace

LRESULT serve(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DDE_INITIATE:
        initiated(window, HWND{wParam}, lParam);
        return 0;
    case WM_DDE_POKE:
        poked(HWND{wParam}, lParam);
        return 0;
    case WM_DDE_ADVISE:
        advised(window, HWND{wParam}, lParam);
        return 0;
    case WM_SCANIMAGEREADY:
        imageReady(window);
        return 0;
    case WM_SCANSOURCECLOSED:
        sourceClosed();
        return 0;
    case WM_DDE_TERMINATE:
        terminated(window);
        return 0;
    case WM_CLOSE:
        closeSession();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        releaseTemporaryName();
        PostQuitMessage(0);
        return 0;
    case WM_HOSTSERVICE:
        // The caller's buffer must have room for kMaxPath characters, as the copy is bounded by
        // that size and not by the buffer itself.
        if (wParam == SVC_GETINIPATH)
            copyText({pointerFrom<char>(lParam), kMaxPath}, program().settings.profilePath);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace qv::pellway
