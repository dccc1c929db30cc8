/*
 * Plays a user at the open and save dialogs, then checks what they showed and what they left in
 * the request. Each test registers its clicks, typing or answers with the driver before it calls
 * GetOpenFileName or GetSaveFileName, because that call returns only once the dialog has ended.
 * The fixture supplies a scratch folder of five files and a request that starts there. Where a
 * test opens a second dialog, it passes the same request, so the first dialog's results are the
 * second one's starting point.
 */
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "testing/driver/dialog_driver.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Texts = std::vector<std::string>;
using namespace ui;

// The numbers must stay consecutive, since CheckRadioButton clears every button between the first
// and the last before it checks one.
enum { kSmall = 202, kLarge = 203 };

// The drive list and the buttons use the standard dialog's identifiers, so its own code can fill
// and handle them. There is no name field, so the file name must come from the request.
const Dialog photoCd{
    "PHOTOCD", "",
    Column{Group{"Thumbnail Resolution", Radio{kSmall, "&96 x 64"}, Radio{kLarge, "&192 x 128"}},
           Row{Label{"CD ROM Dri&ve:"}, Combo{kFileDriveId, Stretch}},
           Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};

/// Shows the resolution that `customData` holds, and takes the one chosen when OK is pressed.
LRESULT photoCdHook(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // WM_COMMAND brings no pointer to the request, so the one that arrives with WM_INITDIALOG is
    // kept here. This serves one such dialog at a time.
    static FileRequest* request = nullptr;
    if (message == WM_INITDIALOG) {
        request = pointerFrom<FileRequest>(lParam);
        CheckRadioButton(dialog, kSmall, kLarge, request->customData ? kLarge : kSmall);
        return true;
    }
    // Stores 1 for the large size and 0 for the small one, then still returns false, so that the
    // dialog goes on to handle OK itself.
    if (message == WM_COMMAND && wParam == IDOK)
        request->customData = IsDlgButtonChecked(dialog, kLarge);
    return false;
}

/// Comes back to the current directory at the end of the scope.
struct CurrentDirectoryKept {
    ~CurrentDirectoryKept() { changeDirectory(kept); }
    // Read when the object is built, so the object has to be declared before anything changes the
    // directory.
    std::string kept = currentDirectory();
};

class FileDialog : public testing::Test {
protected:
    FileDialog()
    {
        // The names cover an extension in capitals, a type left out by the first filter, a dot
        // file that must not be listed and a file one folder down.
        for (const char* name : {"b.tif", "A.TIFF", "c.bmp", ".hidden.tif", "zoo/d.tif"})
            folder.write(name, "");
    }

    static HWND list(HWND dialog) { return GetDlgItem(dialog, kFileListId); }

    DialogDriver driver;
    ScratchDirectory folder;
    // Reads `folder`, which therefore has to be declared above it.
    FileRequest request{.directory = folder.path(), .types = {{"TIFF", "*.tif; *.tiff"}, {"BMP", "*.bmp"}}};
};

TEST_F(FileDialog, ListsFoldersThenMatchingFilesAndBrowsesByMouse)
{
    driver.whenDialog([&](HWND dialog) {
        // Folders come first, and the files are sorted without regard to case: A.TIFF stands
        // before b.tif.
        EXPECT_EQ(listItems(list(dialog)), (Texts{"zoo/", "A.TIFF", "b.tif"}));
        driver.doubleClick(at(list(dialog), 20, 5));
        EXPECT_EQ(GetDlgItemText(dialog, kFileDirectoryId), folder / "zoo/");
        driver.clickControl(dialog, kFileUpId);
        driver.choose(dialog, kFileTypeId, "BMP");
        EXPECT_EQ(listItems(list(dialog)), (Texts{"zoo/", "c.bmp"}));
        // One row height further down is the second row, c.bmp. Double-clicking a file, unlike a
        // folder, ends the dialog.
        driver.doubleClick(at(list(dialog), 20, listRowHeight() + 5));
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.path, folder / "c.bmp");
    EXPECT_EQ(request.fileName, "c.bmp");
    // Counted from zero, so BMP, the second type, is 1.
    EXPECT_EQ(request.typeIndex, 1);
}

TEST_F(FileDialog, TakesTypedPatternsFoldersAndNamesAndComplainsOfWhatIsMissing)
{
    MessageLog log;
    driver.whenDialog([&](HWND dialog) {
        // A typed pattern replaces the filter of the type and leaves the dialog open; folders stay
        // listed whatever the pattern.
        driver.type("*.b?p\n");
        EXPECT_EQ(listItems(list(dialog)), (Texts{"zoo/", "c.bmp"}));
        // The first two entries only bring complaints, `zoo` enters the folder, and `d` gets the
        // extension of the type and ends the dialog with zoo/d.tif.
        driver.type("none.tif\nnowhere/b.tif\nzoo\nd\n");
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.path, folder / "zoo/d.tif");
    EXPECT_EQ(request.directory, folder / "zoo/");
    // The `/` binds tighter than the `+`, so the rest of the sentence is joined to the folder's
    // path as if it were part of a name.
    EXPECT_EQ(log.texts,
              (Texts{"none.tif was not found.", "The folder " + folder / "nowhere/ does not exist."}));

    driver.answerFileDialog("");
    EXPECT_FALSE(GetOpenFileName(request));
}

TEST_F(FileDialog, TheButtonEntersAChosenFolderEvenWithANameInTheField)
{
    // Fills the name field from the start, so that OK has both a name and a chosen folder to
    // decide between.
    request.fileName = "new.tif";
    driver.whenDialog([&](HWND dialog) {
        driver.choose(dialog, kFileListId, "zoo/");
        driver.clickControl(dialog, IDOK);
        driver.clickControl(dialog, kFileUpId);
        driver.choose(dialog, kFileListId, "zoo/");
        // Enter in the field takes the typed name although zoo/ is chosen again, so the file lands
        // in the starting folder and not in zoo/.
        driver.fillIn(dialog, kFileNameId, "typed\n");
    });
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.path, folder / "typed.tif");
}

TEST_F(FileDialog, SavingFollowsTheTypeAndAsksBeforeReplacing)
{
    request.fileName = "c.tif";
    driver.whenDialog([&](HWND dialog) {
        // Changing the type turns c.tif into c.bmp, which exists, and so OK raises the question.
        // The answer must be set before the click that needs it, and No leaves the dialog open for
        // another name.
        driver.choose(dialog, kFileTypeId, "BMP");
        driver.answerMessageBox(IDNO, "c.bmp already exists");
        driver.clickControl(dialog, IDOK);
        driver.fillIn(dialog, kFileNameId, "fresh\n");
    });
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.path, folder / "fresh.bmp");

    driver.answerFileDialog(folder / "zoo/d", "TIFF");
    driver.answerMessageBox(IDYES, "d.tif already exists");
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.path, folder / "zoo/d.tif");
}

