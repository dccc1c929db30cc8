/*
 * Drives a real file box inside a dialog, by messages, mouse and keys, over a scratch directory
 * with a few files. The fixture loads the library, which registers the class, and then creates the
 * dialog whose procedure records what the box reports. The tests compare lists, fields and
 * recorded notifications after each step, and many steps build on the ones before them. The last
 * tests cover the extra bytes, the font, failing allocations and the functions for dialog editors.
 */
#include "controls/dorvik/dorvik.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "testing/driver/dialog_driver.h"
#include "testing/faults.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace ui;
using Names = std::vector<std::string>;
using Notes = std::vector<LPARAM>;

constexpr int kBox = 50;
// The high word is the notification code, WM_USER + 6 for a pick and WM_USER + 7 for a double
// click. The low word is 1 for the file list and 0 for the directories.
constexpr LPARAM kPicked = 0x04060001;
constexpr LPARAM kFileOpened = 0x04070001;
constexpr LPARAM kDirectoryOpened = 0x04070000;
const Dialog owner{1, "Open", Column{Custom{kBox, kFileBoxClass, Pixels{240, 260}}}};

// The order of the members matters: the library must be loaded before the dialog can create a box
// of its class, and must outlast it. Members are destroyed in reverse, so the window goes first.
class FileBox : public ::testing::Test {
protected:
    FileBox()
    {
        // The list is static and would otherwise carry notes over from the previous test. The
        // dialog already exists at this point, so notes from its creation are dropped too.
        notes.clear();
        // Mixed case, a leading dot and square brackets are chosen to test sorting, hiding and the
        // marking of directories.
        for (const char* name :
             {"c.tif", "B.BMP", "a.tif", "notes.txt", ".hidden.tif", "sub/[deep]", "sub/d.tif"})
            scratch.write(name, "");
    }

    void send(uint16_t message, const std::string& text)
    {
        SendMessage(box, message, 0, toParam(text.c_str()));
    }

    // The buffer is filled with "#", so a missing terminator or an unwritten answer does not pass
    // for an empty text.
    std::string ask(uint16_t message, size_t size = kMaxPath)
    {
        std::vector<char> text(size, '#');
        SendMessage(box, message, size, toParam(text.data()));
        return text.data();
    }

    Names items(int list) const { return listItems(GetDlgItem(box, list)); }

    // Finds the row by its exact text, with 0xFFFF to search from the top, and clicks a little
    // inside its rectangle.
    void doubleClick(int id, const char* item)
    {
        const HWND list = GetDlgItem(box, id);
        RECT row;
        SendMessage(list, LB_GETITEMRECT, SendMessage(list, LB_FINDSTRINGEXACT, 0xFFFF, toParam(item)),
                    toParam(&row));
        driver.doubleClick(at(list, 10, row.top + 5));
    }

    // Only WM_COMMAND from the box itself is recorded. A plain function is needed here, which is
    // why the notes are static.
    static LRESULT procedure(HWND, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND && wParam == kBox)
            notes.push_back(lParam);
        return 0;
    }

    static inline Notes notes;
    ScratchDirectory scratch;
    DialogDriver driver;
    Library library{LoadLibrary("DORVIK.DLL")};
    OwnedWindow dialog{createDialog(owner, {}, procedure)};
    HWND box = GetDlgItem(dialog.get(), kBox);
};

