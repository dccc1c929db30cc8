/*
 * Drives whole dialogs with simulated keys and clicks and checks their layout, focus, commands and
 * results. Tests on the fixture open the options dialog or a small one of their own; the shared
 * procedure logs the ids of clicks in commands, and take returns that log and empties it. A modal
 * call returns only when its dialog has ended, so a test first gives whenDialog the steps to run
 * inside it and then makes the call. The last test uses no fixture and therefore has no driver.
 */
#include "testing/driver/dialog_driver.h"
#include "testing/faults.h"
#include "testing/images.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace ui;
using testing::ElementsAre;
using testing::HasSubstr;
using Ids = std::vector<int>;

// Starts at 10 to stay clear of IDOK and IDCANCEL, which the same dialogs use.
enum Id {
    kName = 10,
    kMode,
    kRound,
    kSquare,
    kStar,
    kSmall,
    kLarge,
    kKeep,
    kLocked,
    kPlace,
    kList,
    kBar,
    kApply,
    kInner
};

const Menu bar{"BAR", {{"&File", {{"&Apply", kApply}}}}};
const Dialog pane{2, Row{Label{"&Inner field of a pane:"}, Edit{kInner, Chars{40}}}};
const Dialog options{
    1, "Options",
    Column{Grid{2, Label{"&Name:"}, Edit{kName, Text{"old"}}, Label{"&Mode of work:"}, Combo{kMode}},
           Row{Group{"Shape", Radio{kRound, "&Round"}, Radio{kSquare, "S&quare", Disabled},
                     Radio{kStar, "S&tar"}},
               Group{"Size", Radio{kSmall, "&Small"}, Radio{kLarge, "&Large"}}},
           Check{kKeep, "&Keep"}, Check{kLocked, "L&ocked", Disabled}, Placeholder{kPlace, Panes{2}},
           List{kList, Chars{10, 2}}, Separator{}, ScrollBar{kBar, NoTabStop},
           Buttons{Button{kApply, "&Apply"}, Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}},
    MenuBar{"BAR"}};

// The dialog procedure is a plain function with no fixture object to reach, so commands is static
// and the constructor clears what an earlier test left. The destructor destroys the windows still
// on the desktop.
class Dialogs : public testing::Test {
protected:
    Dialogs() { commands.clear(); }
    ~Dialogs() override { std::ranges::for_each(childrenOf(GetDesktopWindow()), DestroyWindow); }

    /// Notes clicks and menu commands, and ends with the parameter added to IDOK or IDCANCEL.
    static LRESULT procedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG) {
            // Zero for dialogs from open, which therefore never call EndDialog. Modal tests pass
            // 100, so that OK gives 101 and Cancel 102.
            SetWindowLong(dialog, DWL_USER, lParam);
            // The pane runs this procedure too but holds no kPlace, so the nesting stops at one
            // level.
            if (GetDlgItem(dialog, kPlace))
                createPane(pane, dialog, kPlace, procedure);
            // True leaves the first focus to the dialog, which puts it on kName; the keyboard
            // tests count from there.
            return true;
        }
        // Menu commands have 0 in the high word, the same as BN_CLICKED, and so pass; other
        // notices of lists and fields do not.
        if (message != WM_COMMAND || HIWORD(lParam) != BN_CLICKED)
            return false;
        commands.push_back(wParam);
        if (wParam <= IDCANCEL && GetWindowLong(dialog, DWL_USER))
            EndDialog(dialog, wParam + GetWindowLong(dialog, DWL_USER));
        return true;
    }

    static HWND open(const Dialog& declaration = options) { return createDialog(declaration, {}, procedure); }
    static int focus() { return GetDlgCtrlID(GetFocus()); }
    static Ids take() { return std::exchange(commands, {}); }

    Ids focusAfter(uint16_t key, int times, uint8_t modifiers = 0)
    {
        Ids ids;
        while (times-- > 0) {
            driver.key(key, modifiers);
            ids.push_back(focus());
        }
        return ids;
    }

    static inline Ids commands;
    DialogDriver driver;
};

