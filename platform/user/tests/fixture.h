/*
 * Gives tests a display and a window class whose procedure logs each message, offers it to the
 * test's handler and then passes it to `fallback`, except for WM_ERASEBKGND, which fills the
 * window with its colour. Tests create windows with make(), cause something to happen and compare
 * what take() answers, using is() as the matcher.
 */
#pragma once

#include "testing/driver/driver.h"

#include <gmock/gmock.h>
#include <optional>

namespace qv::test {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

/// Windows that fill themselves with their colour, log their messages and let a test handle some.
class Windows : public testing::Test {
protected:
    using Handler = std::function<std::optional<LRESULT>(const MSG&)>;

    Windows()
    {
        // The procedure is static and reaches the fixture through `current`, so this must be set
        // before a window exists.
        current = this;
        const WNDCLASS description{
            .style = CS_DBLCLKS, .lpfnWndProc = procedure, .cbWndExtra = 10, .lpszClassName = "Probe"};
        RegisterClass(&description);
    }

    ~Windows() override
    {
        // Dropped first, so that the messages of destruction do not reach a handler that may refer
        // to locals of the finished test.
        handler = {};
        std::ranges::for_each(childrenOf(GetDesktopWindow()), DestroyWindow);
    }

    HWND make(uint32_t style, const RECT& rect, HWND parent = {}, COLORREF colour = kWhite,
              MenuOrId menu = {})
    {
        const HWND window = CreateWindow("probe", "Probe", style | WS_VISIBLE, rect.left, rect.top,
                                         widthOf(rect), heightOf(rect), parent, menu, {});
        // Set once creation is over, so messages sent during CreateWindow find no colour yet.
        SetProp(window, "colour", colour);
        return window;
    }

    /// Those of the given kinds, since the last call.
    std::vector<MSG> take(std::initializer_list<uint16_t> kinds)
    {
        // Empties the whole log: messages of other kinds are dropped too, so kinds to be compared
        // must be asked for in one call.
        std::vector<MSG> messages = std::exchange(log, {});
        std::erase_if(messages,
                      [kinds](const MSG& each) { return !std::ranges::count(kinds, each.message); });
        return messages;
    }

    std::vector<int> takeWParams(uint16_t kind)
    {
        std::vector<int> values;
        for (const MSG& message : take({kind}))
            values.push_back(message.wParam);
        return values;
    }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        const MSG whole{window, message, wParam, lParam};
        // Logged before it is handled, so messages that the handler causes come after it, and
        // those that it answers itself are logged as well.
        current->log.push_back(whole);
        if (const std::optional<LRESULT> result = current->handler ? current->handler(whole) : std::nullopt)
            return *result;
        if (message != WM_ERASEBKGND)
            return current->fallback(window, message, wParam, lParam);
        fillRect(handleFrom<HDC>(wParam), clientRect(window),
                 static_cast<COLORREF>(GetProp(window, "COLOUR")));
        // Reports the background as erased.
        return 1;
    }

    /// Does something on one kind of message, which then goes its usual way.
    void on(uint16_t kind, const std::function<void(const MSG&)>& action)
    {
        // Replaces the handler set before, so only the last call of on() counts. The action is
        // copied, but what it captured by reference must outlive its use.
        handler = [=](const MSG& message) {
            if (message.message == kind)
                action(message);
            return std::nullopt;
        };
    }

    static inline Windows* current = nullptr;
    Driver driver{640, 480};
    std::vector<MSG> log;
    Handler handler;
    // A test may put another procedure here to receive what the handler leaves.
    WNDPROC fallback = DefWindowProc;
};

// Arguments left out match any value.
inline testing::Matcher<MSG> is(HWND window, uint16_t message,
                                const testing::Matcher<WPARAM>& wParam = testing::_,
                                const testing::Matcher<LPARAM>& lParam = testing::_)
{
    using testing::Field;
    return AllOf(Field("hwnd", &MSG::hwnd, window), Field("message", &MSG::message, message),
                 Field("wParam", &MSG::wParam, wParam), Field("lParam", &MSG::lParam, lParam));
}

using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;

} // namespace qv::test
