/*
 * Tests the manager of named areas through its dialog, through script statements and through its
 * list files. The fixture opens the dialog and keeps its handle, while command() reaches the same
 * list without it. Results are read from the list box, the marked area, the recorded script or the
 * file on disk. Several tests restart the application to see what was kept.
 */
#include "extensions/processing/arz/tests/fixture.h"
#include "testing/faults.h"

namespace qv::test {
namespace {

using ::testing::HasSubstr;
using Names = std::vector<std::string>;

constexpr int kList = 101, kAdd = 102, kDelete = 103, kName = 104, kSet = 105, kSave = 106, kLoad = 107;
// Shape word, a field that is 0 here, the number of points, the name, then the corners (10,20) and
// (110,80).
constexpr const char* kBoxLine = "Box 0 2 Box1 10 20 110 80\r\n";

class AreaManager : public ArzTest {
protected:
    void openManager() { dialog = openDialog({"Area", "Manager..."}); }
    Names names() const { return listItems(GetDlgItem(dialog, kList)); }

    void command(const std::string& what, const std::string& text = {})
    {
        run("QvArzManager(" + what + ", \"" + text + "\")");
    }

    // Starts with the four buttons that can be disabled and removes those that are, so the result
    // keeps this order.
    std::vector<int> enabledButtons() const
    {
        std::vector<int> ids{kAdd, kDelete, kSet, kSave};
        std::erase_if(ids, [this](int id) { return !IsWindowEnabled(GetDlgItem(dialog, id)); });
        return ids;
    }

    // Return in the name field is what applies the text.
    void rename(std::string_view name)
    {
        fillIn(dialog, kName, name);
        key(VK_RETURN);
    }