TEST_F(Dialogs, SizeThemselvesAlignTheirColumnsAndMakeRoomForPanes)
{
    const HWND dialog = open();
    expectTidyLayout(dialog);
    const auto place = [&](int id) { return windowRect(findControl(dialog, id)); };
    EXPECT_EQ(place(kName).left, place(kMode).left);
    EXPECT_EQ(place(kRound).top, place(kSmall).top);
    EXPECT_EQ(place(kInner).right, place(kPlace).right);
    EXPECT_EQ(place(IDCANCEL).right, place(kList).right);
    // Window rectangles are in screen coordinates, so the client corner is converted before it is
    // compared.
    EXPECT_EQ(place(IDCANCEL).right, at(dialog, clientRect(dialog).right - options.margin, 0).x);
    EXPECT_EQ(place(IDCANCEL).bottom, at(dialog, 0, clientRect(dialog).bottom - options.margin).y);
}

TEST_F(Dialogs, TheLayoutCheckFindsOverlapsEscapesAndClippedTexts)
{
    // Holds six faults and two controls that must not be reported: the hidden 3, though it lies on
    // 1, and list 9, which is tall enough.
    const Dialog crowded{0, "",
                         Stack{Edit{1, At{0, 0}}, Edit{2, At{5, 5}}, Edit{3, At{0, 0}, Hidden},
                               Button{4, "Far too long", At{0, 40}, Pixels{30}},
                               Label{5, "Far too long", At{0, 70}, Pixels{30, 15}}, Edit{6, At{0, 100}},
                               Edit{7, At{0, 130}, Pixels{60, 10}}, List{8, At{0, 150}, Pixels{60, 10}},
                               List{9, At{0, 170}, Pixels{60, 40}}}};
    const HWND dialog = open(crowded);
    // Moved only after creation, when the dialog already has its size, so that 6 ends up outside
    // it.
    SetWindowPos(GetDlgItem(dialog, 6), {}, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_THAT(layoutFaults(dialog),
                ElementsAre(HasSubstr("1 \"\" overlaps EDIT 2"), HasSubstr("4 \"Far too long\" clips"),
                            HasSubstr("5 \"Far too long\" clips"), HasSubstr("6 \"\" leaves"),
                            HasSubstr("EDIT 7 \"\" clips"), HasSubstr("LISTBOX 8 \"\" clips")));
}

TEST_F(Dialogs, TabVisitsUsableControlsPanesAndOneButtonOfEachSet)
{
    const HWND dialog = open();
    // A set is entered at its checked button, so Size gives kLarge; Shape has none checked and
    // gives its first.
    CheckDlgButton(dialog, kLarge, true);
    // Disabled controls and the scroll bar are passed over, the pane's field takes its
    // placeholder's turn, and the tenth Tab is back at the start.
    EXPECT_EQ(focusAfter(VK_TAB, 10),
              (Ids{kMode, kRound, kLarge, kKeep, kInner, kList, kApply, IDOK, IDCANCEL, kName}));
    // Arriving by Tab selects the field's text, so typing replaces "old".
    driver.type("new");
    EXPECT_EQ(GetDlgItemText(dialog, kName), "new");
    EXPECT_EQ(focusAfter(VK_TAB, 2, FSHIFT), (Ids{IDCANCEL, IDOK}));
    EXPECT_EQ(take(), Ids{});
}

TEST_F(Dialogs, ArrowsGoRoundASetOfRadioButtons)
{
    const HWND dialog = open();
    driver.clickControl(dialog, kSmall);
    driver.clickControl(dialog, kRound);
    // Down skips the disabled kSquare to reach kStar, then wraps to kRound; Left wraps the other
    // way.
    EXPECT_EQ(focusAfter(VK_DOWN, 2), (Ids{kStar, kRound}));
    EXPECT_EQ(focusAfter(VK_LEFT, 1), Ids{kStar});
    // Unlike Tab, each arrow step also clicks the button it reaches.
    EXPECT_EQ(take(), (Ids{kSmall, kRound, kStar, kRound, kStar}));
    for (const int id : {kRound, kStar, kSmall})
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), id != kRound);
}

TEST_F(Dialogs, MnemonicsNeedAltOnlyWhereLettersAreTyped)
{
    const HWND dialog = open();
    driver.type("k");
    EXPECT_EQ(GetDlgItemText(dialog, kName), "k");
    EXPECT_EQ(focusAfter('I', 1, FALT), Ids{kInner});
    driver.key('K', FALT);
    // The focus is on a check box, which takes no text, so bare letters act as mnemonics: o
    // belongs to the disabled kLocked and does nothing, a clicks kApply, and m moves to the list
    // labelled "Mode of work".
    driver.type("oam");
    EXPECT_EQ(focus(), kMode);
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kKeep));
    driver.key('F', FALT);
    driver.key(VK_RETURN);
    // The first kApply comes from the letter a, the second from the File menu.
    EXPECT_EQ(take(), (Ids{kKeep, kApply, kApply}));
}

