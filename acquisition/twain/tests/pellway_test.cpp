// The TWAIN path as a person takes it: File > Scan..., the TWAIN scanners, Acquire, the source's own dialog
// and its Scan. SCAN starts the TWAIN program, which takes the page from SANE's test backend through the
// Source Manager; every picture is compared to the one that libsane delivers to the test directly.
#include "common/image.h"
#include "common/qvstdfil.h"
#include "common/scan_conversation.h"
#include "common/twain.h"
#include "platform/kernel/dde.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/program.h"
#include "testing/application/running_app.h"
#include "testing/read_back.h"
#include "testing/sane/sane_pictures.h"

#include <cstring>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The source dialog's fields, and SCAN's.
constexpr int kDepth = 101, kResolution = 102, kPages = 104;
constexpr int kTwainScanners = 105;
constexpr int kUseCalibration = 103;

/// Answers the program's error box, which waits in the program's own task.
void answerBox(DialogDriver& driver, const std::string& expected)
{
    // The box is found by its caption, so an error box of another title fails here.
    const HWND box = findDialog("Quintavo Plus Acquisition Error");
    ASSERT_TRUE(box);
    EXPECT_NE(GetDlgItemText(box, kMessageTextId).find(expected), std::string::npos)
        << GetDlgItemText(box, kMessageTextId);
    driver.clickControl(box, IDOK);
}

// One sort of picture. Mode and depth are used twice, as choices in the source's dialog and as
// options for the direct scan, so both sides ask the backend for the same thing; the name goes
// into the test names.
struct Kind {
    const char* name;
    const char* mode;
    const char* depth;
};

constexpr Kind kBlackAndWhite{"bw", "Gray", "1"};
constexpr Kind kGray{"gray", "Gray", "8"};
constexpr Kind kColour{"rgb", "Color", "8"};
// One bit for each of the three colours makes 2 * 2 * 2 = 8 colours.
constexpr Kind kEightColours{"rgb1", "Color", "1"};

class PellwayTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the scratch directory exists when the
    // profile is written. The entry makes the scan dialog come up with the TWAIN scanners chosen,
    // which acquire checks.
    PellwayTest()
    {
        const std::string profile = app.scratch / "qvwin.ini";
        WritePrivateProfileString("ScanLib", "ScannerType", "TWAIN", profile);
    }

    // The configuration lies outside the scratch directory's handling here, so it is removed for
    // the next test to begin without it.
    ~PellwayTest() override { removeFile(configuration()); }

    /// What the Source Manager's sources offer, in its configuration.
    static void offer(std::string_view settings)
    {
        makeDirectory(configurationDirectory());
        // The section bears the source's name. A failed assertion leaves just this helper; the
        // calling test runs on and fails later for want of the settings.
        ASSERT_TRUE(writeWholeFile(configuration(), "[test:0]\n" + std::string(settings)));
    }
    static std::string configuration() { return joinPath(configurationDirectory(), "twain.ini"); }

    /// Opens the scan dialog on the TWAIN scanners and presses Acquire until the program answers, then lets
    /// `inSource` work the source's dialog; `afterwards` runs in the scan dialog's next wait.
    void acquire(const std::function<void(HWND)>& inSource, const std::function<void()>& afterwards = {})
    {
        // The steps are registered before the menu pick at the end, because that pick opens the
        // dialog in which they run.
        app.whenDialog([&](HWND dialog) {
            EXPECT_TRUE(IsDlgButtonChecked(dialog, kTwainScanners));
            app.savePicture("pictures/scan_dialog_twain.png", dialog);
            // Control 1 is Acquire here, the dialog's default button.
            app.clickControl(dialog, 1);
            if (!findDialog("test:0"))
                app.clickControl(dialog, 1); // the program had not yet answered the first time
        });
        app.whenWaiting([&] {
            const HWND source = findDialog("test:0");
            // If the source's dialog has not come up, this ends the step before inSource is called
            // with a null window.
            ASSERT_TRUE(source);
            inSource(source);
        });
        if (afterwards)
            app.whenWaiting(afterwards);
        app.pick({"File", "Scan..."});
    }

    // The resolution of 40 must match the one in expected, or the two pictures would differ in
    // size.
    static void scanIn(RunningApp& app, HWND source, const Kind& kind)
    {
        app.choose(source, 100, kind.mode);
        app.choose(source, kDepth, kind.depth);
        app.fillIn(source, kResolution, "40");
        app.clickControl(source, IDOK);
    }

    // Scans straight through SANE, past TWAIN and the program, so the comparison does not rest on
    // the code under test.
    static SanePicture expected(const Kind& kind)
    {
        return scanWithSane({{"mode", kind.mode}, {"depth", kind.depth}, {"resolution", "40"}});
    }

    // Declared before the application, so the backend is ready when the application starts and is
    // still there while it is taken down.
    SaneTestBackend backend;
    RunningApp app;
};

