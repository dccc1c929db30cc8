/*
 * Drives the whole editor through its real windows: each test writes scripts to a scratch folder,
 * runs WINMAIN on them and acts through keys, menus and dialogs. Modal dialogs and message boxes
 * block the call that opens them, so their answers are lined up with the driver beforehand, in the
 * order in which they will appear. Results are read from window titles, edit texts, selections and
 * the files left in the folder. The Printing fixture adds a PDF file as the printer, so that jobs
 * can be checked by their pages.
 */
#include "macroedit/scrivlet.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"
#include "platform/kernel/program.h"
#include "platform/user/mdi.h"
#include "testing/driver/dialog_driver.h"
#include "testing/faults.h"
#include "testing/read_back.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace qv::macroedit;

// The id by which the tests find the MDI client window inside the frame; the document windows are
// its children.
constexpr int kClientId = 3244;

// Holds what every test shares: the driver, the scratch folder and the editor's frame. Most tests
// go through run, which also checks that the editor exits with 0 and that its frame is gone.
class Scrivlet : public testing::Test {
protected:
    /// Runs the editor on the command line while `step` acts on its frame, then exits it, which must work.
    void run(const std::string& commandLine, const std::function<void()>& step)
    {
        // Registered before WINMAIN is called, because WINMAIN does not return until the frame
        // closes. A failed ASSERT inside step returns from step alone, so Exit is still picked
        // afterwards. A step that leaves changed scripts must line up an answer for each question
        // that Exit will ask.
        driver.whenWaiting([this, step] {
            frame = topLevel();
            ASSERT_TRUE(frame);
            step();
            driver.pickMenu(frame, {"File", "Exit"});
        });
        EXPECT_EQ(WINMAIN({}, {}, commandLine.c_str(), SW_SHOW), 0);
        EXPECT_FALSE(IsWindow(frame));
    }

    // Finds the frame by its window class, and answers a null handle when no such window is on the
    // desktop.
    static HWND topLevel()
    {
        for (const HWND window : childrenOf(GetDesktopWindow()))
            if (GetClassName(window) == "mpframe")
                return window;
        return {};
    }

    /// Front to back.
    std::vector<HWND> documents() const { return childrenOf(GetDlgItem(frame, kClientId)); }
    // The edit is taken to be the document window's first child.
    static HWND editIn(HWND document) { return GetWindow(document, GW_CHILD); }
    std::string textOf(HWND document) const { return GetWindowText(editIn(document)); }
    std::string title() const { return GetWindowText(frame); }

    DialogDriver driver;
    ScratchDirectory folder;
    HWND frame;
};

TEST_F(Scrivlet, RunsAsATaskOfItsOwnThatAnyProgramCanStart)
{
    const std::string script = folder.write("task.scr", "QvBeep()\r\n");
    // Beside another program's window it takes a place of its own rather than the whole screen.
    const OwnedWindow other(CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, {}, {}, {}));
    // Starts at -1 so that the 0 expected at the end can only have been written by the task. It is
    // shared because the task runs on after startProgram has returned.
    const auto exitCode = std::make_shared<int16_t>(-1);
    const HTASK task = startProgram("SCRIVLET.EXE " + script, SW_SHOW, exitCode);
    ASSERT_TRUE(task);
    frame = topLevel();
    ASSERT_TRUE(frame);
    EXPECT_EQ(GetWindowTask(frame), task);
    EXPECT_LT(widthOf(windowRect(frame)), GetSystemMetrics(SM_CXSCREEN));
    ASSERT_EQ(documents().size(), 1U);
    EXPECT_EQ(textOf(documents()[0]), "QvBeep()\r\n");

    // Windows and dialogs find these procedures by their exported names, so each has to be present
    // in the module under exactly this spelling.
    const Library module(LoadLibrary("SCRIVLET.EXE"));
    for (const char* name : {"WINMAIN", "MPFRAMEWNDPROC", "MPMDICHILDWNDPROC", "EDITSUBCLASSPROC",
                             "FINDDLGPROC", "GOTODLGPROC", "PRINTDLGPROC", "ABORTPROC"})
        EXPECT_TRUE(GetProcAddress(module.get(), name)) << name;

    driver.pickMenu(frame, {"File", "Exit"});
    // Picking Exit only begins the shutdown; the task has to run to its end before its handle and
    // exit code are checked.
    driver.settle();
    EXPECT_FALSE(IsTask(task));
    EXPECT_EQ(*exitCode, 0);
}