TEST_F(FileDialog, AHookRunsATemplateThatShowsOnlyADriveAndItsOwnChoice)
{
    const ScratchDirectory disc;
    disc.write("overview.pcd", "");
    // Makes the scratch folder drive D. The entry has to be there before the dialog fills its
    // drive list.
    WritePrivateProfileString("Drives", "D", disc.path(), joinPath(configurationDirectory(), "win.ini"));
    // Replaces the fixture's request as a whole. The name keeps its own extension although the
    // only type is *.gal, and `customData` of 1 makes the hook check the large size.
    request = {.title = "Photo CD",
               .directory = folder.path(),
               .fileName = "overview.pcd",
               .types = {{"Gallery File", "*.gal"}},
               .flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
               .templateModule = moduleAt(&photoCd),
               .templateName = "PhotoCD",
               .hook = photoCdHook,
               .customData = 1};
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Photo CD");
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kLarge));
        EXPECT_EQ(listItems(GetDlgItem(dialog, kFileDriveId)), (Texts{"c:", "d:"}));
        EXPECT_EQ(selectedListItem(GetDlgItem(dialog, kFileDriveId)), "c:");
        // Moves the dialog to the folder of drive D, where the name from the request is then
        // found.
        driver.choose(dialog, kFileDriveId, "d:");
        driver.clickControl(dialog, kSmall);
        driver.savePicture("pictures/hooked_file_dialog.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.path, disc / "overview.pcd");
    EXPECT_EQ(request.customData, 0);
}

