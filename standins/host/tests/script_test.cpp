/*
 * Exercises the statement language, from parsing a single line to the effect of statements on
 * images, areas, calibrations, the clipboard and windows. The parser test calls host::parseLine
 * directly, while the others pass text to the running application, where play gives back the first
 * failure with its line number, or an empty text. Open images and their undo steps carry over
 * between plays within a test, so image numbers and the order of calls matter. Some tests take the
 * route of outside programs instead: they send or post a statement's code with a block of
 * arguments to the frame window.
 */
#include "analysis/vexarz/area.h"
#include "analysis/vexcal/vexcal.h"
#include "common/command_table.h"
#include "common/host.h"
#include "platform/kernel/text.h"
#include "platform/user/clipboard.h"
#include "standins/host/application.h"
#include "standins/host/documents/image_view.h"
#include "standins/host/documents/rulers.h"
#include "standins/host/script/host_statements.h"
#include "standins/host/script/parser.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

#include <optional>

namespace qv::test {
namespace {

using host::Element;
using host::Name;
using host::Unquoted;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Parser, ReadsValuesAsExtensionsWriteThem)
{
    // Inside quotes the backslash, the comma and the apostrophes are plain characters. The
    // apostrophe after the closing bracket starts a comment, which is dropped.
    const auto statement = host::parseLine(R"(  Call(.25, 1.e9, -3, "a\b, 'c'", OPA_ADD) ' why)");
    const std::vector<host::Value> expected{.25, 1e9, -3.0, R"(a\b, 'c')", Name{"OPA_ADD"}};
    EXPECT_EQ(std::get<host::Call>(statement.value()).arguments, expected);
    // Arguments without quotes lose the blanks around them but keep those inside, as in img 2.
    // Something that only begins like a number, such as -.5e1x, stays a text as a whole. The
    // spelling is kept beside the value, so 007 is the number 7 and can still serve as the text
    // 007.
    const auto unquoted = host::parseLine(R"(Call(C:\frames\ , img 2, 007, levels( 1 ), -.5e1x, 1 ))");
    const auto& call = std::get<host::Call>(unquoted.value());
    const std::vector<host::Value> values{Unquoted{R"(C:\frames\)"}, Unquoted{"img 2"},  7.0,
                                          Element{"levels", 1},      Unquoted{"-.5e1x"}, 1.0};
    EXPECT_EQ(call.arguments, values);
    const std::vector<std::string> spellings{R"(C:\frames\)", "img 2", "007", "levels( 1 )", "-.5e1x", "1"};
    EXPECT_EQ(call.spellings, spellings);
    // A line with nothing to run gives an empty result, which is not an error.
    EXPECT_FALSE(host::parseLine("' only a comment"));
    EXPECT_FALSE(host::parseLine(" \t"));
}

class Script : public ::testing::Test, protected RunningApp {};

TEST_F(Script, TheFirstFailureNamesItsLineAndEndsThePlay)
{
    const ImageId image = open(randomImage(IMT_GRAY, 20, 10));
    // These lines depend on the assignments played before them. p(5) = 1 gives the array elements
    // 0 to 5, which make three points: p(6) is therefore out of range, four points are too many,
    // and two are too few for an outline. The rectangle from 50 to 60 lies to the right of the 20
    // pixel wide image, so a box made from it holds no pixel.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"QvFltSobel(", "Syntax error"},
        {"QvFltSobel() QvFltSobel()", "expected the end of the line"},
        {"QvWsLoad(\"open, 1)", "no closing quote"},
        {"QvFltThin(1e999)", "Syntax error"},
        {"QvNothing()", "Unknown statement QvNothing"},
        {"QvFltMedian(3)", "takes 2 arguments, not 1"},
        {"QvFltMedian(3.5, 1)", "argument 1: A whole number"},
        {"QvFltMedian(3, 70000)", "argument 2: A whole number"},
        {"QvFltMedian(\"3\", 1)", "A number is needed"},
        {"QvFltErode(MORPHO_NONE, 1)", "Unknown constant"},
        {"QvWsLoad(p(0), \"\")", "A text is needed, not an array"},
        {"QvWsLoad(007, \"\")", "Cannot open 007"},
        {"QvWsLoad(0, \"\")", "Cannot open"},
        {"QvFltMedian(p(0), 1)", "A number is needed, not an array"},
        {"QvFltMedian(, 1)", "expected a number, a text or a name"},
        {"QvWsTestStripsHalftone(0, 1, p, p(0), 300, 50)", "An array from an element on"},
        {"QvWsTestStripsHalftone(0, 1, p(6), p(0), 300, 50)", "holds elements 0 to 5"},
        {"QvWsGetId(\"x\", p)", "An array element"},
        {"QvArzCreateBox(unset)", "a rectangle that has been assigned to"},
        {"r.middle=1", "no field middle"},
        {"p(-1) = 1", "A whole number"},
        {"QvArzCreateIrregular(p, 4)", "The array holds 3 points"},
        {"QvArzCreateIrregular(p, 2)", "An outline has 3 to"},
        {"QvArzCreateBox(r)", "no pixel inside the image"},
        {"QvAppSelectDoc(1)", "no image number 1"},
    };
    for (const auto& [line, reason] : cases) {
        const std::string failure =
            play("p(5) = 1\r\nr.left=50\nr.right=60\n\n" + std::string(line) + "\nQvFltSobel()");
        EXPECT_THAT(failure, ::testing::StartsWith("script:5: ")) << line;
        EXPECT_THAT(failure, HasSubstr(reason));
    }
    // The QvFltSobel after the failing line would have modified the image if the play had gone on.
    EXPECT_FALSE(Image(image).modified());
}

TEST_F(Script, NoLineRunsWhenAnyIsWrong)
{
    const ImageId image = open(randomImage(IMT_GRAY, 20, 10));
    for (const char* line : {"QvFltSobel(", "QvNothing()"}) {
        EXPECT_THAT(play("QvFltSobel()\n\n" + std::string(line) + "\nQvFltSobel()"),
                    ::testing::StartsWith("script:3: "));
    }
    EXPECT_FALSE(Image(image).modified());
}

