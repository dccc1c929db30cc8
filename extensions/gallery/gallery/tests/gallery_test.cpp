/*
 * Runs the gallery inside a live host and checks what its window shows, which statements are
 * recorded and what is left on disk. The Gallery fixture makes image files through the host and
 * works the window's menus and dialogs; GalleryChanges begins with a gallery of three files to
 * change. Answers to dialogs must be queued before the menu item that raises them is picked.
 * Gallery files are read back page by page, and Snapshot compares and restores a directory for the
 * test that makes file operations fail.
 */
#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/gallery/file/gallery_file.h"
#include "platform/controls/button.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/gdi/rect.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/clipboard.h"
#include "platform/user/menu.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/window.h"
#include "testing/application/running_app.h"
#include "testing/faults.h"
#include "testing/photo_cd.h"
#include "testing/progress_log.h"

#include <gmock/gmock.h>
#include <map>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The id of the child window that holds the grid of thumbnails; positions of cells are counted
// from it.
constexpr int kArea = 101;

/// Image files of every format that the host writes, and a gallery window to show them.
class Gallery : public ::testing::Test, protected RunningApp {
protected:
    /// The host's file selection starts in the current directory.
    Gallery() { changeDirectory(scratch.path()); }
    ~Gallery() override { changeDirectory(home_); }

    /// Saves an image through the host under that name in the scratch directory.
    std::string saved(OwnedImage image, const std::string& name)
    {
        // Goes through the host, so the file is written by the same code that a user's file would
        // be. The document is closed again, which keeps the image counts of the tests at zero.
        open(std::move(image));
        const std::string path = scratch / name;
        run(formatText("QvWsSaveAs(\"%s\", \"\")\nQvDocClose()", path.c_str()));
        // The bare name and not the path, because the file selection starts in the scratch
        // directory and takes several names at once.
        return name;
    }

    HWND area() { return findControl(shown_, kArea); }

    void showGallery()
    {
        EXPECT_EQ(record([&] { pick({"File", "Gallery"}); }), "QvGalShow(1)\n");
        shown_ = findDialog();
        // A fatal failure here ends only this method, not the test that called it.
        ASSERT_TRUE(shown_);
    }

    /// Names files of the scratch directory in the host's file selection.
    void chooseFiles(const std::vector<std::string>& names)
    {
        std::string typed;
        // Spaces part the names, as in "gray.tif colour.bmp", so a name must not contain one.
        for (const std::string& name : names)
            typed += (typed.empty() ? "" : " ") + name;
        whenDialog([this, typed](HWND dialog) {
            SetDlgItemText(dialog, kFileNameId, typed);
            clickControl(dialog, IDOK);
        });
    }

    std::string galleryPath(const char* name) const { return scratch / name; }

    /// Makes a gallery through the window's New command.
    void makeGallery(const char* name, const std::vector<std::string>& files)
    {
        // New asks twice, first for the gallery file and then for the images, so the answers are
        // queued in that order before the menu item is picked.
        answerFileDialog(galleryPath(name));
        chooseFiles(files);
        pickMenu(shown_, {"File", "New..."});
    }

    POINT onCell(int column, int row, int side = 128)
    {
        // The middle of a thumbnail. With a side of 128 a cell is 148 wide and 168 high, so column
        // 2, row 1 gives x = 2 * 148 + 20 + 74 = 390 and y = 168 + 10 + 64 = 242.
        return at(area(), column * (side + 20) + 20 + (side + 20) / 2, row * (side + 40) + 10 + side / 2);
    }

    /// Pictures land beside the test program's others, whatever the current directory.
    void picture(const std::string& name, HWND window = {})
    {
        savePicture(joinPath(home_, "pictures/" + name), window);
    }

    HWND shown_;

private:
    // Read while the members are set up, before the constructor's body changes the directory. It
    // is therefore where the program started, to which the destructor returns.
    std::string home_ = currentDirectory();
};

/// None when the file cannot be read.
std::vector<qv::gallery::Page> pagesOf(const std::string& gallery)
{
    // An unreadable file and one without pages look the same here, so tests that expect pages must
    // check the number or the paths.
    return qv::gallery::readPages(gallery).value_or(std::vector<qv::gallery::Page>{});
}

// The paths come in the order of the pages, which lets a test check a sort by the file and not by
// the window.
std::vector<std::string> pagePaths(const std::string& gallery)
{
    std::vector<std::string> paths;
    for (const qv::gallery::Page& page : pagesOf(gallery))
        paths.push_back(page.items.path);
    return paths;
}