TEST_F(Scrivlet, OpensEachScriptOfTheCommandLineAndShowsWhereTheCaretIs)
{
    const std::string first = folder.write("first.scr", "one\r\ntwo\r\n");
    const std::string second = folder.write("second.scr", "alpha\r\n");
    run(first + " " + second, [&] {
        ASSERT_EQ(documents().size(), 2U);
        // The script opened last lies in front, so the second file is documents()[0] and the first
        // is documents()[1].
        EXPECT_EQ(GetWindowText(documents()[0]), second);
        EXPECT_EQ(textOf(documents()[1]), "one\r\ntwo\r\n");
        EXPECT_EQ(title(), "Macro Editor - [001:001]");
        driver.key(VK_END);
        // The title shows line and column, both counted from 1: after the five letters of "alpha"
        // the caret stands in column 6.
        EXPECT_EQ(title(), "Macro Editor - [001:006]");
        driver.key(VK_DOWN);
        EXPECT_EQ(title(), "Macro Editor - [002:001]");
        // A click near the edit's top left corner puts the caret back before the first letter, so
        // the title must follow the mouse as well as the keys.
        driver.click(at(editIn(documents()[0]), 2, 2));
        EXPECT_EQ(title(), "Macro Editor - [001:001]");
    });
}

TEST_F(Scrivlet, SavesTheTextByteForByteWithTheFilesOwnLineBreaks)
{
    // The 140-letter folder name also makes this a test of opening and saving under a long path.
    const std::string lineFeeds = folder.write(std::string(140, 'd') + "/feeds.scr", "x\ny\n");
    const std::string crLf = folder.write("crlf.scr", "x\r\ny\r\n");
    run(lineFeeds + " " + crLf, [&] {
        // documents() returns a list of its own, so activating a window, which changes the
        // front-to-back order, does not disturb the loop.
        for (const HWND document : documents()) {
            // Save acts on the active document, so each one is brought forward before it is typed
            // into.
            SendMessage(GetDlgItem(frame, kClientId), WM_MDIACTIVATE, document.value);
            driver.key(VK_HOME, FCONTROL);
            driver.type("z");
            driver.pickMenu(frame, {"File", "Save"});
        }
    });
    // One letter is added to each file and its line breaks stay as they were: single line feeds
    // here, pairs in the other file.
    EXPECT_EQ(folder.read(std::string(140, 'd') + "/feeds.scr"), "zx\ny\n");
    EXPECT_EQ(folder.read("crlf.scr"), "zx\r\ny\r\n");
}

TEST_F(Scrivlet, GivesAScriptWithoutExtensionTheUsualOneButKeepsItsName)
{
    const std::string plain = folder.write("plain", "old");
    run(plain, [&] {
        driver.type("new ");
        driver.pickMenu(frame, {"File", "Save"});
        // The window keeps the name that was opened, although the text is saved under the name
        // with .SCR added.
        EXPECT_EQ(GetWindowText(documents()[0]), plain);
    });
    // The file without extension is untouched; the typed text goes before the old one, as the
    // caret starts at the beginning.
    EXPECT_EQ(folder.read("plain"), "old");
    EXPECT_EQ(folder.read("plain.SCR"), "new old");
}

TEST_F(Scrivlet, SavesAnUntitledScriptUnderTheChosenName)
{
    run("", [&] {
        ASSERT_EQ(documents().size(), 1U);
        EXPECT_EQ(GetWindowText(documents()[0]), "Untitled");
        driver.type("Beep()\n");
        // Lined up before the menu is picked, because an untitled script makes Save ask for a
        // name.
        driver.answerFileDialog(folder / "macro");
        driver.pickMenu(frame, {"File", "Save"});
        EXPECT_EQ(GetWindowText(documents()[0]), folder / "macro.SCR");
    });
    // A line break typed into a new script is saved as a carriage return and line feed.
    EXPECT_EQ(folder.read("macro.SCR"), "Beep()\r\n");
}