TEST_F(Dialogs, EnterAndEscPressTheirButtonsUnlessAListIsOpen)
{
    const HWND dialog = open();
    // The pane has no buttons of its own, so Enter and Esc must reach those of the dialog around
    // it.
    SetFocus(findControl(dialog, kInner));
    driver.key(VK_RETURN);
    driver.key(VK_ESCAPE);
    SetFocus(GetDlgItem(dialog, kApply));
    driver.key(VK_RETURN);
    SendMessage(dialog, WM_CLOSE);
    EXPECT_EQ(take(), (Ids{IDOK, IDCANCEL, kApply, IDCANCEL}));

    // While the list is dropped down, either key closes it and presses no button.
    for (const uint16_t key : {VK_RETURN, VK_ESCAPE}) {
        driver.clickControl(dialog, kMode);
        driver.key(key);
    }
    // With its default button disabled, the dialog answers Enter with a beep. The total of one
    // also shows that the keys in the loop made none.
    enableItem(dialog, IDOK, false);
    driver.key(VK_RETURN);
    EXPECT_EQ(take(), Ids{});
    EXPECT_EQ(driver.beeps(), 1);
}

TEST_F(Dialogs, AFieldOfSeveralLinesKeepsEnterButNotTabOrEsc)
{
    const Dialog notes{3, "Notes",
                       Column{Edit{kName, Chars{30, 4}, Style{ES_MULTILINE | WS_VSCROLL}},
                              Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
    const HWND dialog = open(notes);
    driver.click(GetDlgItem(dialog, kName));
    driver.type("one\ntwo");
    EXPECT_EQ(GetDlgItemText(dialog, kName), "one\r\ntwo");
    EXPECT_EQ(take(), Ids{});
    EXPECT_EQ(focusAfter(VK_TAB, 1), Ids{IDOK});
    SetFocus(GetDlgItem(dialog, kName));
    driver.key(VK_ESCAPE);
    EXPECT_EQ(take(), Ids{IDCANCEL});
}

TEST_F(Dialogs, TheKeyboardGoesOnWorkingWhenTheFocusedControlIsDisabledOrHidden)
{
    const HWND dialog = open();
    // Both functions take the same arguments, so one loop covers disabling and hiding. The control
    // is given back at the end so that the next round can click it.
    for (const auto takeAway : {enableItem, showItem}) {
        driver.clickControl(dialog, kApply);
        takeAway(dialog, kApply, false);
        driver.key(VK_TAB);
        EXPECT_TRUE(IsChild(dialog, GetFocus()) && focus() != kApply);
        driver.key(VK_ESCAPE);
        EXPECT_EQ(take(), (Ids{kApply, IDCANCEL}));
        takeAway(dialog, kApply, true);
    }
}

TEST_F(Dialogs, ControlsMayShareAnId)
{
    const Dialog twins{0, "", Row{Check{kKeep, "First"}, Check{kKeep, "Second"}}};
    const HWND dialog = open(twins);
    // The focus starts on the first box, so Tab and Space act on the second, while a lookup by id
    // finds the first.
    driver.key(VK_TAB);
    driver.key(VK_SPACE);
    EXPECT_EQ(take(), Ids{kKeep});
    EXPECT_FALSE(IsDlgButtonChecked(dialog, kKeep));
    EXPECT_TRUE(SendMessage(childrenOf(dialog).back(), BM_GETCHECK));
}

TEST_F(Dialogs, AModalOneBlocksItsOwnerAndHandsTheFocusBack)
{
    const HWND owner = open();
    driver.clickControl(owner, kList);
    const auto before = driver.pixels(windowRect(GetDesktopWindow()));
    driver.whenDialog([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
        driver.answerMessageBox(IDOK);
        // Ending the inner box must not enable the owner early, as the outer dialog still blocks
        // it.
        MessageBox(dialog, "Nested", "");
        EXPECT_FALSE(IsWindowEnabled(owner));
        driver.key(VK_RETURN);
    });
    // The owner passed is a button inside the window, yet the whole window must be blocked.
    EXPECT_EQ(DialogBoxParam(moduleAt(&options), 1, GetDlgItem(owner, kApply), procedure, 100), 100 + IDOK);
    EXPECT_EQ(GetFocus(), GetDlgItem(owner, kList));
    EXPECT_TRUE(driver.pixels(windowRect(GetDesktopWindow())) == before);
}

TEST_F(Dialogs, AModalOneEndsHoweverItIsInterrupted)
{
    const HWND owner = open();
    const DLGPROC endAtOnce = [](HWND dialog, uint16_t message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG)
            EndDialog(dialog, 5);
        return false;
    };
    EXPECT_EQ(runDialog(options, owner, endAtOnce), 5);
    // There is no dialog 99 and no such window class below; both calls give -1 and must leave the
    // owner enabled.
    EXPECT_EQ(DialogBoxParam(moduleAt(&options), 99, owner, procedure), -1);
    EXPECT_EQ(runDialog(Dialog{0, "", Custom{1, "NO SUCH CLASS"}}, owner, procedure), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));

    // Losing the owner ends the dialog with 0, without the 100 that a button would add.
    driver.whenDialog([&](HWND) { DestroyWindow(owner); });
    EXPECT_EQ(runDialog(options, owner, procedure, 100), 0);

    // A quit message ends the dialog as if cancelled but must survive it, so that the caller's own
    // loop still gets it with its exit code.
    driver.whenDialog([](HWND) { PostQuitMessage(3); });
    EXPECT_EQ(runDialog(options, {}, procedure, 100), 100 + IDCANCEL);
    MSG message;
    EXPECT_FALSE(GetMessage(&message));
    EXPECT_EQ(message.wParam, 3);
}