// What the source offers decides which way of transfer the program can take; the kind decides what
// goes through it.
struct Path {
    const char* offered;
    Kind kind;
};

class PellwayMechanisms : public PellwayTest, public ::testing::WithParamInterface<Path> {};

TEST_P(PellwayMechanisms, BringsTheBackendsPictureIntoANewImage)
{
    const auto [offered, kind] = GetParam();
    offer(offered);
    // The reference is scanned before the program opens the source, so the two do not hold the
    // device at the same time.
    const SanePicture picture = expected(kind);
    // The count is compared as a difference, so images that are already open do not matter.
    const size_t before = app.imageCount();
    acquire([&](HWND source) { scanIn(app, source, kind); });
    ASSERT_EQ(app.imageCount(), before + 1);
    const Image image(app.activeImage());
    EXPECT_EQ(image.width(), picture.width);
    EXPECT_EQ(image.height(), picture.height);
    const std::vector<Rgb> got = coloursOf(image.id()), want = expectedColours(picture);
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(got.size(), want.size());
    // Stops at the first wrong pixel and names its column and row: with a width of 40, index 85 is
    // pixel 5, 2, as 85 % 40 = 5 and 85 / 40 = 2.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "pixel " << i % static_cast<size_t>(picture.width) << ", "
                                   << i / static_cast<size_t>(picture.width);
    // After a good scan the profile names the source that was used. The same profile file was
    // given the scanner type in the constructor.
    EXPECT_EQ(GetPrivateProfileString("TWAIN", "Last Source", "", app.scratch / "qvwin.ini"), "test:0");
}

constexpr const char* kNative = "Mechanisms=native\n";
constexpr const char* kMemory = "Mechanisms=memory\n";
constexpr const char* kTiff = "Mechanisms=file\nFileFormats=tiff\n";
constexpr const char* kBmp = "Mechanisms=file\nFileFormats=bmp\n";

// Four kinds each for native and memory, three each for the two file formats, which leave out the
// eight colours: 4 + 4 + 3 + 3 = 14 cases.
INSTANTIATE_TEST_SUITE_P(Sources, PellwayMechanisms,
                         ::testing::Values(Path{kNative, kBlackAndWhite}, Path{kNative, kGray},
                                           Path{kNative, kColour}, Path{kNative, kEightColours},
                                           Path{kMemory, kBlackAndWhite}, Path{kMemory, kGray},
                                           Path{kMemory, kColour}, Path{kMemory, kEightColours},
                                           Path{kTiff, kBlackAndWhite}, Path{kTiff, kGray},
                                           Path{kTiff, kColour}, Path{kBmp, kBlackAndWhite},
                                           Path{kBmp, kGray}, Path{kBmp, kColour}),
                         [](const auto& info) {
                             // Held as a string so that the comparisons below look at the
                             // characters and not at the addresses of the literals.
                             const std::string offered = info.param.offered;
                             const std::string path = offered == kNative   ? "native"
                                                      : offered == kMemory ? "memory"
                                                      : offered == kTiff   ? "tiff"
                                                                           : "bmp";
                             // Gives names such as native_bw or tiff_gray. GoogleTest wants them
                             // unique and made of letters, digits and underscores.
                             return path + "_" + info.param.kind.name;
                         });

