/*
 * Prints to a file, once through the print dialog and once through a program's own cancel dialog,
 * and checks the handles, the settings and the files that result. The dialog returns its choice in
 * global memory blocks that also serve as the starting point of the next call, and the fixture
 * frees the last ones. The cancel test shares a flag and a window handle between its dialog
 * procedure and its abort procedure.
 */
#include "platform/dialogs/print_dialog.h"
#include "platform/kernel/path.h"
#include "testing/driver/dialog_driver.h"
#include "testing/scratch.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace ui;
using Texts = std::vector<std::string>;

/// The three names of a `DEVNAMES` block.
Texts namesIn(HGLOBAL block)
{
    // Keeps the block locked until the names have been copied into strings. The offsets at its
    // start count from the beginning of the block.
    const Locked<char> names(block);
    DEVNAMES offsets;
    std::memcpy(&offsets, names.items().data(), sizeof offsets);
    return {names.items().data() + offsets.wDriverOffset, names.items().data() + offsets.wDeviceOffset,
            names.items().data() + offsets.wOutputOffset};
}

/// The tests see no print server, so the list holds only the file, as on a machine without printers.
class PrintDialog : public testing::Test {
protected:
    // Has to be set before a dialog looks for printers; the path names nothing in the scratch
    // folder.
    PrintDialog() { setenv("CUPS_SERVER", (folder / "no-server").c_str(), 1); }
    ~PrintDialog() override
    {
        unsetenv("CUPS_SERVER");
        GlobalFree(request.hDevNames);
        GlobalFree(request.hDevMode);
        DeleteDC(request.hDC);
    }

    ScratchDirectory folder;
    DialogDriver driver;
    PRINTDLG request{.Flags = PD_RETURNDC};
};

TEST_F(PrintDialog, PrintsToAFileOnThePaperChosen)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(listItems(GetDlgItem(dialog, kPrinterListId)), Texts{kPrintToFile});
        EXPECT_EQ(listItems(GetDlgItem(dialog, kPaperListId)), (Texts{"Letter", "Legal", "A4"}));
        driver.choose(dialog, kPrinterListId, kPrintToFile);
        driver.fillIn(dialog, kPrintFileId, folder / "page.pdf");
        driver.choose(dialog, kPaperListId, "Letter");
        driver.clickControl(dialog, kLandscapeId);
        driver.savePicture("pictures/print_dialog.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    ASSERT_TRUE(PrintDlg(request));
    EXPECT_EQ(namesIn(request.hDevNames), (Texts{kFileDriver, kPrintToFile, folder / "page.pdf"}));
    const Locked<DEVMODE> mode(request.hDevMode);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    // Letter on its side is 11 inches wide: 11 x 300 dots to the inch is 3300.
    EXPECT_EQ(GetDeviceCaps(request.hDC, HORZRES), 3300);
    ASSERT_GT(StartDoc(request.hDC, {}), 0);
    ASSERT_GT(EndDoc(request.hDC), 0);
    EXPECT_TRUE(pathExists(folder / "page.pdf"));
}