// Goes through the ways in which a changed script might be lost: a save that fails, an exit that
// is cancelled, and a close whose save fails. After each the editor must still be there, and at
// the end the text is intact in the window and the old file on disk.
TEST_F(Scrivlet, KeepsAChangedScriptOpenWhileItCannotBeSaved)
{
    const std::string kept = folder.write("kept.scr", "old");
    run(kept, [&] {
        driver.type("lost? ");
        driver.answerMessageBox(IDOK, "Can't write the file '" + kept + "'");
        Failure(Fault::Write, 1).during([&] { driver.pickMenu(frame, {"File", "Save"}); });

        driver.answerMessageBox(IDCANCEL, kept + " has been changed.  Save file before closing?");
        // Cancelling the question must stop the whole exit, not just the closing of this script.
        driver.pickMenu(frame, {"File", "Exit"});
        ASSERT_TRUE(IsWindow(frame));

        // Two boxes follow each other here: Yes to saving, then the report that the write failed.
        // Close All must then leave the document open.
        driver.answerMessageBox(IDYES, "has been changed");
        driver.answerMessageBox(IDOK, "Can't write");
        Failure(Fault::Write, 1).during([&] { driver.pickMenu(frame, {"Window", "Close All"}); });
        ASSERT_EQ(documents().size(), 1U);
        EXPECT_EQ(textOf(documents()[0]), "lost? old");
        EXPECT_EQ(folder.read("kept.scr"), "old");

        // Meant for the Exit that run picks after this step, since the script still counts as
        // changed.
        driver.answerMessageBox(IDNO, "has been changed");
    });
}

TEST_F(Scrivlet, BringsAnOpenScriptForwardInsteadOfOpeningItTwice)
{
    const std::string first = folder.write("first.scr", "1");
    const std::string second = folder.write("second.scr", "2");
    run(first + " " + second, [&] {
        driver.answerFileDialog(first);
        driver.pickMenu(frame, {"File", "Open..."});
        // Still two windows, with the first script now in front of the second, which had been
        // opened last.
        ASSERT_EQ(documents().size(), 2U);
        EXPECT_EQ(GetWindowText(documents()[0]), first);
    });
}

TEST_F(Scrivlet, TellsWhichScriptCannotBeOpened)
{
    // Lined up before run, because the message appears while the editor is starting, before the
    // step gets its turn.
    driver.answerMessageBox(IDOK, "Can't open the file '" + folder / "missing.scr" + "'");
    run(folder / "missing.scr", [&] {
        // A named script that fails to open is not replaced by an untitled one, so the title has
        // no caret position and commands that need a document cannot be picked.
        EXPECT_TRUE(documents().empty());
        EXPECT_EQ(title(), "Macro Editor");
        EXPECT_FALSE(driver.pickMenu(frame, {"File", "Save"}));
        EXPECT_FALSE(driver.pickMenu(frame, {"Edit", "Undo"}));
    });
}

TEST_F(Scrivlet, CutsAndPastesBetweenScripts)
{
    const std::string first = folder.write("first.scr", "take this");
    const std::string second = folder.write("second.scr", "into ");
    run(first + " " + second, [&] {
        // Neither command may be available yet: there is nothing to paste and nothing is selected
        // to cut.
        EXPECT_FALSE(driver.pickMenu(frame, {"Edit", "Paste"}));
        EXPECT_FALSE(driver.pickMenu(frame, {"Edit", "Cut"}));
        // Both handles are taken before any window is activated, as activating one changes the
        // order that documents() reports.
        const HWND target = documents()[0];
        const HWND source = documents()[1];
        SendMessage(GetDlgItem(frame, kClientId), WM_MDIACTIVATE, source.value);
        driver.key(VK_END, FSHIFT);
        EXPECT_TRUE(driver.pickMenu(frame, {"Edit", "Cut"}));
        SendMessage(GetDlgItem(frame, kClientId), WM_MDIACTIVATE, target.value);
        driver.key(VK_END);
        EXPECT_TRUE(driver.pickMenu(frame, {"Edit", "Paste"}));
        EXPECT_EQ(textOf(target), "into take this");
        EXPECT_EQ(textOf(source), "");
        EXPECT_TRUE(driver.pickMenu(frame, {"Edit", "Undo"}));
        EXPECT_EQ(textOf(target), "into ");

        // Exit asks about both scripts: the source was cut from, and the target still counts as
        // changed after the undo.
        driver.answerMessageBox(IDNO);
        driver.answerMessageBox(IDNO);
    });
}