TEST_F(PellwayTest, AFailedTransferIsFollowedByAGoodOneInTheSameSession)
{
    offer(kMemory);
    const SanePicture picture = expected(kGray);
    acquire([&](HWND source) {
        // Sixteen bits a pixel is a depth that the program turns down, so the transfer fails after
        // the source has been set up properly.
        scanIn(app, source, {"gray16", "Gray", "16"});
        // The box must be answered before the second scan; the source's dialog is still the same
        // window, which shows that the session was not closed by the error.
        answerBox(app, "does not support");
        scanIn(app, source, kGray);
    });
    // The active image must be the one from the second, eight bit scan.
    EXPECT_TRUE(coloursOf(app.activeImage()) == expectedColours(picture));
}

TEST_F(PellwayTest, CancellingWhileTheSourceIsUpEndsTheProgramAndTheNextAcquireWorks)
{
    offer(kNative);
    const size_t before = app.imageCount();
    app.whenDialog([&](HWND dialog) {
        app.clickControl(dialog, 1);
        if (!findDialog("test:0"))
            app.clickControl(dialog, 1);
        // Makes sure that the source really is up, since a cancel before that would test something
        // else.
        ASSERT_TRUE(findDialog("test:0"));
        // Control 2 cancels the scan dialog while the source's own dialog is still open.
        app.clickControl(dialog, 2);
    });
    app.pick({"File", "Scan..."});
    // The program ends in its own task, so its messages must be worked off before the source's
    // window can be expected gone.
    app.settle();
    EXPECT_FALSE(findDialog("test:0"));
    EXPECT_EQ(app.imageCount(), before);
    // A source left open by the cancelled session would make this second acquire fail, as it takes
    // one connection at a time.
    acquire([&](HWND source) { scanIn(app, source, kGray); });
    EXPECT_EQ(app.imageCount(), before + 1);
}

TEST_F(PellwayTest, ClosingTheSourceWithoutScanningLeavesTheDialogForAnotherAcquire)
{
    offer(kNative);
    const size_t before = app.imageCount();
    // Cancelling in the source's dialog ends the source but not the conversation: the server
    // answers that no image comes and goes back to its connected state.
    acquire([&](HWND source) { app.clickControl(source, IDCANCEL); },
            [&] {
                // Runs in a later wait, when the source has gone; the scan dialog must still be
                // there and is then closed by its own cancel, so that the menu pick can return.
                const HWND dialog = findDialog("Scan");
                ASSERT_TRUE(dialog);
                EXPECT_FALSE(findDialog("test:0"));
                app.clickControl(dialog, 2);
            });
    EXPECT_EQ(app.imageCount(), before);
}