TEST_F(PrintDialog, StartsFromTheCallersChoiceAndAsksBeforeReplacingAFile)
{
    const std::string existing = folder.write("old.pdf", "");
    driver.whenDialog([&](HWND dialog) { driver.clickControl(dialog, IDOK); });
    // Without PD_RETURNDC no device context is made, so `hDC` stays empty.
    request.Flags = 0;
    ASSERT_TRUE(PrintDlg(request));
    EXPECT_FALSE(request.hDC);
    // With no file named, the dialog offers print.pdf in the current directory.
    EXPECT_EQ(namesIn(request.hDevNames)[2], joinPath(currentDirectory(), "print.pdf"));

    // The blocks of one choice start the next, which replaces them.
    {
        // The inner scope releases the lock before the next dialog replaces the block.
        const Locked<DEVMODE> mode(request.hDevMode);
        mode->dmPaperSize = DMPAPER_LEGAL;
    }
    GlobalFree(request.hDevNames);
    // The freed handle must be cleared, or the next dialog would read it. That dialog then starts
    // from the paper settings alone.
    request.hDevNames = {};
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(selectedListItem(GetDlgItem(dialog, kPaperListId)), "Legal");
        driver.fillIn(dialog, kPrintFileId, existing);
        // Each answer is set before the click that raises its box. No and the missing folder both
        // leave the dialog open; Yes ends it.
        driver.answerMessageBox(IDNO, "old.pdf already exists.");
        driver.clickControl(dialog, IDOK);
        driver.fillIn(dialog, kPrintFileId, folder / "none/new.pdf");
        driver.answerMessageBox(IDOK, "does not exist");
        driver.clickControl(dialog, IDOK);
        driver.fillIn(dialog, kPrintFileId, existing);
        driver.answerMessageBox(IDYES, "old.pdf already exists.");
        driver.clickControl(dialog, IDOK);
    });
    ASSERT_TRUE(PrintDlg(request));
    EXPECT_EQ(namesIn(request.hDevNames)[2], existing);

    const HGLOBAL kept = request.hDevMode;
    driver.whenDialog([&](HWND dialog) { driver.clickControl(dialog, IDCANCEL); });
    EXPECT_FALSE(PrintDlg(request));
    // Cancelling leaves the caller's block in place, the same handle as before.
    EXPECT_EQ(request.hDevMode, kept);
}

// A program's own dialog that cancels the document, as its abort procedure sees it.
enum { kCancelDialog = 600, kDocumentName };
const Dialog cancelDialog{kCancelDialog, "Printing",
                          Column{Label{"Printing"}, Label{kDocumentName, "", Chars{24}, Centred},
                                 Buttons{Button{IDCANCEL, "Cancel", Default}}}};

bool cancelled = false;
HWND cancelWindow;

LRESULT cancelProcedure(HWND /*dialog*/, uint16_t message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Once set, the flag stays set, since later messages must not undo the cancelling. The Cancel
    // button is the only one in the dialog, so the command's identifier is not checked.
    cancelled = cancelled || message == WM_COMMAND;
    return message == WM_COMMAND;
}

// The abort procedure, called while the document prints. It empties the message queue so that the
// cancel dialog can react, and returns false to stop the printing.
bool takeMessages(HDC /*dc*/, int16_t /*code*/)
{
    MSG message;
    // The flag is tested first, so the loop ends as soon as a dispatched click has set it.
    while (!cancelled && PeekMessage(&message, {}, 0, 0, PM_REMOVE)) {
        // A message that the dialog has handled must not be dispatched a second time.
        if (!IsDialogMessage(cancelWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    return !cancelled;
}

TEST_F(PrintDialog, ACancelledDocumentPrintsNothing)
{
    const OwnedContext dc(CreateDC(kFileDriver, kPrintToFile, (folder / "cancelled.pdf").c_str(), nullptr));
    // Globals outlast a test, so the flag is reset before the dialog can get a message.
    cancelled = false;
    cancelWindow = createDialog(cancelDialog, {}, cancelProcedure);
    SetDlgItemText(cancelWindow, kDocumentName, "QVWIN - macro.scr");
    SetAbortProc(dc.get(), takeMessages);
    ASSERT_GT(StartDoc(dc.get(), {.lpszDocName = "QVWIN - macro.scr"}), 0);
    TextOut(dc.get(), 0, 0, "first page");
    ASSERT_GT(EndPage(dc.get()), 0);

    driver.settle();
    expectTidyLayout(cancelWindow);
    driver.savePicture("pictures/print_cancel.png", cancelWindow);
    driver.clickControl(cancelWindow, IDCANCEL);
    // The abort procedure now returns false, so this page fails where the first succeeded, and the
    // document can no longer be ended normally.
    EXPECT_EQ(EndPage(dc.get()), SP_APPABORT);
    EXPECT_EQ(EndDoc(dc.get()), SP_ERROR);
    DestroyWindow(cancelWindow);
    // Nothing is left on disk, although one page had been finished before the cancelling.
    EXPECT_EQ(folder.names(), Texts{});
}

} // namespace
} // namespace qv::test