TEST_F(FileBox, ListsWhatFitsThePatterns)
{
    EXPECT_EQ(items(DVK_DIRECTORIES), Names{});
    // The slash at the end must make no difference. The file with the leading dot is not listed.
    send(DVKM_SETDIRECTORY, scratch.path() + "/");
    EXPECT_EQ(items(DVK_FILES), (Names{"a.tif", "B.BMP", "c.tif", "notes.txt"}));
    EXPECT_EQ(items(DVK_DIRECTORIES), (Names{"[-c-]", "[..]", "[sub]"}));
    // Covers a blank after a semicolon, an empty last pattern and a file that fits two patterns:
    // "a.tif" must still be listed once.
    send(DVKM_SETPATTERN, "*.tif; *.bmp;a*;");
    EXPECT_EQ(items(DVK_FILES), (Names{"a.tif", "B.BMP", "c.tif"}));
    driver.choose(box, DVK_FILES, "B.BMP");
    driver.savePicture("pictures/dorvik.png", dialog.get());

    // The path in front of the pattern changes the lists and the shown directory, but "." is then
    // still resolved against the scratch directory.
    send(DVKM_SETPATTERN, "sub\\*.tif");
    EXPECT_EQ(items(DVK_FILES), Names{"d.tif"});
    EXPECT_EQ(GetDlgItemText(box, DVK_DIRECTORY), scratch / "sub");
    SetDlgItemText(box, DVK_NAME, ".");
    EXPECT_EQ(ask(DVKM_GETDIRECTORY), scratch.path()) << "a pattern's path is only shown";

    send(DVKM_SETDIRECTORY, scratch / "missing");
    EXPECT_EQ(items(DVK_FILES).size() + items(DVK_DIRECTORIES).size(), 0);
    // The owner's module is the test program, so its directory is expected here.
    send(DVKM_SETDIRECTORY, "");
    EXPECT_EQ(ask(DVKM_GETDIRECTORY) + "/dorvik_test", GetModuleFileName({}));
}

TEST_F(FileBox, MouseAndKeysPickFilesAndEnterDirectories)
{
    send(DVKM_SETDIRECTORY, scratch.path());
    driver.choose(box, DVK_FILES, "a.tif");
    // The arrow key moves the selection from "a.tif" to "B.BMP", which counts as a second pick.
    driver.key(VK_DOWN);
    EXPECT_EQ(ask(DVKM_GETNAME), "B.BMP");
    doubleClick(DVK_DIRECTORIES, "[sub]");
    EXPECT_EQ(GetFocus(), GetDlgItem(box, DVK_NAME));
    // After a directory is entered, the name field has the focus and its three characters are
    // selected, ready to be typed over.
    EXPECT_EQ(SendDlgItemMessage(box, DVK_NAME, EM_GETSEL), MAKELONG(0, 3));
    // A file whose name is in brackets must be opened as a file, although directories are listed
    // in the same form.
    doubleClick(DVK_FILES, "[deep]");
    EXPECT_EQ(joinPath(ask(DVKM_GETDIRECTORY), ask(DVKM_GETNAME)), scratch / "sub/[deep]");
    // The two picks come from the click and the arrow key. The directory gives only its opening,
    // while the file gives a pick and then its opening.
    EXPECT_EQ(notes, (Notes{kPicked, kPicked, kDirectoryOpened, kPicked, kFileOpened}));

    // No directory is known for this drive, so the text stays in the field and the box beeps.
    doubleClick(DVK_DIRECTORIES, "[-c-]");
    EXPECT_EQ(GetDlgItemText(box, DVK_NAME), "c:.");
    EXPECT_EQ(driver.beeps(), 1);
    doubleClick(DVK_DIRECTORIES, "[..]");
    EXPECT_EQ(ask(DVKM_GETDIRECTORY), scratch.path());

    // Gives drive D a current directory, so that the same action now succeeds and the count of
    // beeps stays at 1.
    WritePrivateProfileString("Drives", "D", scratch / "sub", joinPath(configurationDirectory(), "win.ini"));
    send(DVKM_SETDIRECTORY, scratch.path());
    doubleClick(DVK_DIRECTORIES, "[-d-]");
    EXPECT_EQ(ask(DVKM_GETDIRECTORY), scratch / "sub") << "another drive's current directory";
    EXPECT_EQ(driver.beeps(), 1);
}