/// (anchor, caret) of the active edit's selection.
std::pair<int, int> selectionIn(HWND edit)
{
    const LRESULT selection = SendMessage(edit, EM_GETSEL);
    return {LOWORD(selection), HIWORD(selection)};
}

TEST_F(Scrivlet, FindsForwardAndBackWithAndWithoutCase)
{
    // Matches of "ab" without case at 0, 4, 9; with case at 0 and 9.
    const std::string script = folder.write("find.scr", "ab, AB, ab\r\nab");
    run(script, [&] {
        const HWND edit = editIn(documents()[0]);
        // With no text to look for yet, Next cannot be picked.
        EXPECT_FALSE(driver.pickMenu(frame, {"Search", "Next"}));
        driver.whenDialog([&](HWND dialog) {
            // The field starts empty, so enableSearchButtons has turned Next off; filling it in
            // turns the button on.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
            driver.fillIn(dialog, 401, "ab");
            driver.setCheck(dialog, 403, true);
            driver.savePicture(folder / "find.png", dialog);
            driver.clickControl(dialog, IDOK);
        });
        driver.pickMenu(frame, {"Search", "Find..."});
        // The caret is at 0, where a match begins, but a search never returns its own start. "AB"
        // at 4 differs in case, so the first hit is at 8.
        EXPECT_EQ(selectionIn(edit), std::pair(8, 10));
        driver.key(VK_F3);
        EXPECT_EQ(selectionIn(edit), std::pair(12, 14));
        EXPECT_EQ(title(), "Macro Editor - [002:001]");
        driver.answerMessageBox(IDOK, "Can't find 'ab'");
        driver.key(VK_F3);
        // A failed search reports the text and leaves the selection on the last hit; there is no
        // wrapping round to the top.
        EXPECT_EQ(selectionIn(edit), std::pair(12, 14));
        driver.key(VK_F4);
        EXPECT_EQ(selectionIn(edit), std::pair(8, 10));
        driver.key(VK_F4);
        EXPECT_EQ(selectionIn(edit), std::pair(0, 2));
        // The selection now starts at 0, so nothing lies before it and Previous must report
        // failure.
        driver.answerMessageBox(IDOK, "Can't find 'ab'");
        driver.key(VK_F4);

        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetDlgItemText(dialog, 401), "ab");
            driver.setCheck(dialog, 403, false);
            driver.fillIn(dialog, 401, "aB");
            driver.clickControl(dialog, IDOK);
        });
        driver.pickMenu(frame, {"Search", "Find..."});
        // Without case "aB" matches everywhere "ab" or "AB" does, so from 0 the next hit is now at
        // 4.
        EXPECT_EQ(selectionIn(edit), std::pair(4, 6));
        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetDlgItemText(dialog, 401), "aB");
            // The Previous button searches back from 4 and lands on 0.
            driver.clickControl(dialog, 402);
        });
        driver.pickMenu(frame, {"Search", "Find..."});
        EXPECT_EQ(selectionIn(edit), std::pair(0, 2));
    });
}

// Looks for three letters in a text of two, first backward through the dialog and then forward
// with F3. Both must end in the message, not in a read past the text.
TEST_F(Scrivlet, FindsNothingInATextShorterThanTheSearch)
{
    const std::string script = folder.write("short.scr", "ab");
    run(script, [&] {
        driver.whenDialog([&](HWND dialog) {
            driver.fillIn(dialog, 401, "abc");
            driver.clickControl(dialog, 402);
        });
        driver.answerMessageBox(IDOK, "Can't find 'abc'");
        driver.pickMenu(frame, {"Search", "Find..."});
        driver.answerMessageBox(IDOK, "Can't find 'abc'");
        driver.key(VK_F3);
    });
}

