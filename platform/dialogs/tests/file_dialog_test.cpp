#include "platform/dialogs/file_dialog.h"
#include "testing/driver/dialog_driver.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Texts = std::vector<std::string>;

class FileDialog : public testing::Test {
protected:
    FileDialog()
    {
        for (const char* name : {"b.tif", "A.TIFF", "c.bmp", ".hidden.tif", "zoo/d.tif"})
            folder.write(name, "");
    }

    static HWND list(HWND dialog) { return GetDlgItem(dialog, kFileListId); }

    DialogDriver driver;
    ScratchDirectory folder;
    FileRequest request{.directory = folder.path(), .types = {{"TIFF", "*.tif; *.tiff"}, {"BMP", "*.bmp"}}};
};

TEST_F(FileDialog, ListsFoldersThenMatchingFilesAndBrowsesByMouse)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(listItems(list(dialog)), (Texts{"zoo/", "A.TIFF", "b.tif"}));
        driver.doubleClick(at(list(dialog), 20, 5));
        EXPECT_EQ(GetDlgItemText(dialog, kFileDirectoryId), folder / "zoo/");
        driver.clickControl(dialog, kFileUpId);
        driver.choose(dialog, kFileTypeId, "BMP");
        EXPECT_EQ(listItems(list(dialog)), (Texts{"zoo/", "c.bmp"}));
        driver.doubleClick(at(list(dialog), 20, listRowHeight() + 5));
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.path, folder / "c.bmp");
    EXPECT_EQ(request.fileName, "c.bmp");
    EXPECT_EQ(request.typeIndex, 1);
}

TEST_F(FileDialog, TakesTypedPatternsFoldersAndNamesAndComplainsOfWhatIsMissing)
{
    MessageLog log;
    driver.whenDialog([&](HWND dialog) {
        driver.type("*.b?p\n");
        EXPECT_EQ(listItems(list(dialog)), (Texts{"zoo/", "c.bmp"}));
        driver.type("none.tif\nnowhere/b.tif\nzoo\nd\n");
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.path, folder / "zoo/d.tif");
    EXPECT_EQ(request.directory, folder / "zoo/");
    EXPECT_EQ(log.texts,
              (Texts{"none.tif was not found.", "The folder " + folder / "nowhere/ does not exist."}));

    driver.answerFileDialog("");
    EXPECT_FALSE(GetOpenFileName(request));
}

TEST_F(FileDialog, TheButtonEntersAChosenFolderEvenWithANameInTheField)
{
    request.fileName = "new.tif";
    driver.whenDialog([&](HWND dialog) {
        driver.choose(dialog, kFileListId, "zoo/");
        driver.clickControl(dialog, IDOK);
        driver.clickControl(dialog, kFileUpId);
        driver.choose(dialog, kFileListId, "zoo/");
        driver.fillIn(dialog, kFileNameId, "typed\n");
    });
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.path, folder / "typed.tif");
}

TEST_F(FileDialog, SavingFollowsTheTypeAndAsksBeforeReplacing)
{
    request.fileName = "c.tif";
    driver.whenDialog([&](HWND dialog) {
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

} // namespace
} // namespace qv::test