TEST_F(Gallery, ANewGalleryShowsItsFilesAndTiffinfoReadsIt)
{
    const std::vector<std::string> files = {
        saved(randomImage(IMT_GRAY, 300, 100), "gray.tif"),
        saved(randomImage(IMT_RGB, 80, 120), "colour.bmp"),
        saved(randomImage(IMT_PALETTE, 40, 40), "palette.gif"),
        saved(randomImage(IMT_BILEVEL, 64, 32), "bilevel.pcx"),
    };
    showGallery();
    // The name is given with .tif, and the gallery is expected under .gal.
    const std::string recorded = record([&] { makeGallery("photos.tif", files); });
    const std::string gallery = galleryPath("photos.gal");
    EXPECT_THAT(recorded, HasSubstr(formatText("QvGalNew(\"%s\")\n", gallery.c_str())));
    EXPECT_THAT(recorded, HasSubstr("QvGalAdd(\""));
    std::vector<std::string> expected;
    for (const std::string& name : files)
        expected.push_back(scratch / name);
    EXPECT_THAT(pagePaths(gallery), ElementsAreArray(expected));
    // A reader that shares no code with the gallery checks the file. Its error output joins the
    // rest, so a failure shows the reason.
    const CommandResult info = runCommand("tiffinfo '" + gallery + "' 2>&1");
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_EQ(GetWindowText(shown_), "Gallery - photos.gal");
    picture("gallery_window.png", shown_);
    // Four entries fill less than the grid: the cells after them are light gray, and nothing scrolls.
    EXPECT_EQ(pixel(onCell(2, 1)), RGB(192, 192, 192));
    // Four entries in three columns take two rows, which both fit, so the position must stay at 0.
    SendMessage(shown_, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(GetScrollPos(shown_, SB_VERT), 0);
    // The host's menu item stays checked while the window is open.
    constexpr int kGalleryItem = 801;
    EXPECT_EQ(GetMenuState(GetMenu(frame()), kGalleryItem, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Picking the item while the window is open records nothing, so a replay does not show the
    // window twice.
    EXPECT_EQ(record([&] { pick({"File", "Gallery"}); }), "");
    EXPECT_EQ(record([&] { pickMenu(shown_, {"File", "Exit"}); }), "QvGalShow(0)\n");
    EXPECT_EQ(GetMenuState(GetMenu(frame()), kGalleryItem, MF_BYCOMMAND) & MF_CHECKED, 0);
}

/// The files of a directory and one level below it, with the times of their last change.
class Snapshot {
public:
    explicit Snapshot(const std::string& directory) : directory_(directory)
    {
        for (const std::string& name : namesIn(directory)) {
            // The file is opened for its time alone; value() throws if that cannot be read, so a
            // snapshot is not left half made without notice.
            const File file(openFile(joinPath(directory, name), FileMode::Read));
            files_[name] = {readWholeFile(joinPath(directory, name)).value_or(""),
                            fileDateTime(file.get()).value()};
        }
    }

    /// Puts the directory back as it was.
    void restore() const
    {
        // Works in two steps: files that have appeared since are removed, then the kept ones are
        // put back. Directories are left alone.
        for (const std::string& name : namesIn(directory_)) {
            if (!files_.contains(name))
                removeFile(joinPath(directory_, name));
        }
        for (const auto& [name, file] : files_) {
            const std::string path = joinPath(directory_, name);
            // A file that has been deleted reads as nothing, which differs from any bytes, so it
            // is written anew as well.
            if (readWholeFile(path) != file.bytes)
                writeWholeFile(path, file.bytes);
            const File open(openFile(path, FileMode::Update));
            // Comes after the writing, which itself sets the time. The times matter because the
            // gallery's stamps and the comparison of snapshots depend on them.
            setFileDateTime(open.get(), file.written);
        }
    }

    bool operator==(const Snapshot& other) const { return files_ == other.files_; }
    std::vector<std::string> names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : files_)
            names.push_back(entry.first);
        return names;
    }

private:
    struct Kept {
        std::string bytes;
        DosDateTime written;
        bool operator==(const Kept& other) const
        {
            return bytes == other.bytes && written.date == other.written.date &&
                   written.time == other.written.time;
        }
    };

    static std::vector<std::string> namesIn(const std::string& directory)
    {
        std::vector<std::string> names;
        // A directory adds only the files in it, under names such as "moved/c.tif". An empty one
        // leaves no trace in the snapshot.
        for (const DirectoryEntry& entry : listDirectory(directory)) {
            if (!entry.isDirectory) {
                names.push_back(entry.name);
                continue;
            }
            for (const DirectoryEntry& inner : listDirectory(joinPath(directory, entry.name)))
                names.push_back(entry.name + "/" + inner.name);
        }
        return names;
    }

    std::string directory_;
    std::map<std::string, Kept> files_;
};

/// A gallery of three files, made by statements, with a directory beside it to move files into.
class GalleryChanges : public Gallery {
protected:
    GalleryChanges()
    {
        makeDirectory(files_);
        makeDirectory(joinPath(files_, "moved"));
        // The first letter of the name is the seed, so the three images differ and a thumbnail on
        // the wrong page can be noticed.
        for (const char* name : {"c.tif", "a.bmp", "b.tif"})
            saved(randomImage(IMT_GRAY, 60, 40, name[0]), std::string("files/") + name);
        showGallery();
        // The names are added out of order, c, a, b, so that a sort by name has something to
        // change.
        run(formatText("QvGalNew(\"%s\")\nQvGalAdd(\"%s c.tif a.bmp b.tif\")", gallery_.c_str(),
                       files_.c_str()));
    }

    /// The gallery as it was made, with the first and last entries tagged.
    void reopen()
    {
        // Closes first, so the gallery is read from the file again and nothing of the last change
        // stays in memory. Three entries make these tags fall on c.tif and b.tif.
        run(formatText("QvGalClose()\nQvGalOpen(\"%s\")\nQvGalTag(0, 1)\nQvGalTag(-2, 1)", gallery_.c_str()));
    }

    void chooseMoved()
    {
        whenDialog([this](HWND dialog) {
            constexpr int kDirectories = 1001;
            for (const char* directory : {"[files]", "[moved]"}) {
                choose(dialog, kDirectories, directory);
                // Choosing a line does not enter the directory; the list box's double-click notice
                // does. It is sent once for each level, first files and then moved.
                SendMessage(dialog, WM_COMMAND, kDirectories, MAKELONG(0, LBN_DBLCLK));
            }
            clickControl(dialog, IDOK);
        });
        pickMenu(shown_, {"Edit", "Move..."});
    }

    const std::string files_ = scratch / "files";
    const std::string gallery_ = scratch / "files/pictures.gal";
};

// Each change first runs undisturbed to learn the pages it should leave. It is then repeated from
// the same start with one read, write or close failing at a time, and must either leave the
// directory unchanged or do the whole change without a message.
TEST_F(GalleryChanges, AFailedReadWriteOrCloseLeavesEveryFileAsItWas)
{
    // b.tif changes, so that Update has a page to make anew.
    saved(randomImage(IMT_GRAY, 30, 50, 9), "files/b.tif");
    {
        const File file(openFile(joinPath(files_, "b.tif"), FileMode::Update));
        // Sets a time of its own, because DOS times count in steps of two seconds and the new file
        // could otherwise carry the time of the old one.
        setFileDateTime(file.get(), DosDateTime{.date = 0x5A21, .time = 0x6000});
    }
    // Taken after b.tif has changed, so each restored start has work for Update.
    const Snapshot before(files_);
    struct Change {
        const char* name;
        std::function<void()> act;
    };
    const Change changes[] = {
        {"update", [&] { run("QvGalUpdate()"); }},
        {"remove", [&] { run("QvGalRemove(0)"); }},
        {"remove from disk", [&] { run("QvGalRemove(1)"); }},
        {"sort", [&] { run("QvGalSort(0, 1)"); }},
        {"move", [&] { chooseMoved(); }},
    };
    MessageLog messages;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        before.restore();
        reopen();
        change.act();
        const Snapshot after(files_);
        const std::vector<std::string> pagesAfter = pagePaths(gallery_);
        // Makes sure that the change does something at all; otherwise an unchanged directory would
        // prove nothing later.
        EXPECT_FALSE(after == before);
        run("QvGalClose()");
        for (const Fault fault : {Fault::Read, Fault::Write, Fault::Close}) {
            const int failures = failEach(fault, [&](Failure& failure) {
                before.restore();
                reopen();
                // Drops what restoring and reopening may have told, so that the texts left belong
                // to the change alone.
                messages.texts.clear();
                failure.during(change.act);
                // Closing comes outside the failure, so the fault strikes only the change itself.
                run("QvGalClose()");
                // A round in which no operation failed has nothing to judge.
                if (!failure.happened())
                    return;
                // Either the change failed, leaving everything as it was, or it got round the fault and is
                // whole.
                const bool whole = messages.texts.empty() && pagePaths(gallery_) == pagesAfter;
                EXPECT_TRUE(Snapshot(files_) == before || whole) << ::testing::PrintToString(messages.texts);
            });
            // Without one failure the checks above would not have run, and the test would pass
            // empty.
            EXPECT_GT(failures, 0);
        }
    }
}

