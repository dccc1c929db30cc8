/*
 * Runs the scan dialog's half of a DDE conversation with a separately started TWAIN program. A
 * single static Conversation holds the stage, the server's window and the blocks still awaiting an
 * answer. A full run goes through Started, Connected, Poked, Advised, Acquiring and Closing:
 * acquireThroughTwain connects and pokes the settings, and conversationMessage takes the later
 * steps as replies arrive. The image comes back in a data message, after which the client
 * terminates and the dialog closes. enterTwainMode has to run first, because it fills the
 * application identity that the poke and the Source Manager calls use.
 */
#include "acquisition/frontends/scan/twain_client.h"
#include "acquisition/frontends/scan/halftone.h"
#include "acquisition/frontends/scan/scan_dialog.h"
#include "acquisition/frontends/scan/scan_state.h"
#include "acquisition/frontends/scan/scan_texts.h"
#include "common/scan_conversation.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/dde.h"
#include "platform/kernel/drive.h"
#include "platform/kernel/module.h"
#include "platform/kernel/program.h"

#include <cstring>
#include <utility>

namespace qv::scan {
namespace {

// Poked, Advised and Acquiring each name the request whose answer is awaited, and acknowledged
// interprets a reply by them. Connected through Acquiring count as an open conversation in
// endConversation.
enum class Stage {
    NotRunning = 0,
    Started = 1,
    Connected = 2,
    Poked = 3,
    Advised = 4,
    Acquiring = 5,
    Closing = 10,
    Switching = 11,
    Reaching = 12, ///< initiating only to be able to end the conversation
};

constexpr uint16_t kCloseTimer = 1;
constexpr uint32_t kCloseWait = 5000;

struct Conversation {
    Stage stage = Stage::NotRunning;
    HWND server;
    /// The poked settings and the advise's options, which stay the client's until the program accepts them.
    HGLOBAL request;
    HGLOBAL adviseOptions;
    TW_IDENTITY application;
    TW_IDENTITY source;
};

Conversation& conversation()
{
    static Conversation instance;
    return instance;
}

// Taking the array by reference makes sizeof give the size of the array, not of a pointer. The
// zero fill and the two bytes held back keep the text terminated even when it is cut.
void copyText(TW_STR32& to, const char* text)
{
    std::memset(to, 0, sizeof to);
    std::strncpy(to, text, sizeof to - 2);
}

TW_IDENTITY applicationIdentity()
{
    TW_IDENTITY identity;
    identity.Version.MajorNum = 2;
    identity.Version.Language = 13;
    identity.Version.Country = 1;
    copyText(identity.Version.Info, "Quintavo Plus 2.0");
    identity.ProtocolMajor = 1;
    identity.SupportedGroups = DG_SUPPORTED;
    copyText(identity.Manufacturer, "Tessaro, Inc.");
    copyText(identity.ProductFamily, "Velmora");
    copyText(identity.ProductName, "Quintavo Plus");
    return identity;
}

// The first argument lands in the low word: pack(0x1234, 0xC001) gives 0xC0011234. LOWORD and
// HIWORD take it apart again on receipt.
LPARAM pack(uint16_t low, uint16_t high)
{
    return MAKELONG(low, high);
}

ATOM atomOf(uint16_t value)
{
    return ATOM{value};
}

void postToServer(HWND dialog, uint16_t message, LPARAM lParam = 0)
{
    PostMessage(conversation().server, message, dialog.value, lParam);
}

/// The dialog closes when the program answers, or after 5 seconds.
void terminate(HWND dialog)
{
    // Closing tells serverEnded that the next terminate answers this one, so that it sends none
    // back. The server must be set by now, as the message goes to that window.
    conversation().stage = Stage::Closing;
    postToServer(dialog, WM_DDE_TERMINATE);
    SetTimer(dialog, kCloseTimer, kCloseWait);
}

/// Sends the initiate to every top-level window; the server's acknowledgement arrives during the send.
void initiate(HWND dialog)
{
    const ATOM application = GlobalAddAtom(kApplicationName);
    const ATOM topic = GlobalAddAtom(kTopicName);
    if (!application || !topic) {
        GlobalDeleteAtom(application);
        GlobalDeleteAtom(topic);
        // While reaching, the dialog is already being ended, so no box is shown; endConversation
        // sees that no connection was made and finishes by itself.
        if (conversation().stage == Stage::Reaching)
            return;
        MessageBox(dialog, "Insufficient memory.", "Quintavo Plus", MB_OK | MB_ICONSTOP);
        closeScanDialog(dialog, 0);
        return;
    }
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, dialog.value, pack(application.value, topic.value));
    // SendMessage returns once the receivers have handled the initiate, so these atoms have done
    // their work. The atoms in the server's reply are deleted in acknowledged.
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
}

/// Posts a block of the conversation under its item at `stage`. When the item, the block or its contents
/// could not be made, frees what was made and ends the conversation instead, answering false.
bool postBlock(HWND dialog, uint16_t message, ATOM item, HGLOBAL block, bool whole, Stage stage)
{
    if (!item || !block || !whole) {
        GlobalDeleteAtom(item);
        GlobalFree(block);
        terminate(dialog);
        return false;
    }
    conversation().stage = stage;
    // From here the item atom and the block travel with the message. The caller keeps the block's
    // handle just to free it if the program refuses.
    postToServer(dialog, message, pack(block.value, item.value));
    return true;
}

void poke(HWND dialog)
{
    const ScanState& scan = state();
    // DDE_FRELEASE asks the receiver to free the block once it accepts it, which is why
    // acknowledged frees the request only on refusal.
    ScanRequest request{.flags = DDE_FRELEASE, .format = scan.requestFormat};
    request.application = conversation().application;
    request.source = conversation().source;
    // The Source Manager assigns the Id itself, so a value from this process would mean nothing to
    // the other program.
    request.source.Id = 0;
    request.useCalibration = IsDlgButtonChecked(dialog, kUseCalibration) ? 1 : 0;
    request.programDirectory = scan.programDirectory;
    request.profilePath = scan.profilePath;
    const ATOM item = GlobalAddAtom(kRequestItem);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, kRequestBytes);
    bool encoded = false;
    // The lock lasts for this if statement alone, so the block is unlocked again before it is
    // posted.
    if (const Locked<std::byte> bytes(block); bytes)
        encoded = encodeRequest(request, bytes.items().first<kRequestBytes>());
    // Storing the handle after posting is in time: the acknowledgement is a posted message too,
    // and is handled once control is back in the message loop.
    if (postBlock(dialog, WM_DDE_POKE, item, block, encoded, Stage::Poked))
        conversation().request = block;
}

