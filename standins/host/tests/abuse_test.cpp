// Seeded abuse, which must end without a crash, a hang or a leak. QV_SEEDS=N in the environment tries N
// seeds instead of a few, from QV_FIRST_SEED on.

#include "common/command_table.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/window/commands.h"
#include "testing/application/running_app.h"

#include <gtest/gtest.h>
#include <random>

namespace qv::test {
namespace {

using host::app;

// The source of the random choices. The sequence of `mt19937` is fixed by the C++ standard, so the
// same seed makes the same choices again, provided that the draws stay in the same order.
class Dice {
public:
    explicit Dice(unsigned seed) : generator_(seed) {}

    // A limit below 1 counts as 1 and gives 0, which avoids a division by zero.
    int below(int limit) { return static_cast<int>(generator_() % std::max(limit, 1)); }
    bool oneIn(int count) { return below(count) == 0; }

    template <class Range>
    auto among(const Range& choices)
    {
        // The range must not be empty, since element 0 would be read even then.
        return choices[below(static_cast<int>(std::size(choices)))];
    }

private:
    std::mt19937 generator_;
};

// Runs the body once for each seed in a row, with new dice, and stops after the first seed that
// fails; the trace then names it. With QV_FIRST_SEED=7 and QV_SEEDS=3 the seeds are 7, 8 and 9.
void forEachSeed(int usualCount, const std::function<void(Dice&)>& body)
{
    const int first = leadingInteger(textOrEmpty(std::getenv("QV_FIRST_SEED"))).value_or(1);
    const int count = leadingInteger(textOrEmpty(std::getenv("QV_SEEDS"))).value_or(usualCount);
    for (int seed = first; seed < first + count && !::testing::Test::HasFailure(); ++seed) {
        SCOPED_TRACE(formatText("seed %d", seed));
        Dice dice(seed);
        body(dice);
    }
}

/// Files that statements and dialogs name go into the scratch directory.
class Abuse : public ::testing::Test, protected RunningApp {
protected:
    Abuse() { changeDirectory(scratch.path()); }
    ~Abuse() override { changeDirectory(home_); }

private:
    // Initialized before the constructor's body changes the directory, so it holds the place to
    // which the destructor returns.
    std::string home_ = currentDirectory();
};

constexpr const char* kFileNames[] = {"a.bmp", "b.tif", "c.scr",      "d.fft",
                                      "e.rge", "f.arz", "sculpt.3x3", "none/x"};

std::string extremeArgument(ArgumentType type, Dice& dice)
{
    // Repeated entries weight the draw: 0, 1 and 3 each have 2 chances in 15.
    constexpr const char* kIntegers[] = {"0", "0",  "1",   "1",   "2",   "3",  "3",     "5",
                                         "7", "50", "100", "255", "256", "-1", "-32768"};
    constexpr const char* kReals[] = {"0",   "1",    "-1",    ".5",     "255",
                                      "256", "1.e9", "3.e38", "-3.e38", "1.e-40"};
    switch (type) {
    case ArgumentType::Integer:
    case ArgumentType::Long:
        return dice.oneIn(40) ? "32767" : dice.among(kIntegers);
    case ArgumentType::Real:
        return dice.among(kReals);
    case ArgumentType::Text:
        // One text in four is either empty or 5000 letters long, with even odds; the others are
        // file names.
        return '"' + (dice.oneIn(4) ? std::string(dice.oneIn(2) ? 0 : 5000, 'n') : dice.among(kFileNames)) +
               '"';
    case ArgumentType::Rect:
        return "r";
    case ArgumentType::Points:
        return "p";
    case ArgumentType::Array:
    case ArgumentType::Result:
        // The first and the last of the 14 elements that `extremeStatement` fills.
        return dice.oneIn(2) ? "p(0)" : "p(13)";
    default:
        return "0";
    }
}

// Builds a script that first sets the rectangle r and the array p, which the arguments may name,
// and then calls the command with one argument for each of its types. The sides of r are drawn
// independently, so its right may lie left of its left.
std::string extremeStatement(const MacroCommand& command, Dice& dice)
{
    constexpr int kCoordinates[] = {-32768, -1, 0, 0, 1, 3, 8, 15, 16, 32767};
    std::string script;
    for (const char* target : {"r.left", "r.top", "r.right", "r.bottom"})
        script += formatText("%s=%d\n", target, dice.among(kCoordinates));
    for (int i = 0; i < 14; ++i)
        script += formatText("p(%d) = %d\n", i, dice.among(kCoordinates));

    script.append(command.name).append("(");
    // The first argument, which takes no comma, is known by its address. The loop variable
    // therefore has to be a reference; a copy would never match.
    for (const ArgumentType& type : command.arguments())
        script.append(&type == command.types.data() ? "" : ", ").append(extremeArgument(type, dice));
    return script + ")";
}

TEST_F(Abuse, EveryStatementWithExtremeArguments)
{
    const MessageLog messages;
    forEachSeed(1, [&](Dice& dice) {
        restart();
        // Runs the statements before this test has opened an image. The text that `play` returns
        // is ignored, because a refusal is as good as success here.
        for (const MacroCommand& command : macroCommands())
            play(extremeStatement(command, dice));

        for (const PixelType type : kAllPixelTypes) {
            for (const int side : {1, 16}) {
                restart();
                open(randomImage(type, side, side));
                for (const MacroCommand& command : macroCommands()) {
                    // Statements can close images, so the supply is topped up to have something to
                    // work on. Beyond that, one more opens now and then, up to half the limit.
                    if (imageCount() < 2 || (dice.oneIn(8) && imageCount() < kMaxOpenImages / 2))
                        open(randomImage(type, side, side));
                    play(extremeStatement(command, dice));
                    // A second statement, drawn at random, varies the state in which the next
                    // command of the list runs.
                    play(extremeStatement(dice.among(macroCommands()), dice));
                }
            }
        }
    });
}

/// Feeds random gestures whenever the program waits or polls, in whatever loop, and then goes away.
class Monkey : private Console {
public:
    Monkey(Dice& dice, int gestures) : dice_(dice), gesturesLeft_(gestures) { attachConsole(this); }
    ~Monkey() override { attachConsole(nullptr); }

private:
    static constexpr int kPollsOfALoop = 300;

