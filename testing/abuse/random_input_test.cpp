// Seeded random clicks, drags and keys across the dialogs and tool windows of the colour, annotation,
// gallery, frame-capture and scan extensions, of the TWAIN program and its source and of the macro editor,
// while images of every pixel type open and close and an outside program drives the host. Nothing may
// crash, hang or be left behind, and the program must still work afterwards.

#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/program.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include "testing/application/running_app.h"
#include "testing/driver/dialog_driver.h"
#include "testing/images.h"
#include "testing/sane/sane_pictures.h"

#include <gmock/gmock.h>

#include <random>

namespace qv::test {
namespace {

using MenuPath = std::vector<std::string_view>;

const std::vector<MenuPath> kWindows = {
    {"Color", "Palette"},
    {"Color", "Pseudo-Color..."},
    {"Color", "Color Model..."},
    {"Edit", "Fill..."},
    {"Edit", "Text"},
    {"Image", "Test Strips", "Halftone..."},
    {"Image", "Test Strips", "Brightness..."},
    {"Image", "Test Strips", "Gamma and Contrast..."},
    {"File", "Gallery"},
    {"File", "Batch Conversion..."},
    {"File", "Acquire", "Frame..."},
    {"File", "Screen Capture", "Options..."},
    {"File", "Screen Capture", "Hot Key..."},
    {"File", "Scan..."},
};

constexpr uint16_t kKeys[] = {VK_TAB,  VK_SPACE,  VK_RETURN, VK_LEFT, VK_LEFT + 1, VK_LEFT + 2, VK_LEFT + 3,
                              VK_HOME, VK_DELETE, VK_BACK,   '0',     '5',         '9',         0xBD /* - */};

/// Files that the windows write into the current directory land in the scratch directory.
class RandomInput : public ::testing::TestWithParam<unsigned>, protected RunningApp {
protected:
    RandomInput()
    {
        changeDirectory(scratch.path());
        WritePrivateProfileString("ScanLib", "ScannerType", "TWAIN", scratch / "qvwin.ini");
    }
    ~RandomInput() override { changeDirectory(previous_); }

    size_t below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(random_); }

    /// A window that the person may act on: a dialog or tool window of ours, else an image's window.
    HWND target()
    {
        const HWND active = GetActiveWindow();
        if (active && IsWindow(active) && IsWindowVisible(active) && active != frame())
            return active;
        return activeWindow();
    }

    POINT anywhereIn(HWND window)
    {
        const RECT client = clientRect(window);
        return at(window, static_cast<int>(below(std::max<int>(client.right, 1))),
                  static_cast<int>(below(std::max<int>(client.bottom, 1))));
    }

    void act()
    {
        const HWND window = target();
        if (!window)
            return;
        const size_t choice = below(20);
        if (choice < 11)
            click(anywhereIn(window));
        else if (choice < 14)
            drag(anywhereIn(window), anywhereIn(window));
        else if (choice < 19)
            key(kKeys[below(std::size(kKeys))]);
        else
            key(VK_ESCAPE);
    }

    /// In a loop of a modal dialog or a message box: a few actions, then Esc, and at last a close. A file
    /// dialog is answered with a name in the scratch directory or cancelled, since its folders lead
    /// anywhere on the machine.
    void actWhileWaiting()
    {
        ++waits_;
        if (const HWND dialog = GetActiveWindow(); dialog && GetDlgItem(dialog, kFileNameId)) {
            SetDlgItemText(dialog, kFileNameId, scratch / "chosen");
            clickControl(dialog, below(2) ? IDOK : IDCANCEL);
        } else if (waits_ % 15 == 0 && GetActiveWindow())
            PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0);
        else if (waits_ % 6 == 0)
            key(VK_ESCAPE);
        else
            act();
    }

    /// Opens a dialog or a tool window; an item that is greyed for the image at hand does nothing.
    void pickAny()
    {
        const MenuPath& path = kWindows[below(kWindows.size())];
        if (target() != activeWindow())
            return; // the menus are the frame's, out of reach while a tool window has the focus
        if (path.size() == 2)
            pick({path[0], path[1]});
        else
            pick({path[0], path[1], path[2]});
    }