TEST_F(Scrivlet, GoesToTheStartOfTheChosenLineWithinTheDocument)
{
    const std::string script = folder.write("lines.scr", "one\r\ntwo\r\nthree");
    run(script, [&] {
        const HWND edit = editIn(documents()[0]);
        // The caret starts at the end, and each case below asks for a line other than the one it
        // is on, so a jump that did nothing would show.
        driver.key(VK_END, FCONTROL);
        struct Case {
            const char* typed;
            int caret;
        };
        // With two characters per line break, the lines of this text start at 0, 5 and 10.
        for (const Case& each : {Case{"2", 5}, Case{"1", 0}, Case{"3", 10}}) {
            driver.whenDialog([&](HWND dialog) {
                driver.savePicture(folder / "goto.png", dialog);
                // The field refuses a line beyond the last.
                const int beeps = driver.beeps();
                driver.fillIn(dialog, 801, "4");
                driver.key(VK_RETURN);
                EXPECT_EQ(driver.beeps(), beeps + 2);
                driver.fillIn(dialog, 801, each.typed);
                // Return makes the field accept the number; the dialog stays open until OK is
                // clicked.
                driver.key(VK_RETURN);
                driver.clickControl(dialog, IDOK);
            });
            driver.key(VK_F5);
            EXPECT_EQ(selectionIn(edit), std::pair(each.caret, each.caret)) << each.typed;
        }
        // Cancel must leave the caret at 10, where the last case put it. This time the dialog is
        // opened with Ctrl+G instead of F5.
        driver.whenDialog([&](HWND dialog) { driver.clickControl(dialog, IDCANCEL); });
        driver.key('G', FCONTROL);
        EXPECT_EQ(selectionIn(edit), std::pair(10, 10));
    });
}

/// The tests see no print server, so the printers are the PDF file alone.
class Printing : public Scrivlet {
protected:
    // The folder belongs to the base class, so it already exists here. The path names nothing in
    // it, so no server can be reached through it.
    Printing() { setenv("CUPS_SERVER", (folder / "no-server").c_str(), 1); }
    ~Printing() override { unsetenv("CUPS_SERVER"); }

    void choosePrinter(const std::string& pdf)
    {
        // The path is captured by copy because this runs only when the dialog opens, after
        // choosePrinter has returned.
        driver.whenDialog([&, pdf](HWND dialog) {
            driver.choose(dialog, kPrinterListId, kPrintToFile);
            driver.fillIn(dialog, kPrintFileId, pdf);
            driver.clickControl(dialog, IDOK);
        });
    }

    void printTo(const std::string& pdf)
    {
        choosePrinter(pdf);
        driver.pickMenu(frame, {"File", "Print"});
    }

    /// Lines of the printer's text height that fit on a page.
    static int linesPerPage()
    {
        // Measures on the same file driver that the jobs print to. The whole-number division drops
        // a line that would fit only in part.
        const OwnedContext dc(CreateIC(kFileDriver, kPrintToFile, "", nullptr));
        return GetDeviceCaps(dc.get(), VERTRES) / GetTextExtent(dc.get(), "CC").height;
    }
};

TEST_F(Printing, PrintsALongScriptOnAsManyPagesAsItsLinesNeed)
{
    // One line more than two full pages: if 50 fit on a page, 101 lines need 50, 50 and 1, so
    // three pages.
    const int lines = linesPerPage() * 2 + 1;
    std::string text;
    for (int line = 1; line <= lines; ++line)
        text += "Line" + std::to_string(line) + (line < lines ? "\r\n" : "");
    const std::string script = folder.write("long.scr", text);
    run(script, [&] {
        printTo(folder / "long.pdf");
        // The frame is disabled while the job runs and must be usable again afterwards.
        EXPECT_TRUE(IsWindowEnabled(frame));
    });
    EXPECT_EQ(pdfPageCount(folder / "long.pdf"), 3);
}