    void beep() override {}

    void poll() override
    {
        // Only for loops that poll without waiting: the 301st poll since the last step runs a
        // planned one, if there is any. New gestures are planned in `wait` alone.
        if (++polls_ > kPollsOfALoop && !steps_.empty())
            step();
    }

    bool wait(std::optional<uint32_t> /*timeout*/) override
    {
        // A gesture may plan no step, as a command does while the frame is disabled, hence the
        // loop. Even such a gesture uses up one of those left, so the loop ends.
        while (steps_.empty() && gesturesLeft_-- > 0)
            planGesture();
        if (steps_.empty())
            return false;
        step();
        return true;
    }

    void step()
    {
        polls_ = 0;
        passTime(dice_.below(60));
        // The step leaves the queue before it runs, because it may start a dialog's own loop,
        // which calls `wait` or `poll` again. Still at the front, it would run twice.
        const Driver::Step next = std::move(steps_.front());
        steps_.pop_front();
        next();
    }

    void planGesture()
    {
        if (const HWND dialog = findDialog(); dialog && findFileName(dialog))
            return planFileChoice(dialog);
        // Of 100 gestures about 2 open an image, 12 are commands, 16 keys, 2 the wheel and 68 the
        // pointer, 23 of these on the active image. Without a document the only choice is to open
        // one, so the branches below can count on an image.
        const int kind = dice_.below(100);
        if (kind < 2 || app().workspace.documents().empty())
            steps_.emplace_back([this] { openImage(); });
        else if (kind < 14)
            planCommand();
        else if (kind < 30)
            planKeys();
        else if (kind < 32)
            steps_.emplace_back([notches = dice_.below(5) - 2] { feedWheel(notches); });
        else
            planPointer(kind < 55 ? app().workspace.active()->window : anyControl());
    }

    static HWND findFileName(HWND dialog)
    {
        return GetDlgItem(dialog, kFileTypeId) ? GetDlgItem(dialog, kFileNameId) : HWND{};
    }

    /// Let loose in a file dialog, it would write all over the disk.
    void planFileChoice(HWND dialog)
    {
        SetDlgItemText(dialog, kFileNameId, fullPath(dice_.among(kFileNames)));
        PostMessage(dialog, WM_COMMAND, dice_.oneIn(4) ? IDCANCEL : IDOK);
        // The posted message is handled only after `wait` returns. This empty step makes it return
        // true; without a step the planning loop would find the same dialog and answer it again.
        steps_.emplace_back([] {});
    }