TEST_F(PellwayTest, TheFeederWritesOneNumberedFileAPageAndReportsThem)
{
    // Native is offered beside file, yet the pages must end up as files; a feeder is what brings
    // up the extra dialogs below.
    offer("Mechanisms=native,file\nFileFormats=tiff\nFeeder=1\n");
    const SanePicture picture = expected(kGray);
    const size_t before = app.imageCount();
    // The feeder's dialogs come one after another, so the whole course is worked in one step and
    // not through acquire.
    app.whenDialog([&](HWND dialog) {
        app.clickControl(dialog, 1);
        if (!findDialog("TWAIN Auto-Feeder Control"))
            app.clickControl(dialog, 1);
        const HWND check = findDialog("TWAIN Auto-Feeder Control");
        ASSERT_TRUE(check);
        // The feeder must report paper before the file selection is reached.
        EXPECT_EQ(GetDlgItemText(check, 100), "Loaded");
        expectTidyLayout(check);
        app.savePicture("pictures/pellway_check_feed.png", check);
        app.clickControl(check, 1);
        const HWND selection = findDialog("Multiple Image File Selection");
        ASSERT_TRUE(selection);
        expectTidyLayout(selection);
        app.savePicture("pictures/pellway_file_selection.png", selection);
        // The four n stand for the page number in four digits, which the file names at the end
        // confirm.
        EXPECT_EQ(GetDlgItemText(selection, 201), "VLXTnnnn.TIF");
        // The numbering is to start at 7, a value other than 1, to show that the entry is used.
        app.fillIn(selection, 302, "7");
        app.clickControl(selection, IDOK);
        const HWND source = findDialog("test:0");
        ASSERT_TRUE(source);
        app.choose(source, 103, "Automatic Document Feeder");
        // Three pages from a start of 7 must give the numbers 7, 8 and 9.
        app.fillIn(source, kPages, "3");
        scanIn(app, source, kGray);
        const HWND report = findDialog("Multiple Image File Information");
        ASSERT_TRUE(report);
        expectTidyLayout(report);
        app.savePicture("pictures/pellway_report.png", report);
        EXPECT_EQ(GetDlgItemText(report, 300), "3 files were returned.");
        // The list must hold a line for each file, in agreement with the count in the text above
        // it.
        EXPECT_EQ(SendDlgItemMessage(report, 301, LB_GETCOUNT), 3);
        app.clickControl(report, IDOK);
    });
    app.pick({"File", "Scan..."});
    // Pages written to files are reported but not opened as images, so the count stays as it was.
    EXPECT_EQ(app.imageCount(), before);
    // The same reference serves for all three, as the backend delivers the same picture for each
    // page.
    for (const char* name : {"VLXT0007.TIF", "VLXT0008.TIF", "VLXT0009.TIF"})
        EXPECT_TRUE(readWithImageMagick(app.scratch / name).colours() == expectedColours(picture)) << name;
    // The next number must not exist, or a page too many would have been written.
    EXPECT_FALSE(pathExists(app.scratch / "VLXT0010.TIF"));
}

TEST_F(PellwayTest, ASourceThatAnotherProgramHoldsEndsTheScanAndLeavesNothingBehind)
{
    offer(kNative);
    // Another program opens the source, which takes one connection at a time.
    const Library twain(LoadLibrary("TWAIN.DLL"));
    // The test speaks to the Source Manager directly and so plays a second TWAIN application
    // beside the program.
    auto* manager = findExport<decltype(DSM_ENTRY)>(twain.get(), "DSM_ENTRY");
    ASSERT_TRUE(manager);
    // The manager wants a parent window when it is opened, and the same one is passed again at its
    // closing, so it must live until then.
    const OwnedWindow parent(CreateWindow("STATIC", "Holder", WS_POPUP, 0, 0, 10, 10, {}, {}, {}));
    HWND parentWindow = parent.get();
    TW_IDENTITY holder{};
    std::strcpy(holder.ProductName, "Holder");
    TW_IDENTITY held{};
    // The product name is how the manager finds the source to open.
    std::strcpy(held.ProductName, "test:0");
    // The order is fixed: the manager must be open before it can open a source.
    ASSERT_EQ(manager(&holder, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parentWindow), TWRC_SUCCESS);
    ASSERT_EQ(manager(&holder, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &held), TWRC_SUCCESS);

    const size_t before = app.imageCount();
    std::vector<std::string> told;
    app.whenDialog([&](HWND dialog) {
        app.clickControl(dialog, 1);
        if (!findDialog("Quintavo Plus Acquisition Error"))
            app.clickControl(dialog, 1); // the program had not yet answered the first time
        // Takes the boxes away one by one until none is left, since one that stays would hold up
        // the program's task. The texts are gathered, as more than one may appear.
        while (const HWND box = findDialog("Quintavo Plus Acquisition Error")) {
            told.push_back(GetDlgItemText(box, kMessageTextId));
            app.clickControl(box, IDOK);
        }
    });
    app.pick({"File", "Scan..."});
    app.settle();
    ASSERT_FALSE(told.empty());
    // The last box must tell of the source and not of the manager, which opens without trouble for
    // a second application. It is the failure that startSession reports as 18.
    EXPECT_EQ(told.back(), "Unable to open selected TWAIN Source.");
    EXPECT_FALSE(findDialog("Scan")) << "the negative answer to the advise ends the conversation";
    EXPECT_EQ(app.imageCount(), before);

    // Closed in the reverse order, the source before the manager. Success here also shows that the
    // program's failed attempt did not disturb the holder.
    EXPECT_EQ(manager(&holder, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &held), TWRC_SUCCESS);
    EXPECT_EQ(manager(&holder, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parentWindow), TWRC_SUCCESS);
}