void advise(HWND dialog)
{
    const ATOM item = GlobalAddAtom(kImageItem);
    const HGLOBAL options = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, kAdviseBytes);
    if (const Locked<std::byte> bytes(options); bytes)
        encodeAdvise(0, state().imageFormat, bytes.items().first<kAdviseBytes>());
    if (postBlock(dialog, WM_DDE_ADVISE, item, options, true, Stage::Advised))
        conversation().adviseOptions = options;
}

bool namesTheConversation(LPARAM names)
{
    return GlobalGetAtomName(atomOf(LOWORD(names))) == kApplicationName &&
           GlobalGetAtomName(atomOf(HIWORD(names))) == kTopicName;
}

// The low word of lParam depends on the stage. In answer to an initiate it is the application
// atom; later it is a status word, where DDE_FACK means accepted. The high word is an atom in both
// cases.
void acknowledged(HWND dialog, HWND from, LPARAM lParam)
{
    Conversation& talk = conversation();
    const ATOM atom = atomOf(HIWORD(lParam));
    switch (talk.stage) {
    case Stage::Started:
    case Stage::Reaching: {
        // The names have to be read before the two atoms are deleted below.
        const bool ours = namesTheConversation(lParam);
        GlobalDeleteAtom(atomOf(LOWORD(lParam)));
        GlobalDeleteAtom(atom);
        if (talk.stage == Stage::Reaching || ours) {
            talk.server = from;
            talk.stage = Stage::Connected;
        } else {
            // A server that answered under other names is recorded as well, because terminate
            // posts to the recorded window.
            talk.server = from;
            terminate(dialog);
        }
        return;
    }
    case Stage::Poked: {
        GlobalDeleteAtom(atom);
        // Emptying the field leaves one owner: the program if it accepted the block, otherwise the
        // local handle freed below.
        const HGLOBAL request = std::exchange(talk.request, HGLOBAL{});
        if (LOWORD(lParam) & DDE_FACK) {
            advise(dialog);
            return;
        }
        GlobalFree(request); // the program did not take the settings
        terminate(dialog);
        return;
    }
    case Stage::Advised: {
        GlobalDeleteAtom(atom);
        const HGLOBAL options = std::exchange(talk.adviseOptions, HGLOBAL{});
        if (LOWORD(lParam) & DDE_FACK) {
            talk.stage = Stage::Acquiring;
            return;
        }
        GlobalFree(options);
        terminate(dialog);
        return;
    }
    case Stage::Acquiring:
        GlobalDeleteAtom(atom);
        // Going back to Connected lets the next acquireThroughTwain poke again over the same
        // conversation, without a new initiate.
        talk.stage = Stage::Connected; // the acquisition ended without an image
        BringWindowToTop(dialog);
        return;
    case Stage::Connected:
    case Stage::Closing:
        GlobalDeleteAtom(atom);
        return;
    default:
        return;
    }
}