TEST_F(GalleryChanges, TheGridScrollsAndOnlyVisibleCellsTakeClicks)
{
    // Four more entries, one of them c.tif for the second time, make seven: a file may stand in a
    // gallery more than once.
    run(formatText("QvGalAdd(\"%s c.tif a.bmp b.tif c.tif\")", files_.c_str()));
    // A click only selects, which is not recorded as a statement, unlike the tagging by the right
    // button below.
    EXPECT_EQ(record([&] { click(onCell(1, 0)); }), "");
    EXPECT_EQ(record([&] { click(onCell(2, 1)); }), "");
    // Seven entries in three columns and two full rows scroll from row 0 to row 2.
    for (int i = 0; i < 4; ++i)
        SendMessage(shown_, WM_VSCROLL, SB_LINEDOWN);
    SendMessage(shown_, WM_VSCROLL, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(shown_, SB_VERT), 2);
    picture("gallery_scrolled.png", shown_);
    // Row 2 is at the top now: entry 6 alone, and the cell beside it is empty.
    EXPECT_EQ(record([&] { click(onCell(0, 0), VK_RBUTTON); }), "QvGalTag(6, 1)\n");
    EXPECT_EQ(record([&] { click(onCell(1, 0), VK_RBUTTON); }), "");
    // The point lies at x = 208, y = 30, inside the second cell of the top row, and must show the
    // light gray of an empty cell.
    EXPECT_EQ(pixel(at(area(), 20 + 148 + 40, 10 + 20)), RGB(192, 192, 192));
    // Back at row 0 the same place on the screen means entry 0 again, where it meant entry 6
    // before.
    SendMessage(shown_, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(0, 0));
    SendMessage(shown_, WM_VSCROLL, SB_ENDSCROLL);
    EXPECT_EQ(record([&] { click(onCell(0, 0), VK_RBUTTON); }), "QvGalTag(0, 1)\n");
    // Column 1 of the top row is entry 1, which is a.bmp in the order c, a, b.
    EXPECT_EQ(record([&] { doubleClick(onCell(1, 0)); }), "QvGalImageOpen(1)\n");
    EXPECT_EQ(imageCount(), 1U);
    EXPECT_THAT(GetWindowText(activeWindow()), HasSubstr("a.bmp"));
    picture("gallery_selected.png", shown_);
}