TEST_F(Script, AreasLimitAnOperationToTheirPixels)
{
    // Counts the pixels that a dilation along the row changes within the given area. A pixel holds
    // 1 + x, so the largest value among its neighbours is the one on its right, and it rises by
    // one. Only the last column, which has no right neighbour, stays as it is. Counting changed
    // pixels thus counts the pixels of the area, as long as the area keeps clear of column 39.
    const auto changedBy = [&](const std::string& area) {
        const ImageId image = open(makeImage<uint8_t>(IMT_GRAY, 40, 40, [](int x, int) { return 1 + x; }));
        run("r.left=29\nr.top=10\nr.right=10\nr.bottom=50\np(0) = 0\np(1) = 0\np(2) = 20\np(3) = 0\np(4) = "
            "0\np(5) = 20\n" +
            area + "\nQvFltDilate(MORPHO_3x1ROW, 1)");
        int changed = 0;
        // i runs through the pixels line after line, so i % 40 is the column and 1 + i % 40 the
        // value from before.
        for (size_t i = 0; const uint8_t pixel : bytesOf(image))
            changed += pixel != 1 + i++ % 40;
        return changed;
    };
    EXPECT_EQ(changedBy("QvArzCreateBox(r)"), 20 * 30);
    // With the bottom at 29 the box is 20 by 20, so the ellipse is a circle of radius 10 and about
    // 314 pixels. The triangle has legs of 21 pixels and holds 21 + 20 + ... + 1 = 231. Both leave
    // room for how the edge pixels are decided. QvArzShow(0) in the last case lifts the limit, so
    // all columns but the last change.
    EXPECT_NEAR(changedBy("r.bottom=29\nQvArzCreateEllipse(r)"), 3.14 * 10 * 10, 35);
    EXPECT_NEAR(changedBy("QvArzCreateIrregular(p, 3)"), 21 * 22 / 2, 22);
    EXPECT_EQ(changedBy("QvArzCreateBox(r)\nQvArzShow(0)"), 39 * 40);
}

TEST_F(Script, AnEllipseFillsItsBoxToWithinAPixel)
{
    const ImageId image = open(randomImage(IMT_GRAY, 60, 60));
    for (const RECT box : {RECT{10, 10, 29, 29}, RECT{0, 0, 40, 6}, RECT{3, 5, 8, 59}, RECT{7, 7, 9, 30}}) {
        run(formatText("r.left=%d\nr.top=%d\nr.right=%d\nr.bottom=%d\nQvArzCreateEllipse(r)", box.left,
                       box.top, box.right, box.bottom));
        const RECT bounds = AreaInstance(image, IMA_READ).rect();
        // The first check says that the ellipse stays within its box, the second that it reaches
        // at least the box shrunk by one pixel on every side. For the box from 10 to 29, the
        // bounds may thus begin at 10 or 11 and end at 28 or 29.
        EXPECT_EQ(inclusiveOverlap(bounds, box), bounds);
        EXPECT_EQ(inclusiveOverlap(bounds, inflated(box, -1, -1)), inflated(box, -1, -1));
    }
}

TEST_F(Script, UndoGoesBackStepByStepInEachImage)
{
    open(randomImage(IMT_BILEVEL, 21, 9));
    const ImageState bits = activeState();
    run("r.left=3\nr.top=1\nr.right=17\nr.bottom=7\nQvArzCreateBox(r)\nQvFltErode(MORPHO_3x3CROSS, 1)");
    open(randomImage(IMT_FLOAT, 9, 9));
    const ImageState floats = activeState();
    run("QvFltSobel()");
    const ImageState edges = activeState();

    // The undo steps belong to the float image and are taken back newest first: the table's
    // application, then the Sobel filter. The first image's erosion has a history of its own, so
    // it is still there when that image is selected and needs its own undo.
    run("QvLutApply()\nQvWsUndo(0)");
    EXPECT_EQ(activeState(), edges);
    run("QvWsUndo(0)");
    EXPECT_EQ(activeState(), floats);
    run("QvAppSelectDoc(0)");
    EXPECT_NE(activeState(), bits);
    run("QvWsUndo(0)");
    EXPECT_EQ(activeState(), bits);
}

TEST_F(Script, RedoMakesTheUndoneChangesAgainUntilAnotherIsMade)
{
    open(randomImage(IMT_PALETTE, 9, 9));
    const ImageState original = activeState();
    run("QvWsOrient(1)");
    const ImageState edges = activeState();
    run("QvPalSetPaletteColor(3, 9, 9, 9)");
    const ImageState recoloured = activeState();

    // Two undos go back past the palette change and the flip, and the redos make them again in
    // their first order: flip, then colour.
    run("QvWsUndo(0)\nQvWsUndo(0)");
    EXPECT_EQ(activeState(), original);
    run("QvWsRedo(0)");
    EXPECT_EQ(activeState(), edges);
    run("QvWsRedo(0)");
    EXPECT_EQ(activeState(), recoloured);
    EXPECT_EQ(play("QvWsRedo(0)"), "script:1: There is nothing to redo.");

    // The undone palette change could be redone until QvWsOrient makes a new change, which
    // discards it.
    run("QvWsUndo(0)\nQvWsOrient(0)");
    EXPECT_EQ(play("QvWsRedo(0)"), "script:1: There is nothing to redo.");
    EXPECT_EQ(record([&] { run("QvWsUndo(0)\nQvWsRedo(0)"); }), "QvWsUndo(0)\nQvWsRedo(0)\n");
}

TEST_F(Script, ImagesKeepTheirNumbersWhenOthersClose)
{
    open(randomImage(IMT_GRAY, 4, 4));
    const ImageId second = open(randomImage(IMT_GRAY, 4, 4));
    open(randomImage(IMT_GRAY, 4, 4));
    // Closing image 0 must not move the others down, so number 1 still means the second image. Two
    // images are left after that, which is why the third QvDocClose of the next play is the one
    // that fails.
    run("QvAppSelectDoc(0)\nQvDocClose()\nQvAppSelectDoc(1)");
    EXPECT_EQ(activeImage(), second);
    EXPECT_EQ(play("QvDocClose()\nQvDocClose()\nQvDocClose()"), "script:3: No image is open.");
}