/// Runs its step the first time that a loop takes its message, once the step has posted it.
class Poke {
public:
    explicit Poke(std::function<void()> step)
    {
        // The step is kept in a static, as the window procedure is a plain function with no object
        // to ask. Only one Poke can therefore be in use at a time.
        step_() = std::move(step);
        const WNDCLASS description{.lpfnWndProc = procedure, .lpszClassName = "Poke"};
        RegisterClass(&description);
        window_ = OwnedWindow(CreateWindow("Poke", "", WS_POPUP, 0, 0, 1, 1, {}, {}, {}));
    }
    // Drops the step, which may refer to locals of the test that are about to end.
    ~Poke() { step_() = {}; }
    void post() const { PostMessage(window_.get(), WM_USER); }
    static bool pending() { return static_cast<bool>(step_()); }

private:
    static std::function<void()>& step_()
    {
        static std::function<void()> step;
        return step;
    }
    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        // The step is taken out before it is called, so a second message arriving while it runs
        // finds nothing to do, and pending() turns false.
        if (message == WM_USER && step_())
            std::exchange(step_(), {})();
        return DefWindowProc(window, message, wParam, lParam);
    }

    OwnedWindow window_;
};

TEST_F(Printing, CancelsAJobInTheMiddleAndLeavesNoTrace)
{
    std::string text;
    for (int line = 1; line <= linesPerPage() * 2 + 1; ++line)
        text += "Line" + std::to_string(line) + "\r\n";
    const std::string script = folder.write("long.scr", text);
    run(script, [&] {
        // The person clicks Cancel when the first page has been drawn: the first time that the job looks
        // at its messages.
        HWND cancelDialog{};
        const Poke cancel([&] {
            // Runs inside the job's own message loop, when the cancel dialog is the active window
            // and the frame is disabled.
            cancelDialog = GetActiveWindow();
            EXPECT_EQ(GetWindowText(cancelDialog), "Print");
            EXPECT_FALSE(IsWindowEnabled(frame));
            driver.click(GetDlgItem(cancelDialog, IDOK));
        });
        driver.whenDialog([&](HWND dialog) {
            driver.choose(dialog, kPrinterListId, kPrintToFile);
            driver.fillIn(dialog, kPrintFileId, folder / "cancelled.pdf");
            // Posted rather than clicked, so that both messages wait in order: the printer dialog
            // takes the IDOK and ends, and the poke is left for the loop of the print job.
            PostMessage(dialog, WM_COMMAND, IDOK);
            cancel.post();
        });
        driver.answerMessageBox(IDOK, "Cannot print " + script + "!");
        driver.pickMenu(frame, {"File", "Print"});
        EXPECT_FALSE(Poke::pending()) << "the job never looked at its messages";
        // The step stored this handle while the job was running; the dialog must be destroyed once
        // the job has ended.
        EXPECT_FALSE(IsWindow(cancelDialog));
        EXPECT_TRUE(IsWindowEnabled(frame));

        // A second job shows that the cancellation is not carried over to the next one.
        printTo(folder / "next.pdf");
    });
    // Names every file in the folder, so a partly written cancelled.pdf or any other leftover
    // would fail the test.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"long.scr", "next.pdf"}));
    EXPECT_EQ(pdfPageCount(folder / "next.pdf"), 3);
}

TEST_F(Printing, SaysWhenNoPrinterIsChosenAndPrintsTheNextJob)
{
    const std::string script = folder.write("short.scr", "QvBeep()");
    run(script, [&] {
        // Cancelling the printer dialog counts as a failed job, so the message names the script
        // just as for a job cancelled midway.
        driver.whenDialog([&](HWND dialog) { driver.clickControl(dialog, IDCANCEL); });
        driver.answerMessageBox(IDOK, "Cannot print " + script + "!");
        driver.pickMenu(frame, {"File", "Print"});

        printTo(folder / "printed.pdf");
    });
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"printed.pdf", "short.scr"}));
    EXPECT_EQ(pdfPageCount(folder / "printed.pdf"), 1);
}

} // namespace
} // namespace qv::test