    void openOrCloseAnImage()
    {
        if (imageCount() > 2 || (imageCount() > 0 && below(3) == 0)) {
            play("QvDocClose()");
            return;
        }
        const auto type = static_cast<PixelType>(below(6));
        open(randomImage(type, 1 + static_cast<int>(below(40)), 1 + static_cast<int>(below(40)), GetParam()));
    }

    const std::string previous_ = currentDirectory();
    /// The scan dialog's TWAIN scanners are SANE's test devices.
    SaneTestBackend scanners;
    std::mt19937 random_{GetParam()};
    int waits_ = 0;
    MessageLog messages;
};

TEST_P(RandomInput, NothingBreaksTheProgram)
{
    otherwise([this] { actWhileWaiting(); });
    HTASK outsider;
    for (int step = 0; step < 600; ++step) {
        if (step == 200) // an outside program that drives the host from a task of its own, meanwhile
            outsider =
                startProgram("CELLSPLIT.EXE " + projectFile("examples/cells.bmp") + " " +
                                 projectFile("examples/separate_cells.scr") + " " + scratch / "upper.tif",
                             SW_SHOWNORMAL);
        if (step % 20 == 0)
            openOrCloseAnImage();
        else if (step % 6 == 0)
            pickAny();
        else
            act();
        ASSERT_FALSE(wantsToExit()) << "step " << step;
    }
    EXPECT_TRUE(outsider);
    for (int tries = 0; tries < 100 && IsTask(outsider); ++tries)
        act();
    EXPECT_FALSE(IsTask(outsider)) << "the outside program ends, whether or not its images stayed open";
    for (size_t tries = imageCount(); tries > 0 && imageCount() > 0; --tries)
        play("QvDocClose()");
    open(randomImage(IMT_RGB, 4, 4));
    EXPECT_EQ(play("QvWsDuplicate()"), "");
}

/// The macro editor beside the host, worked through its menus, dialogs and documents while images open and
/// close; at the end it is left without saving.
TEST_P(RandomInput, NothingBreaksTheMacroEditor)
{
    const std::vector<MenuPath> kEditorMenus = {
        {"File", "New"},        {"File", "Open..."},        {"File", "Save"},
        {"File", "Save As..."}, {"File", "Print"},          {"Edit", "Undo"},
        {"Edit", "Cut"},        {"Edit", "Paste"},          {"Search", "Find..."},
        {"Search", "Next"},     {"Search", "Goto Line..."}, {"Window", "Tile"},
        {"Window", "Cascade"},  {"Window", "Close All"},
    };
    otherwise([this] { actWhileWaiting(); });
    const std::string script = scratch.write("random.scr", "QvBeep()\r\nQvWsDuplicate()\r\n");
    const HTASK task = startProgram("SCRIVLET.EXE " + script, SW_SHOW);
    ASSERT_TRUE(task);
    HWND editor;
    for (const HWND window : childrenOf(GetDesktopWindow()))
        if (GetClassName(window) == "mpframe")
            editor = window;
    ASSERT_TRUE(editor);
    for (int step = 0; step < 400; ++step) {
        if (step % 25 == 0) {
            openOrCloseAnImage();
        } else if (step % 7 == 0 && IsWindowEnabled(editor)) { // not while a dialog of its own is up
            SetActiveWindow(editor);
            const MenuPath& path = kEditorMenus[below(kEditorMenus.size())];
            pickMenu(editor, {path[0], path[1]});
        } else {
            if (IsWindowEnabled(editor) && below(2))
                SetActiveWindow(editor);
            act();
        }
        ASSERT_TRUE(IsTask(task)) << "step " << step;
    }
    for (int tries = 0; tries < 10 && !IsWindowEnabled(editor); ++tries) {
        PostMessage(GetActiveWindow(), WM_CLOSE);
        settle();
    }
    messages.answers.assign(20, IDNO);
    SetActiveWindow(editor);
    pickMenu(editor, {"File", "Exit"});
    settle();
    EXPECT_FALSE(IsTask(task));
    open(randomImage(IMT_RGB, 4, 4));
    EXPECT_EQ(play("QvWsDuplicate()"), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(1U, 2U, 3U));

} // namespace
} // namespace qv::test