TEST_F(Script, OutsideProgramsRunTheStatementsByTheirCodes)
{
    open(randomImage(IMT_GRAY, 20, 10));
    run("QvFltMedian(5, 2)");
    const ImageState filtered = activeState();
    run("QvWsUndo(0)");
    const auto send = [&](uint16_t code, const MacroArgBlock& arguments) {
        return SendMessage(frame(), WM_HOSTCOMMAND, code, toParam(&arguments));
    };

    // The block starts with the number of arguments, so the 99 behind the first two is ignored.
    // The result must equal what the same statement gave when played as text.
    EXPECT_EQ(send(MC_FLT_MEDIAN, {2, {5, 2, 99}}), MACRO_OK);
    EXPECT_EQ(activeState(), filtered);
    EXPECT_EQ(send(MC_FFT_LOPASS, {2, {0, 10}}), MACRO_NOFFTDATA);
    // A statement that outside programs may not use gets the same answer as a code that does not
    // exist or a message without an argument block.
    EXPECT_EQ(send(MC_APP_SELECTDOC, {1, {0}}), MACRO_BADCODE);
    EXPECT_EQ(send(4242, {}), MACRO_BADCODE);
    EXPECT_EQ(SendMessage(frame(), WM_HOSTCOMMAND, MC_WS_UNDO, 0), MACRO_BADCODE);

    answerMessageBox(IDOK, "There is nothing to undo");
    // The median filter is the only change left to undo, so the first call succeeds. The second
    // finds nothing, shows the message box that the line above is ready to answer, and returns a
    // failure.
    EXPECT_EQ(send(MC_WS_UNDO, {1, {0}}), MACRO_OK);
    EXPECT_EQ(send(MC_WS_UNDO, {1, {0}}), MACRO_FAILED);
}

// The window procedure is a plain function and cannot reach a test's variables, so the answers are
// collected here. Tests share the list and must clear it before they count on its contents.
std::vector<LPARAM> answers;