    void openImage()
    {
        constexpr int kSides[] = {1, 16, 64, 64, 97, 128};
        // Tested when the step runs, since the frame may have been disabled after the planning.
        if (app().workspace.documents().size() < 8 && IsWindowEnabled(app().frame)) {
            const PixelType type = dice_.oneIn(2)   ? dice_.among(kAllPixelTypes)
                                   : dice_.oneIn(2) ? IMT_GRAY
                                                    : IMT_RGB;
            app().workspace.open(randomImage(type, dice_.among(kSides), dice_.among(kSides)), "");
        }
    }

    void planCommand()
    {
        const host::CommandId id = dice_.among(host::allCommands()).id;
        // Posted, so that the step returns at once and the command runs from the program's own
        // message loop.
        if (IsWindowEnabled(app().frame))
            steps_.emplace_back([id] { PostMessage(app().frame, WM_COMMAND, id); });
    }

    void planKeys()
    {
        constexpr uint16_t kKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_BACK, VK_DELETE,
                                      VK_LEFT, VK_RIGHT,  VK_UP,     VK_DOWN,  VK_NEXT};
        if (dice_.oneIn(2))
            return planKey(dice_.among(kKeys), 0);
        // Counts down to 0 inclusive, so a draw of 2 types three characters.
        for (int count = dice_.below(3); count >= 0; --count) {
            const char16_t character = dice_.among(std::u16string_view(u"0012345789.-e z"));
            planKey(keyForCharacter(character), character);
        }
    }

    void planKey(uint16_t key, char16_t character)
    {
        steps_.emplace_back([=] {
            // An earlier key of this gesture may have opened a file dialog.
            if (findFileName(findDialog()))
                return;
            feedKey(key, true, character);
            feedKey(key, false);
        });
    }

    /// A click, a double click or a drag, now and then with a key or a command in the middle.
    void planPointer(HWND window)
    {
        const RECT rect = windowRect(window);
        const uint16_t button = dice_.oneIn(8) ? VK_RBUTTON : VK_LBUTTON;
        const auto planMove = [&](int reach) {
            // `reach` widens the target on both sides: for a window from 100 to 200 and a reach of
            // 20, x runs from 80 to 219. The steps keep points and no window handle, as the window
            // may be gone by then.
            const POINT point = makePoint(rect.left - reach + dice_.below(widthOf(rect) + 2 * reach),
                                          rect.top - reach + dice_.below(heightOf(rect) + 2 * reach));
            steps_.emplace_back([point] { feedPointer(point); });
        };
        planMove(0);
        steps_.emplace_back([button, twice = dice_.oneIn(10)] { feedButton(button, true, twice); });
        for (int moves = dice_.oneIn(2) ? dice_.below(4) : 0; moves > 0; --moves) {
            planMove(20);
            if (dice_.oneIn(12))
                dice_.oneIn(2) ? planCommand() : planKeys();
        }
        steps_.emplace_back([button] { feedButton(button, false); });
    }

    /// Mostly one of the frontmost dialog.
    HWND anyControl()
    {
        HWND window = findDialog() && !dice_.oneIn(4) ? findDialog() : GetDesktopWindow();
        // Goes down one level of visible children at a time and stops at a window without any, or
        // by a chance of 1 in 12 on the way.
        for (;;) {
            std::vector<HWND> children = childrenOf(window);
            std::erase_if(children, [](HWND child) { return !IsWindowVisible(child); });
            if (children.empty() || dice_.oneIn(12))
                return window;
            window = dice_.among(children);
        }
    }

    Dice& dice_;
    int gesturesLeft_;
    int polls_ = 0;
    std::deque<Driver::Step> steps_;
};

TEST_F(Abuse, RandomClicksDragsAndKeys)
{
    forEachSeed(3, [&](Dice& dice) {
        const Monkey monkey(dice, 600);
        restart();
        // The condition never ends this loop. It ends when the monkey has used up its 600 gestures
        // and `wait` returns false.
        runMessageLoop([] { return false; });
    });
}

} // namespace
} // namespace qv::test