TEST(PellwayProgress, ShowsTransferringAndAnswersItsCancel)
{
    DialogDriver driver;
    // The program is loaded like a library, so its exported procedure runs in the test's own task
    // and its WINMAIN is not what is being tested.
    const Library pellway(LoadLibrary("PELLWAY.EXE"));
    auto* track = findExport<int16_t(int16_t, int16_t, int16_t, const char*)>(pellway.get(), "TRACKERPROC");
    ASSERT_TRUE(track);
    const OwnedWindow owner(
        CreateWindow("STATIC", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, {}, {}, {}));
    // openProgress takes the active window as the owner, so this decides which window is disabled.
    SetActiveWindow(owner.get());
    // The codes used below are 0 to open, 1 to close, 2 for the range and 3 for a step.
    EXPECT_EQ(track(0, 0, 0, "Reading &File..."), 1);
    const HWND window = findDialog("");
    ASSERT_TRUE(window);
    // The window shows its own fixed text and not the one that was passed.
    EXPECT_NE(GetDlgItemText(window, 1301).find("Transferring"), std::string::npos);
    EXPECT_FALSE(IsWindowEnabled(owner.get()));
    // Setting the range also restarts the redraw interval, which the next lines rely on.
    EXPECT_EQ(track(2, 0, 100, nullptr), 1);
    // No time has passed, so the step returns 0 before it draws or pumps.
    EXPECT_EQ(track(3, 50, 0, nullptr), 0);
    // 300 milliseconds are more than the redraw interval of 200, so the next step draws the bar,
    // half filled at 50 of 100, and pumps.
    driver.advance(300);
    EXPECT_EQ(track(3, 50, 0, nullptr), 0);
    driver.savePicture("pictures/pellway_progress.png", window);
    driver.clickControl(window, IDCANCEL);
    // The click has set the cancel mark, and this step finds it at once, whatever the time.
    EXPECT_EQ(track(3, 60, 0, nullptr), 1);
    EXPECT_TRUE(IsWindowVisible(window)) << "it stays until it is closed";
    // An unknown code is answered with 1 and changes nothing.
    EXPECT_EQ(track(9, 0, 0, nullptr), 1);
    EXPECT_EQ(track(1, 0, 0, nullptr), 1);
    // Closing gives the owner back to the user.
    EXPECT_TRUE(IsWindowEnabled(owner.get()));
}

TEST(PellwayProgress, ATerminateOrQuitDuringTheTransferCancelsItAndIsHandedOnAtTheClose)
{
    DialogDriver driver;
    const Library pellway(LoadLibrary("PELLWAY.EXE"));
    auto* track = findExport<int16_t(int16_t, int16_t, int16_t, const char*)>(pellway.get(), "TRACKERPROC");
    ASSERT_TRUE(track);
    // Both messages run through the same steps. The second round also shows that opening a window
    // clears the cancel left by the first.
    for (const uint16_t arriving : {uint16_t{WM_DDE_TERMINATE}, uint16_t{WM_QUIT}}) {
        EXPECT_EQ(track(0, 0, 0, "Reading"), 1);
        EXPECT_EQ(track(2, 0, 100, nullptr), 1);
        // Without this the step would return before it pumps, and the waiting message would not be
        // seen.
        driver.advance(300);
        // Not started by the scan extension, the program has no main window: its messages go to the task.
        if (arriving == WM_QUIT)
            PostQuitMessage(3);
        else
            PostMessage({}, WM_DDE_TERMINATE);
        // The pump takes the message in this step, so the answer is already 1 here and not first
        // at the next one.
        EXPECT_EQ(track(3, 10, 0, nullptr), 1) << "cancelled by message " << arriving;
        EXPECT_EQ(track(3, 20, 0, nullptr), 1);
        MSG message;
        // The message must not be in the queue while the transfer is being wound up, or the main
        // loop would act on it too early.
        EXPECT_FALSE(PeekMessage(&message, {}, arriving, arriving, PM_REMOVE)) << "kept until the close";
        EXPECT_EQ(track(1, 0, 0, nullptr), 1);
        ASSERT_TRUE(PeekMessage(&message, {}, arriving, arriving, PM_REMOVE)) << arriving;
        // The quit keeps its exit code 3. The terminate is posted again with the client's window,
        // which is null here because no conversation was begun.
        EXPECT_EQ(message.wParam, arriving == WM_QUIT ? 3U : 0U);
    }
}