TEST_F(GalleryChanges, StatementsActOnTheEntriesThatTheyName)
{
    // The entries are 0 to 2, so the tag for 3 finds none and only the last, b.tif, is tagged.
    run("QvGalTag(3, 1)\nQvGalTag(-2, 1)\nQvGalImageOpen(-3)");
    EXPECT_EQ(imageCount(), 1U);
    EXPECT_THAT(GetWindowText(activeWindow()), HasSubstr("b.tif"));
    run("QvDocClose()\nQvGalImageOpen(99)");
    // The first image was closed before, so this title comes from the new statement: 99 lies past
    // the end and opens the last entry.
    EXPECT_THAT(GetWindowText(activeWindow()), HasSubstr("b.tif"));
    run("QvDocClose()\nQvGalImageOpen(-1)");
    // Here -1 stands for the whole gallery, so three images open, and as many must be closed
    // again.
    EXPECT_EQ(imageCount(), 3U);
    run("QvDocClose()\nQvDocClose()\nQvDocClose()");

    // Sorting by name writes the file in the new order; by size, the larger image first.
    run("QvGalSort(0, 0)");
    EXPECT_THAT(pagePaths(gallery_),
                ElementsAre(joinPath(files_, "a.bmp"), joinPath(files_, "b.tif"), joinPath(files_, "c.tif")));
    // In RGB the image takes 60 * 3 * 40 = 7200 bytes, against 2400 for each of the gray ones,
    // which makes it the largest.
    saved(randomImage(IMT_RGB, 60, 40), "files/a.bmp");
    // The update has to come before the sort, which compares the sizes held in the entries and not
    // those of the files.
    run("QvGalUpdate()\nQvGalSort(1, 1)");
    EXPECT_EQ(pagePaths(gallery_).front(), joinPath(files_, "a.bmp"));

    run("QvGalTag(-1, 1)\nQvGalRemove(0)");
    // A gallery that loses its last entry loses its file as well, while the images stay, since the
    // statement's 0 spares the disk.
    EXPECT_FALSE(pathExists(gallery_));
    EXPECT_TRUE(pathExists(joinPath(files_, "a.bmp")));
    EXPECT_EQ(GetWindowText(shown_), "Gallery");
    // With no gallery open there is nothing to update, so the menu item must be gray.
    EXPECT_EQ(GetMenuState(GetMenu(shown_), 1008, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    run("QvGalShow(0)");
    EXPECT_FALSE(IsWindow(shown_));
    // Without the window, statements do nothing.
    run(formatText("QvGalShow(1)\nQvGalOpen(\"%s\")", gallery_.c_str()));
    EXPECT_FALSE(findDialog("Gallery"));
}

TEST_F(Gallery, TheFileDialogsNameGalleryFilesAndNewWithoutFilesLeavesOneAlone)
{
    const std::string image = saved(randomImage(IMT_RGB, 50, 20), "one.tif");
    showGallery();
    // A name with another extension, or none, becomes a gallery file's.
    whenDialog([this](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "New Gallery File");
        picture("new_gallery_dialog.png", dialog);
        SetDlgItemText(dialog, kFileNameId, galleryPath("photos.tif"));
        clickControl(dialog, IDOK);
    });
    chooseFiles({image});
    pickMenu(shown_, {"File", "New..."});
    // Given as photos.tif, the gallery must be found as photos.gal with the one image on its page.
    EXPECT_THAT(pagePaths(galleryPath("photos.gal")), ElementsAre(scratch / "one.tif"));
    makeGallery("plain", {image});
    EXPECT_TRUE(pathExists(galleryPath("plain.gal")));
    // Position 2 counts from 0, so this is the menu after File and Edit, which has one item for
    // each open gallery.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(shown_), 2)), 2);

    // Replacing is asked about the final name; choosing no files then leaves the old file alone.
    const std::string before = scratch.read("photos.gal");
    // The three answers are queued in the order of the questions: the name, whether to replace the
    // file, and the images, of which none are chosen.
    answerFileDialog(galleryPath("photos"));
    answerMessageBox(IDYES, "photos.gal already exists");
    answerFileDialog("");
    pickMenu(shown_, {"File", "New..."});
    EXPECT_EQ(scratch.read("photos.gal"), before);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(shown_), 2)), 2);

    whenDialog([this](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Open Gallery File");
        picture("open_gallery_dialog.png", dialog);
        SetDlgItemText(dialog, kFileNameId, galleryPath("photos.gal"));
        clickControl(dialog, IDOK);
    });
    // A gallery that is already open is not opened a second time; the message takes its place.
    answerMessageBox(IDOK, "Gallery already loaded.");
    pickMenu(shown_, {"File", "Open..."});

    // Deleting an open gallery's file closes it too.
    answerFileDialog(galleryPath("photos.gal"));
    answerMessageBox(IDYES, "Ok to delete gallery: ");
    EXPECT_EQ(record([&] {
                  pickMenu(shown_, {"File", "Delete..."});
              }),
              formatText("QvGalDelete(\"%s\")\n", galleryPath("photos.gal").c_str()));
    EXPECT_FALSE(pathExists(galleryPath("photos.gal")));
    // One item fewer shows that the gallery was closed, and the other one becomes active.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(shown_), 2)), 1);
    EXPECT_EQ(GetWindowText(shown_), "Gallery - plain.gal");
}