    // Set by openManager(); the helpers that use controls need it first.
    HWND dialog;
};

TEST_F(AreaManager, AreasAreAddedRenamedSetAndDeletedAndThatReplays)
{
    const auto openImage = [&] {
        // An empty kept list lets both the recording and the replay start their default names at
        // 1.
        scratch.write("qvarz.ini", "");
        open(randomImage(IMT_GRAY, 200, 120));
    };
    const std::string recording = expectReplay(openImage, [&] {
        openManager();
        pick({"Area", "Outline"});
        clickPixels({{20, 20}, {90, 20}, {20, 80}});
        closeOutline();
        clickControl(dialog, kAdd);
        rename("left part");
        markCorners("Ellipse", {100, 20, 160, 90});
        clickControl(dialog, kAdd);
        pick({"Area", "Box"});
        // New entries come first in the list.
        EXPECT_EQ(names(), (Names{"Ellipse1", "left part"}));

        clickControl(dialog, kSet);
        dragPixel({130, 50}, {135, 50});
        // The Box tool was picked last. That a drag inside the ellipse moves it by 5 shows that
        // setting the entry has also changed the tool.
        EXPECT_EQ(area().bounds, (RECT{105, 20, 165, 90})) << "Its tool is in hand.";
        run("QvFltSobel()");
        clickControl(dialog, kDelete);
        // Nothing is chosen after the deletion, so the remaining entry must have become the
        // current one.
        clickControl(dialog, kSet);
        EXPECT_EQ(vertices(), (Points{{20, 20}, {90, 20}, {20, 80}}));
        // A filter between the steps lets the replay depend on the area that was set, not just on
        // the list.
        run("QvFltMedian(3, 1)");
        clickControl(dialog, IDOK);
    });
    for (const char* statement :
         {R"((ARZSHOWDLG, ""))", R"((ARZADD, "Polygon1"))", R"(QvArzChangeName("Polygon1", "left part"))",
          R"((ARZDELETE, "Ellipse1"))", R"((ARZSET, "left part"))", R"((ARZHIDEDLG, ""))"})
        EXPECT_THAT(recording, HasSubstr(statement));
    EXPECT_FALSE(findDialog("Arz Manager"));
}

// Add needs a marked area, Set an image and an entry, Delete and Save just an entry. The second
// image has no area, so Add goes off and comes back when that image closes and the first is active
// again.
TEST_F(AreaManager, TheButtonsFollowTheListTheAreaAndTheImage)
{
    openManager();
    open(flat());
    EXPECT_EQ(enabledButtons(), std::vector<int>{});
    dragPixel({10, 10}, {50, 50});
    EXPECT_EQ(enabledButtons(), std::vector{kAdd});
    clickControl(dialog, kAdd);
    EXPECT_EQ(enabledButtons(), (std::vector{kAdd, kDelete, kSet, kSave}));
    open(flat());
    EXPECT_EQ(enabledButtons(), (std::vector{kDelete, kSet, kSave}));
    run("QvDocClose()");
    EXPECT_EQ(enabledButtons(), (std::vector{kAdd, kDelete, kSet, kSave}));
    run("QvDocClose()");
    EXPECT_EQ(enabledButtons(), (std::vector{kDelete, kSave}));
}

TEST_F(AreaManager, AsksAboutATwinAndKeepsNamesApart)
{
    open(flat());
    openManager();
    pick({"Area", "Ellipse"});
    markCorners("Ellipse", {10, 20, 110, 80});
    // All four are the same ellipse under different names. Just Ellipse7 and Ellipse1 count for
    // the next default name, which is therefore Ellipse8: Ellipse9A does not end in a number, and
    // Box12 has another word.
    for (const char* name : {"Ellipse7", "Ellipse1", "Ellipse9A", "Box12"})
        command("ARZADD", name);
    // No leaves the list as it is, and Yes adds the twin; the expected list holds a single
    // Ellipse8.
    for (const int answer : {IDNO, IDYES}) {
        answerMessageBox(answer, "New Arz Same As Box12. Add ?");
        clickControl(dialog, kAdd);
    }
    const Names expected{"Ellipse8", "Box12", "Ellipse9A", "Ellipse1", "Ellipse7"};
    EXPECT_EQ(names(), expected);

    // The second name is the current entry's own, and it is refused as well.
    for (const char* taken : {"Box12", "Ellipse8"}) {
        answerMessageBox(IDOK, "This name is already in use");
        rename(taken);
    }
    // Typing x and erasing it leaves an empty name, which must change nothing.
    rename("x\b");
    EXPECT_EQ(names(), expected);

    fillIn(dialog, kName, "half");
    moveTo(onImage(30, 30));
    type("way round the cell");
    // Choosing another entry applies the typed name without Return. The text is cut after 19
    // characters, in the middle of "cell".
    choose(dialog, kList, "Ellipse1");
    EXPECT_EQ(names()[0], "halfway round the c")
        << "The pointer's way over the image must not disturb the typing.";
}

TEST_F(AreaManager, AStatementReplacesAnEntryOnlyWithAnArea)
{
    open(flat());
    markCorners("Ellipse", {1, 2, 30, 40});
    command("ARZADD", "Box1");
    markCorners("Box", {10, 20, 110, 80});
    // The same name again, so the box takes the place of the ellipse.
    command("ARZADD", "Box1");
    // With no area marked, the ARZADD below has nothing to store and must leave Box1 alone.
    run("QvArzShow(0)");
    for (const auto& [what, name] :
         {std::pair{"ARZADD", "Box1"}, {"ARZDELETE", "box1"}, {"ARZSET", "Box"}, {"9", "Box1"}})
        command(what, name);
    EXPECT_EQ(area().shape, ARZSHAPE_NONE);
    restart();
    EXPECT_EQ(scratch.read("qvarz.ini"), kBoxLine);
}

TEST_F(AreaManager, NamesSurviveARestart)
{
    // The limit of 19 counts bytes. In UTF-8 "größere_Fläche_z" has 16 characters but 19 bytes, so
    // the last letter no longer fits.
    const Names given{"two words", "a name that is far too long", "größere_Fläche_zä"};
    open(flat());
    for (size_t i = 0; i < given.size(); ++i) {
        // The left edge is the index, which tells the three areas apart after the restart.
        markCorners("Box", makeRect(i, 0, 50, 50));
        command("ARZADD", given[i]);
    }
    // An empty new name leaves the old one in place.
    run(R"(QvArzChangeName("two words", ""))");

    restart();
    open(flat());
    openManager();
    EXPECT_EQ(names(), (Names{"größere_Fläche_z", "a_name_that_is_far_", "two_words"}));
    for (size_t i = 0; i < given.size(); ++i) {
        // The long spelling with blanks must still find the entry that was stored shortened and
        // with underscores.
        command("ARZSET", given[i]);
        EXPECT_EQ(area().bounds, makeRect(i, 0, 50, 50));
    }
}

TEST_F(AreaManager, AListFileComesBackByteForByte)
{
    // A line holds 20 fields: the star's four leading fields and 16 numbers, then 20 numbers, then
    // the remaining 4 of its 40. The last points use both ends of the 16-bit range.
    const std::string text =
        std::string(kBoxLine) +
        "Polygon 0 20 star 100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115\r\n"
        " 116 117 118 119 120 121 122 123 124 125 126 127 128 129 130 131 132 133 134 135\r\n"
        " -32768 32767 0 -1\r\n"
        "Ellipse 0 2 lens 1 2 3 4\r\n";
    openManager();
    const std::string recording = record([&] {
        answerFileDialog(scratch.write("in.arz", text));
        clickControl(dialog, kLoad);
        // The name is given without an extension; the file must end up as out.arz.
        answerFileDialog(scratch / "out");
        clickControl(dialog, kSave);
    });
    EXPECT_EQ(names(), (Names{"Box1", "star", "lens"}));
    EXPECT_EQ(scratch.read("out.arz"), text);
    EXPECT_EQ(recording, "QvArzManager(ARZLOAD, \"" + scratch / "in.arz" + "\")\nQvArzManager(ARZSAVE, \"" +
                             scratch / "out.arz" + "\")\n");
}

TEST_F(AreaManager, DamagedEntriesAreSkippedAndAFileOfNothingElseIsRefused)
{
    // All 4097 points are really there, so just their number can be the reason for refusing the
    // entry.
    std::string tooMany = "Polygon 0 4097 a\n";
    for (int i = 0; i < 4097; ++i)
        tooMany += " 1 2\n";
    // Each entry breaks one rule. 65538 would pass as 2 if it were cut to 16 bits, 40000 does not
    // fit a signed 16-bit number, the long name has 20 characters, and one box has a line break
    // inside a point. The last has no line end at all, yet the entry behind it must be found.
    const Names damaged{"Circle 0 2 a 1 2 3 4\n",
                        "Box 0 1 a 1 2\n",
                        "Box 0 -2 a 1 2 3 4\n",
                        "Box 0 65538 a 1 2 3 4\n",
                        "Polygon 0 2 a 1 2 3 4\n",
                        tooMany,
                        "Box 0 2 a 1 2 3\n 4\n",
                        "Box 0 2 a 1 2 3 4x\n",
                        "Box 0 2 a 1 2 3 40000\n",
                        "Box 0 2 twenty_characters_ab 1 2 3 4\n",
                        "Box 0 2\n",
                        std::string(127, 'x')};
    openManager();
    for (const std::string& entry : damaged) {
        SCOPED_TRACE(entry.substr(0, 40));
        command("ARZLOAD",
                scratch.write("a.arz", entry + "Boxes x +2 good  1 2\n3 4\nBox 0 2 unended 1 2 3 4"));
        EXPECT_EQ(names(), Names{"good"});
    }

    command("ARZLOAD", scratch / "missing.arz");
    // Three points are announced and two given, so no entry is left and the earlier list must
    // stay.
    answerFileDialog(scratch.write("a.arz", "Polygon 0 3 cut 1 2 3 4\n"));
    answerMessageBox(IDOK, "No areas");
    clickControl(dialog, kLoad);
    EXPECT_EQ(names(), Names{"good"});
}

TEST_F(AreaManager, TheKeptListStaysWhenThereIsNothingToWriteOrTheDiskIsFull)
{
    command("ARZHIDEDLG");
    const auto save = entry<int16_t(HWND)>("ARZSAVETOFILE");
    const auto restore = entry<int16_t(HWND)>("ARZRESTOREFROMFILE");
    // There is no kept file yet, so nothing is restored.
    EXPECT_EQ(restore(frame()), 0);
    scratch.write("qvarz.ini", kBoxLine);
    // Runs the body with failing writes. Saving must then return 0 and leave the old file whole,
    // and the list is released either way, so a second save has nothing to write. The comparison
    // with 0 makes sure that a failure took place.
    EXPECT_GT(failEach(Fault::Write,
                       [&](Failure& failure) {
                           EXPECT_EQ(restore(frame()), 1);
                           const int saved = failure.during([&] { return save(frame()); });
                           EXPECT_EQ(saved, failure.happened() ? 0 : 1);
                           EXPECT_EQ(save(frame()), 0) << "The list is gone.";
                           EXPECT_EQ(scratch.read("qvarz.ini"), kBoxLine);
                       }),
              0);
}

} // namespace
} // namespace qv::test