/// The scan extension's side of the conversation, played by the test: what the program answers it.
class PellwayConversation : public ::testing::Test {
protected:
    PellwayConversation()
    {
        const WNDCLASS description{.lpfnWndProc = noteAnswer, .lpszClassName = "PokingClient"};
        // Registering the class may be repeated by a later fixture, so its result is not checked;
        // the window made from it is what counts.
        RegisterClass(&description);
        client = OwnedWindow(CreateWindow("PokingClient", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}));
        // Hidden, because the program refuses any other start.
        EXPECT_TRUE(WinExec("PELLWAY.EXE", SW_HIDE));
        driver.settle();
        const ATOM application = GlobalAddAtom(scan::kApplicationName);
        const ATOM topic = GlobalAddAtom(scan::kTopicName);
        // Sent and not posted, and the program sends its answer too, so noteAnswer has set the
        // server by the time this returns.
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.get().value,
                    MAKELONG(application.value, topic.value));
        // These are the sender's own references; those that came with the answer are deleted in
        // noteAnswer.
        GlobalDeleteAtom(application);
        GlobalDeleteAtom(topic);
        EXPECT_TRUE(server) << "the program answers the initiate";
        answers().clear();
    }
    ~PellwayConversation() override
    {
        // The client's terminate makes the program close its session and destroy its window, which
        // ends its message loop.
        PostMessage(server, WM_DDE_TERMINATE, client.get().value);
        driver.settle();
        EXPECT_FALSE(IsWindow(server)) << "the program ends with the conversation";
        answers().clear();
    }

    struct Answered {
        uint16_t message;
        uint16_t status;
    };
    static std::vector<Answered>& answers()
    {
        static std::vector<Answered> noted;
        return noted;
    }
    // An acknowledgement that arrives while the server is unknown is the answer to the initiate
    // and carries two atoms. Later ones carry a status in the low word and an item in the high
    // word. In both cases the atoms received are this side's to delete.
    static LRESULT noteAnswer(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DDE_ACK && !server) {
            server = HWND{wParam};
            GlobalDeleteAtom(ATOM{LOWORD(lParam)});
            GlobalDeleteAtom(ATOM{HIWORD(lParam)});
        } else if (message == WM_DDE_ACK) {
            answers().push_back({message, LOWORD(lParam)});
            GlobalDeleteAtom(ATOM{HIWORD(lParam)});
        } else if (message == WM_DDE_TERMINATE) {
            answers().push_back({message, 0});
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    /// Pokes the block from the window, as the extension does; what the program answered.
    std::vector<Answered> poke(HGLOBAL block, HWND from)
    {
        const ATOM item = GlobalAddAtom(scan::kRequestItem);
        PostMessage(server, WM_DDE_POKE, from.value, MAKELONG(block.value, item.value));
        // The program handles the poke in its own task, so its answer is there only after the
        // messages have been worked off.
        driver.settle();
        if (answers().empty() && block)
            GlobalDeleteAtom(item); // unanswered, the item stays the poker's
        // Hands the answers over and empties the list, so the next poke starts from nothing.
        return std::exchange(answers(), {});
    }

    // Builds a valid request and then spoils it just as far as asked, so each case differs from a
    // good one in a single point.
    static HGLOBAL request(uint16_t flags, uint16_t format, size_t bytes = scan::kRequestBytes)
    {
        scan::ScanRequest settings{.flags = flags, .format = format};
        std::strcpy(settings.application.ProductName, "Quintavo Plus");
        settings.programDirectory = "C:\\QVWIN\\";
        settings.profilePath = "C:\\QVWIN\\QVWIN.INI";
        // Allocated at full size even for a short request, because encodeRequest writes
        // kRequestBytes; the block is cut down afterwards, when the lock has been released.
        const HGLOBAL block =
            GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max(bytes, scan::kRequestBytes));
        if (const Locked<std::byte> locked(block); locked) {
            EXPECT_TRUE(scan::encodeRequest(settings, locked.items().first<scan::kRequestBytes>()));
        }
        return bytes < scan::kRequestBytes ? GlobalReAlloc(block, bytes, 0) : block;
    }

    DialogDriver driver;
    MessageLog messages;
    OwnedWindow client;
    static inline HWND server;
};