TEST_F(GalleryChanges, TheSortAndMoveDialogsAndTheViewMenu)
{
    whenDialog([this](HWND dialog) {
        picture("sort_dialog.png", dialog);
        // The recorded statement below checks both choices: its first 1 is the size and its second
        // the descending order.
        choose(dialog, 105, "Size");
        clickControl(dialog, 102);
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(record([&] { pickMenu(shown_, {"Edit", "Sort..."}); }), "QvGalSort(1, 1)\n");

    // The tag is set before the second gallery is made, because statements act on the active one
    // and the move below needs a tagged entry in pictures.gal.
    run(formatText("QvGalTag(0, 1)\nQvGalNew(\"%s\")", galleryPath("second.gal").c_str()));
    EXPECT_EQ(GetWindowText(shown_), "Gallery - second.gal");
    EXPECT_EQ(record([&] { pickMenu(shown_, {"View", "pictures.gal"}); }), "QvGalSetActive(10000)\n");
    EXPECT_EQ(GetWindowText(shown_), "Gallery - pictures.gal");
    // 10000 is the first gallery, so 10003 would be the fourth. Only two are open, and the active
    // one must stay.
    run("QvGalSetActive(10003)");
    EXPECT_EQ(GetWindowText(shown_), "Gallery - pictures.gal");

    whenDialog([this](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Move Tagged Images");
        picture("move_dialog.png", dialog);
        // Cancelled once, the move must leave the tag, as the next one relies on it.
        clickControl(dialog, IDCANCEL);
    });
    pickMenu(shown_, {"Edit", "Move..."});
    chooseMoved();
    const std::string moved = joinPath(files_, "moved/c.tif");
    EXPECT_TRUE(pathExists(moved));
    EXPECT_FALSE(pathExists(joinPath(files_, "c.tif")));
    EXPECT_THAT(pagePaths(gallery_), ::testing::Contains(moved));
    // The page of a moved file is still found: sorting keeps every thumbnail.
    run("QvGalSort(0, 0)");
    // The sort looks at file names without directories, so c.tif still comes last after its move.
    EXPECT_EQ(pagePaths(gallery_).back(), moved);
}

/// Of a button in the dialog's page.
bool checked(HWND dialog, int id)
{
    // The button sits on a page within the dialog, and IsDlgButtonChecked looks only among a
    // window's own children. So the button is found first and its parent asked.
    const HWND button = findControl(dialog, id);
    return IsDlgButtonChecked(GetParent(button), id);
}

TEST_F(Gallery, ThePreferencesPageSetsTheSideOfNewGalleries)
{
    const std::string image = saved(randomImage(IMT_GRAY, 200, 100), "wide.tif");
    showGallery();
    // Opens the preferences, clicks a button unless it is 0, and closes them with the given
    // answer.
    const auto preferences = [&](int button, int answer) {
        whenDialog([=, this](HWND dialog) {
            picture("preferences.png", dialog);
            EXPECT_TRUE(checked(dialog, 100));
            if (button)
                clickControl(dialog, button);
            clickControl(dialog, answer);
        });
        pick({"File", "Preferences..."});
    };
    const auto side = [&](const char* name) {
        makeGallery(name, {image});
        // The image is 200 by 100, so its width fills the square and equals the side of the
        // thumbnails.
        return pagesOf(galleryPath(name)).front().width;
    };
    // A choice that is cancelled must not last: the gallery made next still has the default side
    // of 128.
    preferences(103, IDCANCEL);
    EXPECT_EQ(side("first.gal"), 128);
    preferences(102, IDOK);
    EXPECT_EQ(side("second.gal"), 64);
    whenDialog([this](HWND dialog) {
        // Opened again, the page must show the side kept by the last OK.
        EXPECT_TRUE(checked(dialog, 102));
        EXPECT_FALSE(checked(dialog, 104));
        clickControl(dialog, IDOK);
    });
    pick({"File", "Preferences..."});
}

TEST_F(Gallery, FiftyImagesOfEveryFormatAndTypeGoThroughEveryCommand)
{
    struct Format {
        const char* extension;
        std::vector<PixelType> types;
    };
    const std::vector<Format> formats = {
        {"tif", {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB, IMT_GRAY12, IMT_FLOAT}},
        {"bmp", {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB}},
        {"jpg", {IMT_GRAY, IMT_RGB}},
        {"gif", {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE}},
        {"pcx", {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB}},
        {"tga", {IMT_GRAY, IMT_PALETTE, IMT_RGB}},
        {"pct", {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB}},
        {"ras", {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB}},
        {"cut", {IMT_GRAY, IMT_PALETTE}},
        {"eps", {IMT_GRAY, IMT_RGB}},
    };
    std::vector<std::string> names;
    for (size_t i = 0; names.size() < 50; ++i) {
        const Format& format = formats[i % formats.size()];
        // The type moves on after each round of the ten formats. For i = 13 the format is number
        // 3, gif, and the type number 1, gray.
        const PixelType type = format.types[(i / formats.size()) % format.types.size()];
        // Widths run from 20 to 319 and heights from 10 to 209 in a mixed order; i = 13 gives 201
        // by 99. Wide and tall images both occur.
        const int width = 20 + int(i * 37 % 300);
        const int height = 10 + int(i * 53 % 200);
        names.push_back(saved(randomImage(type, width, height, unsigned(i)),
                              formatText("image%02zu.%s", i, format.extension)));
    }
    showGallery();
    makeGallery("fifty.gal", names);
    const std::string gallery = galleryPath("fifty.gal");
    ASSERT_EQ(pagePaths(gallery).size(), 50U);
    const CommandResult info = runCommand("tiffinfo '" + gallery + "' 2>&1");
    EXPECT_EQ(info.exitCode, 0) << info.output;
    // The name of the last image shows that the reader got to the last page.
    EXPECT_THAT(info.output, HasSubstr("image49"));

    // Down to the last row, where entries 48 and 49 are; tag both with the mouse.
    for (int i = 0; i < 20; ++i)
        SendMessage(shown_, WM_VSCROLL, SB_PAGEDOWN);
    SendMessage(shown_, WM_VSCROLL, SB_ENDSCROLL);
    // Fifty entries in three columns take 17 rows, so the last is row 16 and begins with entry 48.
    EXPECT_EQ(GetScrollPos(shown_, SB_VERT), 16);
    EXPECT_EQ(record([&] { click(onCell(0, 0), VK_RBUTTON); }), "QvGalTag(48, 1)\n");
    EXPECT_EQ(record([&] { click(onCell(1, 0), VK_RBUTTON); }), "QvGalTag(49, 1)\n");
    picture("fifty_last_row.png", shown_);

    // The clipboard gets the selected image.
    SendMessage(shown_, WM_VSCROLL, SB_THUMBPOSITION, 0);
    SendMessage(shown_, WM_VSCROLL, SB_ENDSCROLL);
    // Copy works on the selected entry, so one is selected first; the tags on 48 and 49 stay for
    // the removal.
    click(onCell(0, 0));
    pickMenu(shown_, {"Edit", "Copy"});
    ASSERT_TRUE(OpenClipboard(frame()));
    EXPECT_TRUE(GetClipboardData(CF_DIB));
    CloseClipboard();

    // Remove From Disk asks for each: one file goes, one stays on disk, and both leave the gallery.
    answerMessageBox(IDYES, "image48");
    // Yes and No both take the entry out of the gallery, which must shrink by two, but only Yes
    // deletes the file.
    answerMessageBox(IDNO, "image49");
    EXPECT_EQ(record([&] { pickMenu(shown_, {"Edit", "Remove From Disk"}); }), "QvGalRemove(1)\n");
    EXPECT_FALSE(pathExists(scratch / names[48]));
    EXPECT_TRUE(pathExists(scratch / names[49]));
    ASSERT_EQ(pagePaths(gallery).size(), 48U);

    // A changed file gets a new page, by the menu; the statements sort and tag.
    saved(randomImage(IMT_RGB, 400, 300, 99), names[0]);
    {
        const File file(openFile(scratch / names[0], FileMode::Update));
        // A time of its own makes the stamp differ from the one in the gallery, which is how
        // Update finds the file.
        setFileDateTime(file.get(), DosDateTime{.date = 0x5A21, .time = 0x6000});
    }
    EXPECT_EQ(record([&] { pickMenu(shown_, {"File", "Update"}); }), "QvGalUpdate()\n");
    const std::vector<qv::gallery::Page> pages = pagesOf(gallery);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().items.sourceWidth, 400);
    EXPECT_EQ(pages.front().items.stamp, qv::gallery::stampOf(scratch / names[0]));
    run("QvGalSort(1, 1)\nQvGalTag(0, 1)\nQvGalTag(1, 1)");
    // At 400 * 3 * 300 = 360000 bytes the new image is larger than any of the others, which reach
    // 319 * 3 * 209 = 200013 at most.
    EXPECT_EQ(pagesOf(gallery).front().items.sourceWidth, 400);
    makeDirectory(scratch / "kept");
    whenDialog([this](HWND dialog) {
        choose(dialog, 1001, "[kept]");
        SendMessage(dialog, WM_COMMAND, 1001, MAKELONG(0, LBN_DBLCLK));
        clickControl(dialog, IDOK);
    });
    pickMenu(shown_, {"Edit", "Move..."});
    EXPECT_TRUE(pathExists(scratch / ("kept/" + names[0])));
    // The tags are cleared first because those set before the move may still stand; then one entry
    // is tagged and 48 become 47.
    run("QvGalTag(-1, 0)\nQvGalTag(2, 1)\nQvGalRemove(0)");
    EXPECT_EQ(pagePaths(gallery).size(), 47U);
    EXPECT_EQ(info.exitCode, runCommand("tiffinfo '" + gallery + "' >/dev/null 2>&1").exitCode);
}

TEST_F(GalleryChanges, ASkippedPageKeepsTheOthersWithTheirEntries)
{
    // The right pixels for each path, taken while the gallery is intact, against which the pages
    // are compared later.
    std::map<std::string, std::vector<Rgb>> thumbnails;
    for (const qv::gallery::Page& page : pagesOf(gallery_))
        thumbnails[page.items.path] = page.pixels;
    // Each round removes a page from the file, so the bytes are kept and written back for the
    // next.
    const std::string made = scratch.read("files/pictures.gal");
    const MessageLog messages;
    run("QvGalClose()");
    // Whenever a read fails as the gallery opens, the entries that are left keep their own pages.
    EXPECT_GT(failEach(Fault::Read,
                       [&](Failure& failure) {
                           failure.during([&] { run(formatText("QvGalOpen(\"%s\")", gallery_.c_str())); });
                           // Removing rewrites the file from the entries' page numbers. Had they
                           // been counted anew after a skipped page, a path would end up with its
                           // neighbour's pixels.
                           run("QvGalTag(0, 1)\nQvGalRemove(0)\nQvGalClose()");
                           for (const qv::gallery::Page& page : pagesOf(gallery_))
                               EXPECT_EQ(page.pixels, thumbnails[page.items.path]) << page.items.path;
                           writeWholeFile(gallery_, made);
                       }),
              0);
}

TEST_F(GalleryChanges, ACancelledPhotoCdLoadingAndTooLongAPathAddNothing)
{
    // A directory name of 250 letters makes the whole path too long, and the gallery must keep its
    // three entries.
    const std::string longDirectory = joinPath(files_, std::string(250, 'd'));
    run(formatText("QvGalAdd(\"%s c.tif\")", longDirectory.c_str()));
    EXPECT_EQ(pagePaths(gallery_).size(), 3U);

    const ScratchDirectory disc;
    makePhotoCd(disc, "DISC", {{"IMG0001.PCD", {9, 9, 9}, {9, 9, 9}}, {"IMG0002.PCD", {9, 9, 9}, {9, 9, 9}}});
    insertDisc(disc, 'D');
    // The module's function is called directly so that the test can pass its own progress block,
    // which stands in for the host's and gives the answer that cancels.
    const Library module(LoadLibrary("GALLERY.DLL"));
    const auto execute = findExport<decltype(MACROEXECFUNCTION)>(module.get(), "MACROEXECFUNCTION");
    const MacroArgBlock args{3, {'d', toParam("D:"), 0}};
    ProgressLog progress;
    progress.answerAt(2, 1);
    // A cancelled loading still counts as a statement carried out, so the result is the same as
    // for a finished one.
    EXPECT_EQ(execute(frame(), MC_GAL_OPENPHOTOCD, &args, progress.block()), MACRO_OK);
    // The progress must be ended even after a cancel, or the host would go on showing it.
    EXPECT_THAT(progress.text(), HasSubstr("end"));
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(shown_), 2)), 1);
    // The same call without a progress block cannot be cancelled. It adds the disc to the View
    // menu and shows that the cancel was what kept it out before.
    EXPECT_EQ(execute(frame(), MC_GAL_OPENPHOTOCD, &args, nullptr), MACRO_OK);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(shown_), 2)), 2);
}

