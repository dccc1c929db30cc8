/*
 * Keeps a queue of things a person is about to do and feeds them to the program when it is ready.
 * The public actions build lists of steps and hand them to `perform`, which runs them in order and
 * lets the program deal with its messages after each. While the program runs a loop of its own,
 * control does not come back to `perform`; `poll` and `wait` then take the next step from the same
 * queue. Delays and timeouts run on the clock that `passTime` moves.
 */
#include "testing/driver/driver.h"

#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Polls with nothing queued and the left button down, counted since the last step or settle.
constexpr int kPollsOfAHang = 5'000'000;
// In milliseconds since the last action, so 600,000.
constexpr uint64_t kLongestWait = 10ULL * 60 * 1000;

Driver::Step pointerStep(POINT point)
{
    // Captured by value, since the step runs after this function has returned.
    return [point] { feedPointer(point); };
}

Driver::Step buttonStep(uint16_t button, bool down, bool secondClick = false)
{
    return [=] { feedButton(button, down, secondClick); };
}

Driver::Step keyStep(uint16_t key, bool down, char16_t character = 0)
{
    return [=] { feedKey(key, down, character); };
}

int positionOf(HMENU menu, std::string_view label)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const std::string text = withoutMnemonic(GetMenuString(menu, position, MF_BYPOSITION));
        // The key name after the tab is cut off, so "Open...\tCtrl+O" matches "Open..."; a text
        // without a tab is compared whole.
        if (text.substr(0, text.find('\t')) == label)
            return position;
    }
    return -1;
}

POINT middleOf(const RECT& rect)
{
    return makePoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

} // namespace

POINT at(HWND window, int x, int y)
{
    POINT point = makePoint(x, y);
    ClientToScreen(window, &point);
    return point;
}

POINT centreOf(HWND window)
{
    return middleOf(windowRect(window));
}

Driver::Driver(int width, int height) : depth_(screenDepth()), lastAction_(milliseconds())
{
    attachConsole(this);
    resizeDesktop(width, height);
    settle();
}

Driver::~Driver()
{
    EXPECT_TRUE(script_.empty()) << "The program did not wait as often as the test expected.";
    // Detached before the members that `poll` and `wait` use are destroyed.
    attachConsole(nullptr);
    setScreenDepth(depth_);
}

void Driver::settle()
{
    // Polls made before this do not count towards the next action or a hang.
    polls_ = 0;
    processWaitingMessages();
}

void Driver::advance(uint32_t duration)
{
    const uint64_t end = milliseconds() + duration;
    // Goes by single milliseconds so that a timer due midway is dealt with at its own time. Moving
    // `lastAction_` along keeps this time out of the ten minutes that `wait` allows.
    for (settle(); milliseconds() < end; settle()) {
        passTime(1);
        lastAction_ = milliseconds();
    }
}

void Driver::whenWaiting(Step step)
{
    script_.push_back(std::move(step));
}

void Driver::perform(std::vector<Action> actions)
{
    // A loop inside the program may take some of the actions before we get to them.
    const size_t others = pending_.size();
    settle();
    // Goes in front because a step may itself call `perform`: its actions must run before the rest
    // of the outer ones. With one outer action left and two added here, the loop ends when the
    // queue is back to one.
    pending_.insert(pending_.begin(), actions.begin(), actions.end());
    while (pending_.size() > others) {
        if (timeUntilNext() > 0)
            passTime(1);
        else
            performNext();
        settle();
    }
}

void Driver::performNext()
{
    // Taken off the queue before it runs, because the step may add to the queue and count it.
    const Step step = std::move(pending_.front().step);
    pending_.pop_front();
    polls_ = 0;
    lastAction_ = milliseconds();
    step();
}

uint32_t Driver::timeUntilNext() const
{
    // An action that is overdue gives 0 and does not wrap round. With the last action at 1000 and
    // a delay of 500, the answer is 300 at 1200 and 0 at 1600.
    const uint64_t due = lastAction_ + pending_.front().delay;
    return static_cast<uint32_t>(due - std::min(due, milliseconds()));
}

void Driver::poll()
{
    ++polls_;
    if (pending_.empty()) {
        // Equality reports the hang once, and the release fed below lets a loop that follows the
        // button end.
        if (polls_ == kPollsOfAHang && isKeyDown(VK_LBUTTON)) {
            ADD_FAILURE() << "The program polls for a release that is not scripted: use hold or drag.";
            feedButton(VK_LBUTTON, false);
        }
    } else if (timeUntilNext() == 0) {
        if (polls_ >= pending_.front().polls)
            performNext();
    } else if (polls_ % kPollsOfALoop == 0) {
        passTime(1); // for a loop that never asks the clock
    }
}

bool Driver::wait(std::optional<uint32_t> timeout)
{
    if (!pending_.empty()) {
        // Goes no further than the loop's own timeout, so its timers get their turn: with 500 ms
        // to go and a timeout of 200, 200 pass and nothing is performed yet.
        passTime(std::min(timeUntilNext(), timeout.value_or(UINT32_MAX)));
        if (timeUntilNext() == 0)
            performNext();
    } else if (!script_.empty()) {
        // Passes through the queue so that `performNext` resets the polls and the time of the last
        // action. A scripted step comes before any timeout of the loop.
        pending_.push_back({std::move(script_.front())});
        script_.pop_front();
        performNext();
        // The step has taken the loop's messages; this one makes it look at its condition again.
        PostMessage({}, WM_NULL);
    } else if (timeout && milliseconds() - lastAction_ < kLongestWait) {
        // A timeout of 0 still moves the clock by 1 ms; otherwise the ten minutes would never run
        // out.
        passTime(std::max(*timeout, 1U));
    } else if (otherwise_) {
        pending_.push_back({otherwise_});
        performNext();
        PostMessage({}, WM_NULL);
    } else {
        ADD_FAILURE() << "The program waits in \"" << GetWindowText(GetActiveWindow())
                      << "\" and nothing is scripted.";
        return false;
    }
    return true;
}