LRESULT callerProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && wParam == ID_HOSTCALLDONE)
        answers.push_back(lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// A caller in another task cannot get a result from a message it posts. It first announces the
// call with ID_HOSTCALLBEGIN, naming its window, the message and the statement's code, then posts
// the message. The host sends ID_HOSTCALLDONE to that window when the posted message has been
// handled.
TEST_F(Script, ACallPostedFromAnotherTaskIsAnsweredOnceItsMessageIsHandled)
{
    open(randomImage(IMT_GRAY, 8, 8));
    const ImageState before = activeState();
    const WNDCLASS description{.lpfnWndProc = callerProc, .lpszClassName = "Caller"};
    RegisterClass(&description);
    const OwnedWindow caller(CreateWindow("Caller", "", WS_POPUP, 0, 0, 9, 9, {}, {}, {}));
    answers.clear();

    // The messages carry only the addresses of these blocks, so the blocks must live until settle
    // has handled what was posted.
    const MacroArgBlock mirror{1, {0}};
    const MacroArgBlock none{};
    for (const HostCallExchange call : {HostCallExchange{caller.get(), WM_HOSTCOMMAND, 4242},
                                        HostCallExchange{caller.get(), WM_HOSTCOMMAND, MC_WS_ORIENT}})
        EXPECT_EQ(SendMessage(frame(), WM_COMMAND, ID_HOSTCALLBEGIN, toParam(&call)), kHostCallNoted);
    // A message that no call waits for is not answered, nor is a send of the message that a call posted.
    SendMessage(frame(), WM_HOSTCOMMAND, MC_WS_UNDO, 0);
    // The code matches a call that was noted, but the message is sent and not posted. The noted
    // call has to stay open for the post below.
    SendMessage(frame(), WM_HOSTCOMMAND, 4242, toParam(&none));
    EXPECT_THAT(answers, IsEmpty());
    PostMessage(frame(), WM_HOSTCOMMAND, 4242, toParam(&none));
    PostMessage(frame(), WM_HOSTCOMMAND, MC_WS_ORIENT, toParam(&mirror));
    settle();

    // An answer carries the caller's window in its low word and the statement's result in its high
    // word.
    const auto done = [&](int16_t result) {
        return MAKELONG(caller.get().value, static_cast<uint16_t>(result));
    };
    EXPECT_EQ(answers, (std::vector<LPARAM>{done(MACRO_BADCODE), done(MACRO_OK)}));
    EXPECT_NE(activeState(), before);

    // The last call is handled while the second one's message box waits, and is answered after it.
    answers.clear();
    const MacroArgBlock last{1, {0}};
    for (const HostCallExchange call : {HostCallExchange{caller.get(), WM_HOSTCOMMAND, MC_WS_UNDO},
                                        HostCallExchange{caller.get(), WM_HOSTCOMMAND, MC_WS_UNDO},
                                        HostCallExchange{caller.get(), WM_HOSTCOMMAND, 4242}})
        SendMessage(frame(), WM_COMMAND, ID_HOSTCALLBEGIN, toParam(&call));
    // The only change to undo is the mirroring from above. The first undo takes it back and is
    // answered at once. The second finds nothing and waits in its message box, whose message loop
    // already handles the post with 4242.
    PostMessage(frame(), WM_HOSTCOMMAND, MC_WS_UNDO, toParam(&last));
    PostMessage(frame(), WM_HOSTCOMMAND, MC_WS_UNDO, toParam(&last));
    PostMessage(frame(), WM_HOSTCOMMAND, 4242, toParam(&none));
    // This runs while the box is open. Only the first undo may have been answered by then, because
    // the answer to 4242 is held until the second undo has failed and been answered. Answers
    // therefore arrive in the order of the calls.
    whenWaiting([&] {
        EXPECT_EQ(answers, (std::vector<LPARAM>{done(MACRO_OK)})) << "the last call is answered too early";
        answerMessageBox(IDOK, "There is nothing to undo");
    });
    settle();
    EXPECT_EQ(answers, (std::vector<LPARAM>{done(MACRO_OK), done(MACRO_FAILED), done(MACRO_BADCODE)}));
}

TEST_F(Script, ACallThatTheHostCannotAnswerIsNotNoted)
{
    const WNDCLASS description{.lpfnWndProc = callerProc, .lpszClassName = "Caller"};
    RegisterClass(&description);
    // The optional lets the window be destroyed in the middle of the test, while the exchange
    // still holds its handle.
    std::optional<OwnedWindow> caller(std::in_place,
                                      CreateWindow("Caller", "", WS_POPUP, 0, 0, 9, 9, {}, {}, {}));
    const HostCallExchange gone{caller->get(), WM_HOSTCOMMAND, MC_WS_UNDO};
    caller.reset();
    answers.clear();

    // Neither a missing exchange nor one whose window is gone is noted, so the host returns 0
    // instead of kHostCallNoted.
    EXPECT_EQ(SendMessage(frame(), WM_COMMAND, ID_HOSTCALLBEGIN, 0), 0);
    EXPECT_EQ(SendMessage(frame(), WM_COMMAND, ID_HOSTCALLBEGIN, toParam(&gone)), 0);
    // Unnoted, the message is handled as any other and answers nobody.
    const MacroArgBlock none{};
    PostMessage(frame(), WM_HOSTCOMMAND, 4242, toParam(&none));
    settle();
    EXPECT_THAT(answers, IsEmpty());
}

/// The statement with arguments that bind, whatever they do.
std::string bindingStatement(const MacroCommand& command)
{
    std::string text =
        "r.left=0\np(0)=3\np(1)=0\np(2)=0\np(3)=0\np(4)=0\np(5)=0\n" + std::string(command.name) + "(";
    for (const ArgumentType& type : command.arguments()) {
        // Comparing addresses finds the first argument, which takes no comma. This relies on
        // arguments() being a view of command.types and not a copy.
        text += &type == command.types.data() ? "" : ", ";
        text += type == ArgumentType::Rect     ? "r"
                : type == ArgumentType::Points ? "p"
                : type == ArgumentType::Array  ? "p(0)"
                                               : "0";
    }
    return text + ")";
}

TEST_F(Script, EveryStatementThatCannotRunHereSaysWhy)
{
    open(randomImage(IMT_GRAY, 8, 8));
    // Statements with a module are checked if that module cannot be loaded, and statements without
    // one if the host does not execute them. The rest can run here and are passed over.
    for (const MacroCommand& command : macroCommands()) {
        if (command.module && !Library(LoadLibrary(command.module))) {
            EXPECT_EQ(play(bindingStatement(command)),
                      formatText("script:8: %s: The module %s is not part of this build.", command.name,
                                 command.module));
        } else if (!command.module && !host::hostExecutes(command.code)) {
            EXPECT_EQ(play(bindingStatement(command)),
                      formatText("script:8: %s is not available in this program.", command.name));
        }
    }
}

/// Each sample as `IML_BYTES` gives it, line after line.
std::vector<uint8_t> samplesOf(ImageId image)
{
    const OpenInstance whole(image, IMA_READ);
    const size_t samples = whole.type() == IMT_RGB ? 3 : 1;
    std::vector<uint8_t> bytes(samples * whole.width() * whole.height());
    for (int16_t y = 0; y < whole.height(); ++y)
        IMGETLINE(whole.id(), y, &bytes[y * samples * whole.width()], IML_BYTES);
    return bytes;
}

TEST_F(Script, ANewImageIsBlackOrWhiteInEveryType)
{
    for (const PixelType type : kAllPixelTypes) {
        for (const int white : {0, 1}) {
            run(formatText("QvWsCreate(3, 2, %d, %d)", type, white));
            // Six pixels make 6 samples, or 18 in RGB. Read as bytes, white is 255 and black 0
            // whatever the type stores.
            const std::vector<uint8_t> expected(type == IMT_RGB ? 18 : 6, white ? 255 : 0);
            EXPECT_EQ(samplesOf(activeImage()), expected) << type;
            EXPECT_EQ(Image(activeImage()).type(), type);
        }
    }
    EXPECT_THAT(play("QvWsCreate(0, 2, 1, 0)"), HasSubstr("1 to 32767 pixels"));
    EXPECT_THAT(play("QvWsCreate(2, 2, 6, 0)"), HasSubstr("type from 0 to 5"));
}

TEST_F(Script, MirroringAndFlippingMoveEveryPixelAndCanBeUndone)
{
    constexpr int kWidth = 11;
    constexpr int kHeight = 4;
    for (const PixelType type : kAllPixelTypes) {
        open(randomImage(type, kWidth, kHeight));
        const std::vector<uint8_t> before = samplesOf(activeImage());
        const size_t samples = type == IMT_RGB ? 3 : 1;
        const auto sampleAt = [&](const std::vector<uint8_t>& bytes, int x, int y, size_t s) {
            return bytes[(y * kWidth + x) * samples + s];
        };

        // The flip is applied to the mirrored image, so the second result is turned both ways. In
        // a line of 11 pixels, column 0 goes to column 10 and column 5 stays. Two undos are needed
        // to get back to the start.
        run("QvWsOrient(0)");
        const std::vector<uint8_t> mirrored = samplesOf(activeImage());
        run("QvWsOrient(1)");
        const std::vector<uint8_t> turned = samplesOf(activeImage());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (size_t s = 0; s < samples; ++s) {
                    ASSERT_EQ(sampleAt(mirrored, x, y, s), sampleAt(before, kWidth - 1 - x, y, s)) << type;
                    ASSERT_EQ(sampleAt(turned, x, y, s),
                              sampleAt(before, kWidth - 1 - x, kHeight - 1 - y, s));
                }
            }
        }
        run("QvWsUndo(0)\nQvWsUndo(0)");
        EXPECT_EQ(samplesOf(activeImage()), before);
    }
    EXPECT_THAT(play("QvWsOrient(2)"), HasSubstr("mirrored with 0 and flipped with 1"));
}

