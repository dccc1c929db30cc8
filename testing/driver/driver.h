// Acts on windows as a person would, without a display.
#pragma once

#include "platform/user/console.h"
#include "platform/user/user.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv::test {

/// A point of a window's client area, on the screen.
POINT at(HWND window, int x, int y);
/// The middle of a window, on the screen.
POINT centreOf(HWND window);

/// The console of a test: make one before any window. It starts with a fresh screen, keyboard, mouse and
/// clipboard. Points are on the screen. Every action returns once the program has dealt with it and has
/// painted; messages pass the newest `MessageFilter`.
class Driver : private Console {
public:
    using Step = std::function<void()>;

    explicit Driver(int width = 1024, int height = 768);
    /// Fails the test if a step of `whenWaiting` has not run.
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Lets the program deal with all that is waiting.
    void settle();
    /// Lets time pass, with each timer firing when it is due.
    void advance(uint32_t duration);

    /// Scripts what happens the next time that the program waits in a loop of its own, as a modal dialog
    /// does. Steps run in the order given, one for each wait, and may use every action. A loop that waits
    /// with no step left fails the test and is told to end, unless its timers end it within ten minutes.
    void whenWaiting(Step step);
    /// What happens at each wait in a loop of the program's own for which no step is scripted, in place of
    /// failing the test; it should end the loop sooner or later, as a person who presses Esc would.
    void otherwise(Step step) { otherwise_ = std::move(step); }

    void moveTo(POINT point);
    void press(POINT point, uint16_t button = VK_LBUTTON);
    void release(POINT point, uint16_t button = VK_LBUTTON);
    void click(POINT point, uint16_t button = VK_LBUTTON);
    void click(HWND window) { click(centreOf(window)); }
    /// Clicks the points one after the other without waiting for the program to deal with each: a click that
    /// comes while the program is busy with the one before waits until a loop of the program takes it.
    void clickInTurn(std::initializer_list<POINT> points);
    void doubleClick(POINT point);
    /// Unlike `press` and `release`, these also work on code that follows the mouse in a loop of its own.
    /// `beforeRelease` may look at the screen.
    void drag(POINT from, POINT to, Step beforeRelease = {});
    void dragAlong(const std::vector<POINT>& path, Step beforeRelease = {});
    void hold(POINT point, uint32_t duration);
    /// Positive is away from the user.
    void wheel(POINT point, int notches);

    /// Presses and releases a key, with FSHIFT, FCONTROL or FALT held.
    void key(uint16_t key, uint8_t modifiers = 0);
    void keyDown(uint16_t key);
    void keyUp(uint16_t key);
    /// '\n', '\t' and '\b' stand for Enter, Tab and Backspace.
    void type(std::string_view text);

    /// Clicks through the window's menus: `pickMenu(frame, {"File", "Open..."})`. Texts are without '&' and
    /// key names. Fails the test if an item is missing; false, with the menus closed, if one is greyed.
    bool pickMenu(HWND window, std::initializer_list<std::string_view> path);

    /// What the desktop does when the user sizes or closes the program's window.
    void resizeScreen(int width, int height);
    void requestClose();

    /// These settle first.
    COLORREF pixel(POINT point);
    /// Row by row.
    std::vector<COLORREF> pixels(const RECT& area);
    int countPixels(const RECT& area, COLORREF colour);
    /// Saves the screen, or one window, as a PNG file.
    void savePicture(const std::string& path, HWND window = {});

    int beeps() const { return beeps_; }
    const std::string& title() const { return title_; }

private:
    /// Something that the person is about to do, `delay` after the previous thing.
    /// Code that polls this often without waiting is taken to loop until the person does something.
    static constexpr int kPollsOfALoop = 100;

    struct Action {
        Step step;
        uint32_t delay = 0;
        /// Polls of a loop of the program before the action: a loop that is not waiting for the person
        /// takes an action that is queued behind another at once.
        int polls = kPollsOfALoop;
    };

    void poll() override;
    bool wait(std::optional<uint32_t> timeout) override;
    void beep() override { ++beeps_; }
    void setTitle(const std::string& title) override { title_ = title; }

    void perform(std::vector<Action> actions);
    void performNext();
    uint32_t timeUntilNext() const;

    int depth_; ///< of the screen, which a test may change
    std::deque<Action> pending_;
    std::deque<Step> script_;
    Step otherwise_;
    uint64_t lastAction_ = 0;
    int polls_ = 0;
    int beeps_ = 0;
    std::string title_;
};

} // namespace qv::test