void Driver::moveTo(POINT point)
{
    perform({{pointerStep(point)}});
}

void Driver::press(POINT point, uint16_t button)
{
    perform({{pointerStep(point)}, {buttonStep(button, true)}});
}

void Driver::release(POINT point, uint16_t button)
{
    perform({{pointerStep(point)}, {buttonStep(button, false)}});
}

void Driver::click(POINT point, uint16_t button)
{
    perform({{pointerStep(point)}, {buttonStep(button, true)}, {buttonStep(button, false)}});
}

void Driver::clickInTurn(std::initializer_list<POINT> points)
{
    std::vector<Action> actions;
    for (const POINT point : points) {
        // Only the first click waits for a loop that polls steadily. The later ones are ready at
        // the first poll, as input already queued would be.
        const int polls = actions.empty() ? kPollsOfALoop : 1;
        actions.insert(actions.end(), {{pointerStep(point), 0, polls},
                                       {buttonStep(VK_LBUTTON, true), 0, polls},
                                       {buttonStep(VK_LBUTTON, false), 0, polls}});
    }
    perform(std::move(actions));
}

void Driver::doubleClick(POINT point)
{
    click(point);
    // The first click is over and dealt with by now; the second press is marked as a double click
    // explicitly.
    perform({{buttonStep(VK_LBUTTON, true, true)}, {buttonStep(VK_LBUTTON, false)}});
}

void Driver::drag(POINT from, POINT to, Step beforeRelease)
{
    // Passes through the middle so that the program sees the pointer on its way: from (10, 10) to
    // (30, 50) by (20, 30).
    dragAlong({from, makePoint((from.x + to.x) / 2, (from.y + to.y) / 2), to}, std::move(beforeRelease));
}

void Driver::dragAlong(const std::vector<POINT>& path, Step beforeRelease)
{
    std::vector<Action> actions;
    for (const POINT point : path) {
        actions.push_back({pointerStep(point)});
        // True only after the first point, so the button goes down once, there, before the pointer
        // moves on. The path needs at least one point.
        if (actions.size() == 1)
            actions.push_back({buttonStep(VK_LBUTTON, true)});
    }
    if (beforeRelease)
        actions.push_back({std::move(beforeRelease)});
    actions.push_back({buttonStep(VK_LBUTTON, false)});
    perform(std::move(actions));
}

void Driver::hold(POINT point, uint32_t duration)
{
    // The delay belongs to the release and counts from the press before it.
    perform(
        {{pointerStep(point)}, {buttonStep(VK_LBUTTON, true)}, {buttonStep(VK_LBUTTON, false), duration}});
}

void Driver::wheel(POINT point, int notches)
{
    perform({{pointerStep(point)}, {[notches] { feedWheel(notches); }}});
}

void Driver::key(uint16_t key, uint8_t modifiers)
{
    constexpr std::pair<uint8_t, uint16_t> kModifiers[] = {
        {FSHIFT, VK_SHIFT}, {FCONTROL, VK_CONTROL}, {FALT, VK_MENU}};
    // Each modifier wraps what is there already: FSHIFT with FCONTROL gives Control down, Shift
    // down, key down, key up, Shift up, Control up.
    std::vector<Action> actions{{keyStep(key, true)}, {keyStep(key, false)}};
    for (const auto& [flag, modifier] : kModifiers) {
        if (modifiers & flag) {
            actions.insert(actions.begin(), {keyStep(modifier, true)});
            actions.push_back({keyStep(modifier, false)});
        }
    }
    perform(std::move(actions));
}

void Driver::keyDown(uint16_t key)
{
    perform({{keyStep(key, true)}});
}

void Driver::keyUp(uint16_t key)
{
    perform({{keyStep(key, false)}});
}

void Driver::type(std::string_view text)
{
    for (const char16_t character : decodeText(text)) {
        const uint16_t key = keyForCharacter(character);
        // One `perform` for each character, so a change of focus caused by one takes effect before
        // the next.
        perform({{keyStep(key, true, character)}, {keyStep(key, false)}});
    }
}

bool Driver::pickMenu(HWND window, std::initializer_list<std::string_view> path)
{
    HMENU menu = GetMenu(window);
    for (const std::string_view label : path) {
        const int position = positionOf(menu, label);
        const RECT rect = menuItemRect(window, menu, position);
        EXPECT_FALSE(IsRectEmpty(rect)) << "No menu item \"" << label << "\" can be seen.";
        if (IsRectEmpty(rect) || GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) {
            // At the first level no menu has been opened yet, so there is nothing to close.
            if (menu != GetMenu(window))
                key(VK_F10);
            return false;
        }
        // Looked up before the click, which may run a command that changes the menus.
        menu = GetSubMenu(menu, position);
        click(middleOf(rect));
    }
    return true;
}

void Driver::resizeScreen(int width, int height)
{
    perform({{[=] { feedResize(width, height); }}});
}

void Driver::requestClose()
{
    perform({{feedCloseRequest}});
}

} // namespace qv::test