TEST_F(Script, TurningAndScalingMakeNewImagesOfThePixelsThatAreOverTheirCentres)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;
    for (const PixelType type : kAllPixelTypes) {
        const ImageId source = open(randomImage(type, kWidth, kHeight));
        const std::vector<uint8_t> before = samplesOf(source);
        const size_t samples = type == IMT_RGB ? 3 : 1;
        const auto sample = [&](const std::vector<uint8_t>& bytes, int width, int x, int y, size_t s) {
            return bytes[(y * width + x) * samples + s];
        };

        // Each of these statements opens its result as a new, active image, so the source, number
        // 0, has to be selected again before the next one.
        run("QvWsRotate(90, 0)");
        const std::vector<uint8_t> clockwise = samplesOf(activeImage());
        run("QvAppSelectDoc(0)\nQvWsRotate(90, 1)");
        const std::vector<uint8_t> anticlockwise = samplesOf(activeImage());
        run("QvAppSelectDoc(0)\nQvWsRotate(180, 0)");
        const std::vector<uint8_t> halfTurn = samplesOf(activeImage());
        EXPECT_EQ(Image(activeImage()).palette(), Image(source).palette());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (size_t s = 0; s < samples; ++s) {
                    const uint8_t original = sample(before, kWidth, x, y, s);
                    ASSERT_EQ(sample(clockwise, kHeight, kHeight - 1 - y, x, s), original) << type;
                    ASSERT_EQ(sample(anticlockwise, kHeight, y, kWidth - 1 - x, s), original) << type;
                    ASSERT_EQ(sample(halfTurn, kWidth, kWidth - 1 - x, kHeight - 1 - y, s), original) << type;
                }
            }
        }

        run("QvAppSelectDoc(0)\nr.left=1\nr.top=0\nr.right=2\nr.bottom=2\nQvArzCreateBox(r)\nQvWsScale(4, 2, "
            "1)");
        const std::vector<uint8_t> scaled = samplesOf(activeImage());
        // Pixel x of 4 takes column 1 + x / 2 of the two, line y of 2 takes line (2y + 1) * 3 / 4.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                for (size_t s = 0; s < samples; ++s)
                    ASSERT_EQ(sample(scaled, 4, x, y, s),
                              sample(before, kWidth, 1 + x / 2, (2 * y + 1) * 3 / 4, s));
            }
        }
        run("QvAppSelectDoc(0)\nQvWsScale(10, 1, 0)");
        EXPECT_EQ(Image(activeImage()).rect(), (RECT{0, 0, 9, 0}));
        // The statements above name the source as image 0, which holds only if each type starts
        // with no image open.
        restart();
    }
    open(randomImage(IMT_GRAY, 4, 4));
    EXPECT_THAT(play("QvWsRotate(45, 0)"), HasSubstr("90, 180 or 270"));
    EXPECT_THAT(play("QvWsScale(0, 4, 0)"), HasSubstr("1 to 32767"));
}

TEST_F(Script, ReloadingReadsTheFileOverThePixels)
{
    open(randomImage(IMT_RGB, 6, 4));
    run("QvWsSaveAs(\"saved.tif\", \"TIF\")");
    const ImageState saved = activeState();
    // Reloading replaces the mirrored pixels with the file's, so the image counts as unmodified
    // again. It is an undo step too: the undo brings back the mirrored pixels, which differ from
    // the saved ones.
    run("QvWsOrient(0)\nQvWsReload()");
    EXPECT_EQ(activeState(), saved);
    EXPECT_FALSE(Image(activeImage()).modified());
    run("QvWsUndo(0)");
    EXPECT_NE(activeState(), saved);

    open(randomImage(IMT_GRAY, 6, 4));
    run("QvWsSaveAs(\"other.tif\", \"TIF\")");
    // The RGB image is written over the gray image's file. The sizes agree but the types do not,
    // so the gray image can no longer be reloaded from it.
    run("QvAppSelectDoc(0)\nQvWsSaveAs(\"other.tif\", \"TIF\")\nQvAppSelectDoc(1)");
    EXPECT_THAT(play("QvWsReload()"), HasSubstr("no longer holds an image of this size and type"));
    open(randomImage(IMT_GRAY, 6, 4));
    EXPECT_THAT(play("QvWsReload()"), HasSubstr("no file to be read again"));
}

TEST_F(Script, ZoomingPanningAndMovingChangeWhereThePixelsAreShown)
{
    open(randomImage(IMT_GRAY, 64, 64));
    const auto distance = [&](POINT a, POINT b) { return makePoint(b.x - a.x, b.y - a.y); };
    for (const int factor : {4, 16, -2, -64, 1}) {
        run(formatText("QvWsZoom(%d)", factor));
        // A positive factor enlarges and a negative one divides: 64 columns take 1024 window
        // pixels at 16, 32 at -2 and a single one at -64.
        EXPECT_EQ(distance(onImage(0, 0), onImage(64, 0)).x, factor > 0 ? 64 * factor : 64 / -factor);
    }
    for (const int factor : {3, 32, -1, -128, 0})
        EXPECT_THAT(play(formatText("QvWsZoom(%d)", factor)), HasSubstr("in powers of two")) << factor;

    run("QvWsZoom(16)\nQvWsPan(0, 0)");
    const POINT unpanned = onImage(10, 5);
    run("QvWsPan(10, 5)");
    // Panning to 10, 5 moves the picture left and up by that many image pixels, which at 16 times
    // are 160 and 80 window pixels.
    EXPECT_EQ(distance(onImage(10, 5), unpanned), makePoint(160, 80));

    run("QvWsMove(5, 7)");
    const RECT first = windowRect(activeWindow());
    run("QvWsMove(25, 17)");
    const RECT second = windowRect(activeWindow());
    // Only the difference between two moves is checked, so the test does not depend on where the
    // position 0, 0 lies on the screen.
    EXPECT_EQ(distance({first.left, first.top}, {second.left, second.top}), makePoint(20, 10));
    EXPECT_EQ(widthOf(second), widthOf(first));
}