TEST_F(Dialogs, RunningOutOfMemoryLeavesNoWindowBehind)
{
    const Dialog small{0, "Small", Column{Edit{kName}, Combo{kMode}, Radio{kRound, "&Round"}}};
    DestroyWindow(open(small));
    const int failures = failEach(Fault::Allocation, [&](Failure& failure) {
        DestroyWindow(failure.during([&] { return open(small); }));
        EXPECT_THAT(childrenOf(GetDesktopWindow()), testing::IsEmpty());
    });
    // Guards against a loop that makes hardly any allocation fail and so proves little.
    EXPECT_GT(failures, 20);
}

TEST_F(Dialogs, MessageBoxesAnswerTheirDefaultToEnterAndTheCautiousButtonToEsc)
{
    // Style, answer to Enter, answer to Esc. The first row asks for a second button that does not
    // exist and falls back to OK; the Yes/No row has no Cancel, so Esc gives No.
    const std::tuple<uint16_t, int, int> boxes[] = {{MB_OK | MB_DEFBUTTON2, IDOK, IDOK},
                                                    {MB_OKCANCEL | MB_ICONHAND, IDOK, IDCANCEL},
                                                    {MB_YESNO | MB_ICONQUESTION, IDYES, IDNO},
                                                    {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, IDCANCEL},
                                                    {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE, IDABORT}};
    const HWND other = open();
    for (const auto& [style, onEnter, onEscape] : boxes) {
        for (const auto& [key, answer] : {std::pair{VK_RETURN, onEnter}, {VK_ESCAPE, onEscape}}) {
            driver.whenDialog([&, key = key](HWND) {
                // The box has no owner, yet the task's other windows must be blocked.
                EXPECT_FALSE(IsWindowEnabled(other));
                driver.key(key);
            });
            EXPECT_EQ(MessageBox({}, "R&D\n" + std::string(300, 'w'), "Title", style), answer) << style;
        }
    }
    // A mnemonic answers at once, here Yes although No is the default.
    driver.whenDialog([&](HWND) { driver.type("y"); });
    EXPECT_EQ(MessageBox({}, "Sure?", "", MB_YESNO | MB_DEFBUTTON2), IDYES);
}

TEST(WithoutADisplay, AMessageBoxGivesItsCautiousAnswer)
{
    // No box can be shown here, and a Yes/No style has no Cancel, so the cautious answer is No.
    EXPECT_EQ(MessageBox({}, "Delete it?", "", MB_YESNO), IDNO);
}

} // namespace
} // namespace qv::test