TEST_F(FileBox, AppliesWhatIsTyped)
{
    const std::string start = scratch / "sub", working = currentDirectory();
    // Each case is the typed text, the directory expected after it and the name expected in the
    // field. A directory is entered and the pattern returns; "..\SUB\" goes up and back down
    // without regard to case. The unknown drive, the new file and the wildcard stay in the field
    // and leave the directory as it was.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"..", scratch.path(), "*.tif"}, {"..\\SUB\\", start, "*.tif"}, {"\\", "/", "*.tif"},
        {"/..", "/", "*.tif"},           {".", start, "*.tif"},         {"x:.", start, "x:."},
        {"new.tif", start, "new.tif"},   {"d.?if", start, "d.?if"}};
    for (const auto& [typed, directory, name] : cases) {
        send(DVKM_SETDIRECTORY, start);
        send(DVKM_SETPATTERN, "*.tif");
        driver.fillIn(box, DVK_NAME, typed);
        EXPECT_EQ(ask(DVKM_GETNAME), name) << typed;
        EXPECT_EQ(GetDlgItemText(box, DVK_DIRECTORY), directory) << typed;
    }
    // Browsing must not move the working directory of the process.
    EXPECT_EQ(currentDirectory(), working);
    // Applying a typed name by asking for it is not reported to the owner.
    EXPECT_EQ(notes, Notes{});
}

TEST_F(FileBox, SelectsAFileByItsBeginning)
{
    send(DVKM_SETDIRECTORY, scratch.path());
    send(DVKM_SELECTFILE, "no");
    // Nothing begins with this text, so the selection, the field and the notes remain those of the
    // step before.
    send(DVKM_SELECTFILE, "zebra");
    EXPECT_EQ(selectedListItem(GetDlgItem(box, DVK_FILES)), "notes.txt");
    EXPECT_EQ(GetDlgItemText(box, DVK_NAME), "no");
    EXPECT_EQ(notes, Notes{kPicked});
}

TEST_F(FileBox, LongTextsAreKeptWholeAndCutOnlyToTheCallersBuffer)
{
    // Longer than the 127 and 12 characters of the state block, which shows that the answers do
    // not come from there.
    const std::string name(200, 'n');
    scratch.write(name + "/" + name + ".tif", "");
    send(DVKM_SETDIRECTORY, scratch / name);
    send(DVKM_SETPATTERN, name + ".*");
    EXPECT_EQ(items(DVK_FILES), Names{name + ".tif"});
    EXPECT_EQ(ask(DVKM_GETDIRECTORY), scratch / name);
    // A buffer of 4 holds three characters and the terminator.
    EXPECT_EQ(ask(DVKM_GETNAME, 4), "nnn");
}

TEST_F(FileBox, ItsExtraBytesHoldItsChildrenAndItsState)
{
    WNDCLASS description;
    ASSERT_TRUE(GetClassInfo({}, kFileBoxClass, &description));
    EXPECT_EQ(description.cbWndExtra, 30);
    // The ids are consecutive, and each handle takes one word, at bytes 0 to 10.
    for (int id = DVK_NAMELABEL; id <= DVK_DIRECTORIES; ++id)
        EXPECT_EQ(GetWindowWord(box, 2 * (id - DVK_NAMELABEL)), GetDlgItem(box, id).value) << id;

    send(DVKM_SETDIRECTORY, scratch.path());
    send(DVKM_SETPATTERN, "*.tif;*.bmp;*.p");
    // The word after the six handles, at byte 12, holds the state block: 13 bytes of pattern and
    // 128 of directory, 141 in all.
    const Locked<char> state(HGLOBAL{GetWindowWord(box, 12)});
    ASSERT_EQ(state.items().size(), 141U);
    EXPECT_EQ(std::string(state.items().data()), "*.tif;*.bmp;"); // cut to 12 characters
    EXPECT_EQ(std::string(state.items().data() + 13), scratch.path().substr(0, 127));
}