TEST_F(Script, PaletteColoursAndTheDisplayTableChangeAsChangesThatCanBeUndone)
{
    open(randomImage(IMT_PALETTE, 4, 4));
    const ImageState before = activeState();
    run("QvPalSetPaletteColor(7, 1, 2, 255)");
    Palette768 expected = before.palette;
    expected[7] = {1, 2, 255};
    EXPECT_EQ(activeState().palette, expected);
    EXPECT_EQ(activeState().bytes, before.bytes);
    run("QvWsUndo(0)");
    EXPECT_EQ(activeState(), before);
    EXPECT_THAT(play("QvPalSetPaletteColor(256, 1, 2, 3)"), HasSubstr("0 to 255"));
    EXPECT_THAT(play("QvPalSetPaletteColor(0, 1, -2, 3)"), HasSubstr("0 to 255"));

    open(randomImage(IMT_GRAY, 4, 4));
    EXPECT_THAT(play("QvPalSetPaletteColor(0, 1, 2, 3)"), HasSubstr("Only a palette image"));
    run("QvLutBinarize(50, 150, 1)");
    const DisplayLut binarized = activeState().table;
    run("QvLutReset(100, 200)");
    // The reset restores levels 100 to 200, both included, to showing themselves. Level 99 and
    // level 201 keep what QvLutBinarize gave them.
    for (int level = 0; level < 256; ++level) {
        const uint8_t shown = level >= 100 && level <= 200 ? level : binarized.red[level];
        ASSERT_EQ(activeState().table.red[level], shown) << level;
        ASSERT_EQ(activeState().table.blue[level], shown) << level;
    }
    run("QvWsUndo(0)");
    EXPECT_EQ(activeState().table, binarized);
    EXPECT_THAT(play("QvLutReset(200, 100)"), HasSubstr("no higher than the last"));
}

std::vector<CalPoint> pointsOf(IntensityCal* cal)
{
    // The count is asked for first because the second call fills the buffer without being told its
    // size.
    int16_t count = 0;
    ICALCONTROL(cal, ICALC_GETPOINTCOUNT, 0, 0, &count);
    std::vector<CalPoint> points(count);
    ICALCONTROL(cal, ICALC_GETPOINTS, 0, 0, points.data());
    return points;
}

TEST_F(Script, CalibrationPointsComeFromAnArrayAndReplayFromTheRecording)
{
    // The points are pairs of level and value read from the given element on: 0 and 10, 100 and
    // 50, 255 and 40. The seventh element lies beyond the 3 points and must be ignored.
    const auto calibrate = [&] {
        run("QvIcalCreate()\nlevels(0)=0\nlevels(1)=10\nlevels(2)=100\nlevels(3)=50\nlevels(4)=255\n"
            "levels(5)=40\nlevels(6)=9\nQvIcalSetPoints(levels(0), 3, 2)\nQvIcalSetName(\"film\")");
    };
    open(randomImage(IMT_GRAY, 4, 4));
    const std::string recording = record(calibrate);
    const std::vector<CalPoint> expected{{0, 10}, {100, 50}, {255, 40}};
    EXPECT_EQ(pointsOf(ICALGETHANDLE(activeImage())), expected);

    // The recording is played in a restarted application, so it must carry the values of the
    // points itself.
    restart();
    open(randomImage(IMT_GRAY, 4, 4));
    run(recording);
    IntensityCal* replayed = ICALGETHANDLE(activeImage());
    EXPECT_EQ(pointsOf(replayed), expected);
    int16_t order = 0;
    ICALCONTROL(replayed, ICALC_GETORDER, 0, 0, &order);
    EXPECT_EQ(order, 2);

    open(randomImage(IMT_GRAY, 4, 4));
    EXPECT_EQ(play("QvIcalSetName(\"x\")"), "script:1: The image has no intensity calibration.");
    // The name is found whatever its case, and the image then shares the same calibration object
    // instead of getting a copy.
    run("QvIcalSelect(\"FILM\")");
    EXPECT_EQ(ICALGETHANDLE(activeImage()), replayed);
    // Each line is played after levels(5)=0, so the array ends at element 5. From levels(2) on it
    // holds four values where three points need six. A refused statement must leave the existing
    // points as they were.
    const std::vector<std::pair<const char*, const char*>> refused{
        {"QvIcalSetPoints(levels(2), 3, 1)", "fewer than the 6 values of 3 points"},
        {"QvIcalSetPoints(levels(0), 1, 1)", "2 to 256 points"},
        {"levels(2)=0\nQvIcalSetPoints(levels(0), 3, 1)", "must rise"},
        {"QvIcalSelect(\"slide\")", "no intensity calibration named slide"},
    };
    for (const auto& [line, reason] : refused) {
        EXPECT_THAT(play("levels(5)=0\n" + std::string(line)), HasSubstr(reason));
        EXPECT_EQ(pointsOf(replayed), expected);
    }

    run("QvIcalDestroy()");
    EXPECT_EQ(ICALGETHANDLE(activeImage()), nullptr);
    // The first image used the same calibration, so destroying it has to detach it there as well.
    run("QvAppSelectDoc(0)");
    EXPECT_EQ(ICALGETHANDLE(activeImage()), nullptr);
}

TEST_F(Script, SpatialCalibrationsTakeTheirScalesOriginAndAngle)
{
    open(randomImage(IMT_GRAY, 4, 4));
    run("QvScalCreate()\nQvScalSetUnit(2, 4)\nQvScalSetAspect(3)\nQvScalSetOrigin(5, "
        "-1.5)\nQvScalSetAngle(30)\n"
        "QvScalSetUnitName(\"mm\")");
    SpatialCal* cal = SCALGETHANDLE(activeImage());
    const auto value = [&](int16_t code, int16_t axis) {
        double answer = 0;
        SCALCONTROL(cal, code, axis, 0, &answer);
        return answer;
    };
    EXPECT_EQ(value(SCALC_GETSCALE, 0), 2);
    // The aspect of 3 is set after the units and replaces the second one: the vertical scale
    // becomes 2 * 3 = 6, not 4.
    EXPECT_EQ(value(SCALC_GETSCALE, 1), 6);
    EXPECT_EQ(value(SCALC_GETORIGIN, 1), -1.5);
    EXPECT_EQ(value(SCALC_GETANGLE, 0), 30);
    std::array<char, kCalTextSize> unit{};
    SCALCONTROL(cal, SCALC_GETUNIT, 0, 0, unit.data());
    EXPECT_STREQ(unit.data(), "mm");
    EXPECT_THAT(play("QvScalSetUnit(0, 1)"), HasSubstr("does not support this size, element or value"));

    run("QvScalReset()");
    EXPECT_EQ(value(SCALC_GETSCALE, 1), 1);
    EXPECT_EQ(value(SCALC_GETORIGIN, 0), 0);
}