TEST_F(PellwayConversation, TakesOnlyAWholeRequestOfItsFormatFromItsClient)
{
    const uint16_t format = RegisterClipboardFormat(scan::kRequestFormat);
    // A second window of the same class and task, so it differs from the client by its handle
    // alone.
    const OwnedWindow stranger(CreateWindow("PokingClient", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}));
    HGLOBAL unterminated = request(0, format);
    // Overwrites the last path field to its final byte, so no terminating zero is left inside it.
    if (const Locked<char> bytes(unterminated); bytes)
        std::memset(bytes.items().data() + scan::kRequestBytes - scan::kPathField, 'x', scan::kPathField);
    // One poke and what must follow: the answers that come back and who owns the block afterwards.
    struct Case {
        const char* what;
        HGLOBAL block;
        HWND from;
        std::vector<uint16_t> statuses; ///< of the acknowledgements
        bool released;                  ///< by the program
    };
    // The refused blocks carry the release flag in three of the four cases, which shows that the
    // flag counts only once a request is accepted. The last two cases differ in that flag alone
    // and end with different owners.
    const Case cases[] = {
        {"from another window", request(DDE_FRELEASE, format), stranger.get(), {}, false},
        {"a short block", request(DDE_FRELEASE, format, scan::kRequestBytes - 1), client.get(), {0}, false},
        {"another format", request(DDE_FRELEASE, format + 1), client.get(), {0}, false},
        {"a path without its end", unterminated, client.get(), {0}, false},
        {"kept by the client", request(0, format), client.get(), {DDE_FACK}, false},
        {"released to the program", request(DDE_FRELEASE, format), client.get(), {DDE_FACK}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.block);
        std::vector<uint16_t> statuses;
        for (const Answered& answer : poke(c.block, c.from)) {
            EXPECT_EQ(answer.message, WM_DDE_ACK) << c.what;
            statuses.push_back(answer.status);
        }
        EXPECT_EQ(statuses, c.statuses) << c.what;
        // GlobalSize gives 0 for a handle that is no longer valid, so this tells whether the
        // program has freed the block.
        EXPECT_EQ(GlobalSize(c.block) == 0, c.released) << c.what;
        // What the program did not take is still the test's to free.
        if (!c.released)
            GlobalFree(c.block);
    }
    // None of the refusals may have ended the program.
    ASSERT_TRUE(IsWindow(server));
    // A null block asks for the end. The program answers with a terminate and no acknowledgement,
    // and it deletes the item itself.
    const std::vector<Answered> ended = poke({}, client.get());
    ASSERT_EQ(ended.size(), 1U) << "an empty poke ends the conversation";
    EXPECT_EQ(ended[0].message, WM_DDE_TERMINATE);
    // Refused pokes are answered through DDE alone and show the user no message box.
    EXPECT_TRUE(messages.texts.empty());
}

TEST(PellwayStart, RefusesToRunShownOrTwice)
{
    DialogDriver driver;
    MessageLog messages;
    // Starting succeeds even so; the refusal comes from the program itself once it runs.
    EXPECT_TRUE(WinExec("PELLWAY.EXE", SW_SHOWNORMAL));
    driver.settle();
    // One box and no more, since run returns directly after it, before a window is made.
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_EQ(messages.texts[0], "This program cannot be run separately.\nUse Quintavo Plus.");
    EXPECT_EQ(messages.captions[0], "Quintavo Plus");
}

} // namespace
} // namespace qv::test