TEST_F(FileBox, ItsFontDecidesItsSizeAndItsChildrenFollowIt)
{
    const OwnedFont font(CreateFontIndirect({.lfHeight = -20}));
    const TEXTMETRIC metrics = fontMetrics(font.get());
    // applyFont adds the external leading as well, so these expected values need a font that has
    // none.
    const int x = metrics.tmAveCharWidth, y = metrics.tmHeight;
    SendMessage(box, WM_SETFONT, font.get().value);
    // The box must return to its own size, whatever it is given.
    MoveWindow(box, 0, 0, 10, 10);
    EXPECT_EQ(clientRect(box), rectAt(0, 0, 133 * x / 4, 133 * y / 8));
    EXPECT_EQ(rectInParent(GetDlgItem(box, DVK_DIRECTORIES)),
              rectAt(69 * x / 4, 47 * y / 8, 60 * x / 4, 73 * y / 8));
    EXPECT_EQ(SendDlgItemMessage(box, DVK_FILES, WM_GETFONT), font.get().value);
    // A point on the left edge, where the frame is drawn.
    EXPECT_EQ(driver.pixel(at(box, 0, 50)), kBlack);

    const OwnedGlobal block(DVKINFO());
    const Locked<CTLINFO> info(block.get());
    EXPECT_STREQ(info->className, "Dorvik");
    EXPECT_EQ(std::tuple(info->version, info->types[0].width, info->types[0].style),
              std::tuple(100, 133 * x / 4, 0x40000040U));

    EnableWindow(box, false);
    EXPECT_TRUE(std::ranges::none_of(childrenOf(box), IsWindowEnabled));
}

TEST_F(FileBox, IsMadeWholeOrNotAtAll)
{
    // With an allocation failing during creation, there is either a window with all six children
    // or no window.
    failEach(Fault::Allocation, [&](Failure& failure) {
        const OwnedWindow made(failure.during(
            [&] { return CreateWindow(kFileBoxClass, "", WS_CHILD, 0, 0, 1, 1, dialog.get(), 9, {}); }));
        EXPECT_EQ(childrenOf(made.get()).size(), made ? 6 : 0);
    });
}

TEST_F(FileBox, TheStyleDialogEditsTitleAndId)
{
    // Puts 1 in the low word to mark success, since an id of 0 would otherwise look like a
    // failure. Text without a number gives 0.
    const STRTOIDPROC textToId = [](const char* text) -> uint32_t {
        const auto id = leadingInteger(text);
        return id ? MAKELONG(1, *id) : 0;
    };
    const IDTOSTRPROC idToText = [](uint16_t id, char* text, uint16_t size) -> uint16_t {
        return copyText({text, size}, std::to_string(id));
    };
    const OwnedGlobal block(GlobalAlloc(GHND, sizeof(CTLSTYLE)));
    const Locked<CTLSTYLE> style(block.get());
    *style = {.id = 12, .title = "Old"};

    driver.whenDialog([&](HWND editor) {
        const auto canAccept = [&] { return IsWindowEnabled(GetDlgItem(editor, IDOK)); };
        EXPECT_EQ(GetDlgItemText(editor, 256) + GetDlgItemText(editor, 257), "Old12");
        EXPECT_FALSE(canAccept());
        driver.fillIn(editor, 257, "unknown");
        // A backspace empties the title, which must keep OK disabled although the id is filled.
        driver.fillIn(editor, 256, "\b");
        EXPECT_FALSE(canAccept());
        driver.fillIn(editor, 256, std::string(120, 't'));
        // "unknown" converts to 0, so the click neither closes the dialog nor stores the new
        // title.
        driver.clickControl(editor, IDOK);
        EXPECT_STREQ(style->title, "Old");
        // The line break presses the default button, and this time the id is accepted.
        driver.fillIn(editor, 257, "77\n");
    });
    EXPECT_EQ(DVKSTYLE(dialog.get(), block.get(), textToId, idToText), block.get());
    EXPECT_EQ(style->id, 77);
    // Of the 120 characters typed, the title has room for 93.
    EXPECT_EQ(style->title, std::string(93, 't'));
    EXPECT_STREQ(style->className, "Dorvik");

    // Without converters the id field is disabled, and Escape gives no handle.
    driver.whenDialog([&](HWND editor) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(editor, 257)));
        driver.key(VK_ESCAPE);
    });
    EXPECT_FALSE(DVKSTYLE(dialog.get(), block.get(), nullptr, nullptr));
    // Without a block the dialog ends by itself, so no input is prepared.
    EXPECT_FALSE(DVKSTYLE(dialog.get(), {}, textToId, idToText));

    char flags[] = "x";
    EXPECT_EQ(DVKFLAGS(0xFFFF, flags, sizeof flags), 0);
    EXPECT_STREQ(flags, "");
}

} // namespace
} // namespace qv::test