std::vector<uint16_t> fieldsOf(const ColorBlock& block)
{
    return {block.red, block.green, block.blue, block.paletteIndex, block.gray, block.bilevel};
}

TEST_F(Script, BrushStatementsChangeOneSideOfTheDrawingColours)
{
    const auto colour = [&](HostService service) {
        ColorBlock block{};
        SendMessage(frame(), WM_HOSTSERVICE, service, toParam(&block));
        return block;
    };
    const ColorBlock background = colour(SVC_GETBGCOLOR);
    // The first argument picks the side: 1 for the foreground, 0 for the background. Each kind of
    // brush sets its own fields of the colour, so the RGB and palette statements add up.
    run("QvPalSetRGBBrush(1, 10, 20, 30)\nQvPalSetPaletteBrush(1, 200)");
    ColorBlock expected = colour(SVC_GETFGCOLOR);
    expected.red = 10;
    expected.green = 20;
    expected.blue = 30;
    expected.paletteIndex = 200;
    EXPECT_EQ(fieldsOf(colour(SVC_GETFGCOLOR)), fieldsOf(expected));
    EXPECT_EQ(colour(SVC_GETBGCOLOR).red, background.red);

    run("QvPalSetGrayBrush(0, 77)");
    expected = background;
    expected.gray = 77;
    EXPECT_EQ(fieldsOf(colour(SVC_GETBGCOLOR)), fieldsOf(expected));
    EXPECT_THAT(play("QvPalSetGrayBrush(0, 256)"), HasSubstr("0 to 255"));
    EXPECT_EQ(record([&] { run("QvPalSetRGBBrush(0, 1, 2, 3)"); }), "QvPalSetRGBBrush(0, 1, 2, 3)\n");
}

TEST_F(Script, ImagesTravelThroughTheClipboardInTheirTargetsColours)
{
    const ImageId palette = open(randomImage(IMT_PALETTE, 5, 3));
    const ImageId rgb = open(randomImage(IMT_RGB, 4, 2));
    const ImageId gray = open(randomImage(IMT_GRAY, 6, 6));

    for (const ImageId source : {palette, rgb, gray}) {
        // The new images are numbered after the three that are open, so 0, 1 and 2 keep meaning
        // the sources throughout the loop.
        run(formatText("QvWsCopy(%d)\nQvWsCreateFromClipboard()", source == palette ? 0
                                                                  : source == rgb   ? 1
                                                                                    : 2));
        EXPECT_EQ(Image(activeImage()).type(), Image(source).type());
        EXPECT_EQ(samplesOf(activeImage()), samplesOf(source));
        EXPECT_EQ(Image(activeImage()).palette(), Image(source).palette());
    }

    // An RGB picture pasted into the gray image, partly outside it, takes the gray of each pixel.
    const std::vector<uint8_t> before = samplesOf(gray);
    // The picture is 4 by 2 pixels and the target 6 by 6. Pasted at 3, 5, only the first three
    // pixels of its first line land inside; the rest are cut off at the right and bottom.
    run("QvWsCopy(1)\nQvAppSelectDoc(2)\nQvWsPaste(3, 5)");
    const std::vector<Rgb> colours = pixelsOf<Rgb>(rgb);
    std::vector<uint8_t> expected = before;
    for (int x = 3; x < 6; ++x)
        expected[5 * 6 + x] = grayOf(colours[x - 3]);
    EXPECT_EQ(samplesOf(gray), expected);
    run("QvWsUndo(0)");
    EXPECT_EQ(samplesOf(gray), before);
    EXPECT_THAT(play("QvWsPaste(6, 0)"), HasSubstr("outside the image"));
    EXPECT_THAT(play("QvWsCopy(9)"), HasSubstr("no image number 9"));

    // Twelve zeroed bytes are too few for a bitmap header, so the clipboard offers the format
    // without a usable picture. SetClipboardData hands the block to the system, so it is not freed
    // here.
    const HGLOBAL junk = GlobalAlloc(GHND, 12);
    ASSERT_TRUE(OpenClipboard(frame()));
    EmptyClipboard();
    SetClipboardData(CF_DIB, junk);
    CloseClipboard();
    EXPECT_EQ(play("QvWsCreateFromClipboard()"), "script:1: The clipboard holds no picture.");
}

TEST_F(Script, AnAreaMovesWithItsShape)
{
    open(randomImage(IMT_GRAY, 30, 30));
    EXPECT_EQ(play("QvArzMove(1, 1)"), "script:1: The image has no area to move.");
    // Moving must give the same area as creating the shape at its destination. The box 2, 3, 5, 9
    // moved by 3, -1 is 5, 2, 8, 8, and the two descriptions of the selection are compared.
    run("r.left=2\nr.top=3\nr.right=5\nr.bottom=9\nQvArzCreateEllipse(r)\nQvArzMove(3, -1)");
    const std::string moved = selection();
    run("r.left=5\nr.top=2\nr.right=8\nr.bottom=8\nQvArzCreateEllipse(r)");
    EXPECT_EQ(moved, selection());

    run("p(0)=1\np(1)=1\np(2)=9\np(3)=1\np(4)=1\np(5)=7\nQvArzCreateIrregular(p, 3)\nQvArzMove(-1, 2)");
    const std::string shifted = selection();
    run("p(0)=0\np(1)=3\np(2)=8\np(3)=3\np(4)=0\np(5)=9\nQvArzCreateIrregular(p, 3)");
    EXPECT_EQ(shifted, selection());
    EXPECT_THAT(play("QvArzMove(-100, 0)"), HasSubstr("no pixel inside"));
}