TEST_F(FileDialog, AHookMayEndTheDialogItselfWithTheFolderInView)
{
    std::string seen;
    // The hook is a plain function pointer, so its lambda can capture nothing; a static variable
    // can be used without a capture.
    static std::string* folderSeen = &seen;
    request.flags |= OFN_ENABLEHOOK;
    request.hook = [](HWND dialog, uint16_t message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message != WM_COMMAND || wParam != IDOK)
            return false;
        *folderSeen = GetDlgItemText(dialog, kFileDirectoryId);
        EndDialog(dialog, IDOK);
        // Returning true keeps the dialog's own handling of OK from running, so no path is ever
        // stored.
        return true;
    };
    driver.whenDialog([&](HWND dialog) {
        driver.choose(dialog, kFileListId, "zoo/");
        driver.clickControl(dialog, IDOK);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_TRUE(GetSaveFileName(request));
    // The hook gets OK before the dialog can enter the chosen zoo/, so the starting folder is
    // still in view.
    EXPECT_EQ(seen, folder / "");
    EXPECT_EQ(request.path, "") << "nothing was chosen";
}

TEST_F(FileDialog, SeveralFilesAreChosenByMouseOrByName)
{
    folder.write("with blank.tif", "");
    request.flags |= OFN_ALLOWMULTISELECT;
    driver.whenDialog([&](HWND dialog) {
        driver.choose(dialog, kFileListId, "A.TIFF");
        driver.keyDown(VK_CONTROL);
        driver.choose(dialog, kFileListId, "with blank.tif");
        driver.keyUp(VK_CONTROL);
        // A name with a blank is quoted, because blanks separate the names in the field.
        EXPECT_EQ(GetDlgItemText(dialog, kFileNameId), "A.TIFF \"with blank.tif\"");
        driver.clickControl(dialog, IDOK);
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.fileNames, (Texts{"A.TIFF", "with blank.tif"}));
    EXPECT_EQ(request.path, folder / "A.TIFF");

    MessageLog log;
    driver.whenDialog([&](HWND dialog) {
        // One missing name holds back the whole entry: b.tif is not taken alone and the dialog
        // stays open. In the next entry several blanks count as one, and the order typed is kept.
        driver.fillIn(dialog, kFileNameId, "b.tif none.tif\n");
        driver.fillIn(dialog, kFileNameId, "\"with blank.tif\"   b.tif\n");
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.fileNames, (Texts{"with blank.tif", "b.tif"}));
    EXPECT_EQ(log.texts, Texts{"none.tif was not found."});
}

TEST_F(FileDialog, AMissingFileIsTakenWhenTheUserAgreesAndItsFolderBecomesCurrent)
{
    // Without OFN_NOCHANGEDIR the dialog changes the current directory. As a local, this restores
    // it before the fixture and its scratch folder go.
    const CurrentDirectoryKept keep;
    request.flags = OFN_CREATEPROMPT | OFN_READONLY;
    driver.whenDialog([&](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kFileReadOnlyId)));
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kFileReadOnlyId));
        driver.savePicture("pictures/file_dialog.png", dialog);
        // Clears the box that OFN_READONLY had checked, which removes the flag from the request on
        // return.
        driver.clickControl(dialog, kFileReadOnlyId);
        driver.answerMessageBox(IDNO, "new.tif\nThis file does not exist.");
        driver.fillIn(dialog, kFileNameId, "zoo/new\n");
        driver.answerMessageBox(IDYES, "new.tif\nThis file does not exist.");
        driver.clickControl(dialog, IDOK);
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.path, folder / "zoo/new.tif");
    EXPECT_FALSE(request.flags & OFN_READONLY);
    EXPECT_EQ(currentDirectory() + "/", folder / "zoo/");

    // The request still points to zoo/ from the first dialog. `defaultExtension` wins over the
    // type, so `other` becomes other.bmp and not other.tif.
    request.flags = OFN_NOCHANGEDIR;
    request.defaultExtension = "bmp";
    driver.answerFileDialog("other");
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.path, folder / "zoo/other.bmp") << "no question without a flag that asks";
}

} // namespace
} // namespace qv::test