/// The image that the program put into the image manager: converted from halftone where asked and bilevel.
ImageId takeImage(HWND dialog, ImageId image)
{
    if (!image)
        return ImageId{-1};
    // -1 stands for no image delivered, which keeps it apart from a null left by the halftone
    // conversion.
    const Image given(image);
    if (IsDlgButtonChecked(dialog, kConvertHalftone) && given.type() == IMT_BILEVEL)
        image = halftoneToGray(dialog, image, given.width(), given.height(), state().progress);
    if (image)
        Image(image).setModified(true);
    return image;
}

void received(HWND dialog, LPARAM lParam)
{
    const HGLOBAL block{LOWORD(lParam)};
    const ATOM item = atomOf(HIWORD(lParam));
    const bool ours = block && GlobalGetAtomName(item) == kImageItem;
    std::optional<ScanImage> image;
    if (ours)
        if (const Locked<std::byte> bytes(block); bytes)
            image = decodeImage(bytes.items());
    GlobalDeleteAtom(item);
    if (!image) {
        GlobalFree(block);
        terminate(dialog);
        return;
    }
    // The sender decides who frees the block. The decoded values are held in image, so they remain
    // usable after the free.
    if (image->flags & DDE_FRELEASE)
        GlobalFree(block);
    // The result is stored before the conversation is ended, since the program's answer to that
    // closes the dialog.
    state().result = takeImage(dialog, ImageId{image->image});
    terminate(dialog);
    writeSettings();
}

void serverEnded(HWND dialog)
{
    Conversation& talk = conversation();
    const Stage stage = talk.stage;
    talk.stage = Stage::NotRunning;
    // The terminate answers the one sent for a switch to the own scanners, so the dialog stays
    // open and there is no timer to stop.
    if (stage == Stage::Switching)
        return;
    KillTimer(dialog, kCloseTimer);
    // In any stage but Closing the program ended first, and DDE expects a terminate in return.
    if (stage != Stage::Closing)
        postToServer(dialog, WM_DDE_TERMINATE);
    closeScanDialog(dialog, 0);
}

/// The Source Manager for one choice of a source, freed whenever it was loaded.
class SourceManager {
public:
    explicit SourceManager(HWND parent) : parent_(parent)
    {
        std::string directory = GetWindowsDirectory();
        if (!directory.ends_with('\\') && !directory.ends_with('/'))
            directory += '\\';
        // Leaving here keeps open_ false, which selectTwainSource reports as a missing Source
        // Manager.
        if (!moduleFileExists(directory + "TWAIN.DLL"))
            return;
        library_ = Library(LoadLibrary("TWAIN.DLL"));
        entry_ = findExport<decltype(DSM_ENTRY)>(library_.get(), "DSM_ENTRY");
        // The test of entry_ comes first, because call would otherwise go through a null pointer.
        open_ = entry_ && call(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent_) == TWRC_SUCCESS;
    }
    ~SourceManager()
    {
        // This runs before library_ is destroyed, so the code is still loaded for the call. If
        // closing is refused, ownership is given up and the library stays loaded under a Source
        // Manager that is still open.
        if (open_ && call(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent_) != TWRC_SUCCESS)
            library_.take(); // the Source Manager stays as it is
    }
    SourceManager(const SourceManager&) = delete;
    SourceManager& operator=(const SourceManager&) = delete;