TEST_F(Script, OutsideProgramsFindImagesByTheirTitles)
{
    open(randomImage(IMT_GRAY, 4, 4), "first");
    open(randomImage(IMT_GRAY, 4, 4), "second");
    const auto numberOf = [&](const char* title) {
        // The 7 is neither of the expected answers, so a number that was not written would show.
        int32_t number = 7;
        const MacroArgBlock arguments{2, {toParam(title), toParam(&number)}};
        EXPECT_EQ(SendMessage(frame(), WM_HOSTCOMMAND, MC_WS_GETID, toParam(&arguments)), MACRO_OK);
        return number;
    };
    EXPECT_EQ(numberOf("SECOND"), 1);
    EXPECT_EQ(numberOf("third"), -1);

    std::array<char, 8> name{'x', 'x', 'x', 'x', 'x'};
    // The size of 4 includes the terminating zero, so "first" is cut to "fir".
    const MacroArgBlock shortName{3, {0, toParam(name.data()), 4}};
    EXPECT_EQ(SendMessage(frame(), WM_HOSTCOMMAND, MC_WS_GETNAME, toParam(&shortName)), MACRO_OK);
    EXPECT_STREQ(name.data(), "fir");
    // In a script, a 0 where the statement would store its answer is accepted.
    EXPECT_EQ(play("QvWsGetId(\"first\", 0)\nQvWsGetName(1, 0, 0)\nQvScanShow()"), "");
}

TEST_F(Script, TheActiveGalleryIsTheOneThatTheGalleryWindowsViewMenuChecks)
{
    const auto active = [&] {
        int32_t item = 7;
        const MacroArgBlock arguments{1, {toParam(&item)}};
        EXPECT_EQ(SendMessage(frame(), WM_HOSTCOMMAND, MC_GAL_GETACTIVE, toParam(&arguments)), MACRO_OK);
        return item;
    };
    EXPECT_EQ(active(), -1);
    EXPECT_TRUE(pick({"File", "Gallery"}));
    EXPECT_EQ(active(), -1);
    // The two new galleries get the numbers 10000 and 10001, and the one made last becomes active.
    // Until then the answer is -1, even with the gallery window open.
    run(formatText("QvGalNew(\"%s\")\nQvGalNew(\"%s\")", (scratch / "a.gal").c_str(),
                   (scratch / "b.gal").c_str()));
    EXPECT_EQ(active(), 10001);
    run("QvGalSetActive(10000)\nQvGalGetActive(0)");
    EXPECT_EQ(active(), 10000);
}

TEST_F(Script, RulersCountPixelsOrLengthsOnPaperAlongTheWindowsEdges)
{
    // White, with a black corner of 4 x 4 pixels at the top left.
    open(makeImage<uint8_t>(IMT_GRAY, 200, 180, [](int x, int y) { return x < 4 && y < 4 ? 0 : 255; }));
    const auto shownAt = [&](int x, int y) {
        POINT at = makePoint(x, y);
        ClientToScreen(activeWindow(), &at);
        return pixel(at);
    };
    // The window positions of the long ticks, which reach its top row, where the numbers beside them do not.
    const auto longTicks = [&] {
        // The window must have been repainted before its pixels are read from the screen.
        settle();
        std::vector<int> ticks;
        const int width = host::shownRect(*host::app().workspace.active()).right;
        for (int x = host::kRulerWidth; x < width; ++x) {
            if (GetRValue(shownAt(x, 0)) < 128)
                ticks.push_back(x);
        }
        return ticks;
    };
    constexpr int kIn = host::kRulerWidth;
    run("QvWsRulerShow(1)");
    EXPECT_EQ(longTicks(), (std::vector<int>{kIn, kIn + 50, kIn + 100, kIn + 150}));
    // The image moves out of the rulers' way: its black corner shows whole beside them.
    EXPECT_EQ(shownAt(kIn, kIn), RGB(0, 0, 0));
    EXPECT_EQ(shownAt(kIn + 3, kIn + 3), RGB(0, 0, 0));
    EXPECT_EQ(shownAt(kIn + 4, kIn + 4), RGB(255, 255, 255));
    // The left ruler's "100" stands digit under digit below its tick, rather than cut to "10" by the edge.
    int inkedRows = 0;
    // Three stacked digits need many more rows with ink than one line of digits, so the number of
    // inked rows tells the two layouts apart.
    for (int y = kIn + 101; y < kIn + 150; ++y) {
        bool inked = false;
        for (int x = 1; x < 10; ++x)
            inked |= GetRValue(shownAt(x, y)) < 128;
        inkedRows += inked ? 1 : 0;
    }
    EXPECT_GE(inkedRows, 15);
    // Two inches are 80 pixels at 40 dots per inch.
    run("QvWsChangeInfo(40, 40)\nQvWsRulerType(2)");
    EXPECT_EQ(longTicks(), (std::vector<int>{kIn, kIn + 80, kIn + 160}));
    // The ticks now start from the calibration's origin at pixel 5, and not from the image's edge.
    run("QvScalCreate()\nQvScalSetUnit(10, 10)\nQvScalSetOrigin(5, 0)\nQvWsRulerType(1)");
    EXPECT_EQ(longTicks(), (std::vector<int>{kIn + 5, kIn + 55, kIn + 105, kIn + 155}));
    // Twice as large, a tick every 50 pixels is 100 apart in the window, from where it is scrolled to.
    run("QvWsZoom(2)\nQvWsPan(30, 0)\nQvWsRulerType(0)");
    // The first tick in view belongs to pixel 50, which after panning by 30 stands at (50 - 30) *
    // 2 = 40 beyond the ruler.
    std::vector<int> zoomed;
    for (int x = kIn + 40; x < host::shownRect(*host::app().workspace.active()).right; x += 100)
        zoomed.push_back(x);
    // A window too narrow for two ticks would leave their spacing untested.
    EXPECT_GE(zoomed.size(), 2U);
    EXPECT_EQ(longTicks(), zoomed);
    EXPECT_THAT(play("QvWsRulerType(4)"), HasSubstr("0 pixels, 1 the spatial calibration's units"));

    // With the rulers hidden and the zoom and pan set back, the image fills the window from its
    // corner again, and the black pixels return to 0, 0.
    run("QvWsRulerShow(0)\nQvWsZoom(1)\nQvWsPan(0, 0)");
    EXPECT_EQ(shownAt(60, 3), RGB(255, 255, 255));
    EXPECT_EQ(shownAt(0, 0), RGB(0, 0, 0));
}

} // namespace
} // namespace qv::test