TEST_F(GalleryChanges, InfoAndDescriptionsWriteTheFileBackWithItsDate)
{
    const std::string file = joinPath(files_, "c.tif");
    // Taken before the descriptions are written, to be compared once the file has been rewritten.
    const std::string stamp = qv::gallery::stampOf(file);
    // Nothing is selected yet.
    run("QvGalChangeDescription(0, \"unseen\")");
    // With no entry selected the statement must not leave an image open in the host.
    EXPECT_EQ(imageCount(), 0U);

    // The dialog and the statements work on the selected entry, here c.tif, the first one added.
    click(onCell(0, 0));
    whenDialog([this, file](HWND dialog) {
        picture("info_dialog.png", dialog);
        EXPECT_THAT(GetDlgItemText(dialog, 100), HasSubstr("c.tif"));
        fillIn(dialog, 110, "Harbour at dawn");
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(record([&] { pickMenu(shown_, {"Edit", "Info..."}); }), "");
    run("QvGalChangeDescription(1, \"Second line\")\nQvGalChangeDescription(7, \"nowhere\")");
    // The file was written twice but must keep its stamp, or the next update would take the image
    // for a changed one.
    EXPECT_EQ(qv::gallery::stampOf(file), stamp);
    EXPECT_EQ(imageCount(), 0U);

    // The texts were kept in the file.
    whenDialog([this](HWND dialog) {
        EXPECT_EQ(GetDlgItemText(dialog, 110), "Harbour at dawn");
        EXPECT_EQ(GetDlgItemText(dialog, 111), "Second line");
        clickControl(dialog, IDCANCEL);
    });
    pickMenu(shown_, {"Edit", "Info..."});
}

} // namespace
} // namespace qv::test