    bool open() const { return open_; }
    TW_UINT16 call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
    {
        // The null destination addresses the Source Manager itself rather than a source.
        return entry_(&conversation().application, nullptr, group, type, message, data);
    }

private:
    HWND parent_;
    Library library_;
    decltype(DSM_ENTRY)* entry_ = nullptr;
    bool open_ = false;
};

} // namespace

bool enterTwainMode(HWND dialog)
{
    Conversation& talk = conversation();
    talk.source = TW_IDENTITY{};
    talk.application = applicationIdentity();
    // The directory is joined without a separator, so it must already end in one. On failure the
    // stage is left as it was.
    if (!WinExec(state().programDirectory + "pellway.exe", SW_HIDE))
        return false;
    talk.stage = Stage::Started;
    (void)dialog;
    return true;
}

void acquireThroughTwain(HWND dialog)
{
    Conversation& talk = conversation();
    // These are two separate tests because the acknowledgement arrives inside initiate: Started
    // can become Connected before the second one. If no server answers, the stage stays Started
    // and the next call tries again. In later stages the call does nothing.
    if (talk.stage == Stage::Started)
        initiate(dialog);
    if (talk.stage == Stage::Connected)
        poke(dialog);
}

void selectTwainSource(HWND dialog)
{
    SourceManager manager(dialog);
    if (!manager.open()) {
        showError(dialog, kNoSourceManager);
        return;
    }
    TW_IDENTITY chosen;
    if (manager.call(DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &chosen) != TWRC_SUCCESS) {
        showError(dialog, kNoSource);
        return;
    }
    chosen.Id = 0;
    // When the user cancels, the source chosen earlier stays in force.
    if (manager.call(DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &chosen) == TWRC_SUCCESS)
        conversation().source = chosen;
    conversation().source.Id = 0;
}

void endConversation(HWND dialog, Ending ending)
{
    Conversation& talk = conversation();
    // The program is running but nobody has spoken to it yet. Connecting first is the way to send
    // it a terminate.
    if (talk.stage == Stage::Started) {
        talk.stage = Stage::Reaching;
        initiate(dialog);
    }
    const bool talking = talk.stage == Stage::Connected || talk.stage == Stage::Poked ||
                         talk.stage == Stage::Advised || talk.stage == Stage::Acquiring;
    if (ending == Ending::Switch) {
        if (talking) {
            postToServer(dialog, WM_DDE_TERMINATE);
            talk.stage = Stage::Switching;
        } else {
            talk.stage = Stage::NotRunning;
        }
        return;
    }
    // With no open conversation there is no answer to wait for, so the dialog closes at once. This
    // also holds for a second Close while the first is still in Closing.
    if (!talking) {
        talk.stage = Stage::NotRunning;
        closeScanDialog(dialog, 0);
        return;
    }
    terminate(dialog);
}

bool conversationMessage(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DDE_ACK:
        acknowledged(dialog, HWND{wParam}, lParam);
        return true;
    case WM_DDE_DATA:
        received(dialog, lParam);
        return true;
    case WM_DDE_TERMINATE:
        serverEnded(dialog);
        return true;
    case WM_TIMER:
        if (wParam != kCloseTimer)
            return false;
        // A Windows timer keeps firing until it is killed, so it is stopped before the dialog
        // closes without the program's answer.
        KillTimer(dialog, kCloseTimer);
        conversation().stage = Stage::NotRunning;
        closeScanDialog(dialog, 0);
        return true;
    default:
        return false;
    }
}

} // namespace qv::scan
