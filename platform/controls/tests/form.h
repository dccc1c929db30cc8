/*
 * Gives control tests a parent window on a simulated screen. add() stacks controls on it,
 * procedure() records their notification codes and scroll requests in `codes`, and take() hands
 * these over and empties the record. A test may set onCommand to act in the middle of a
 * notification.
 */
#pragma once

#include "platform/controls/controls.h"
#include "testing/driver/driver.h"
#include "testing/images.h"

#include <gmock/gmock.h>

namespace qv::test {

using Codes = std::vector<int>;
using Texts = std::vector<std::string>;

/// A plain window that notes what its controls tell it.
class Form : public testing::Test {
protected:
    Form()
    {
        // The window procedure is static and reaches the fixture through this pointer without a
        // check, so it is set before the window exists. Only one Form can be in use at a time.
        current = this;
        const WNDCLASS description{.lpfnWndProc = procedure,
                                   .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                                   .lpszClassName = "Form"};
        RegisterClass(&description);
        form = CreateWindow("Form", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, {}, {}, {});
    }

    ~Form() override
    {
        // The hook may refer to locals of the test body, which are gone by now, while destroying
        // the controls could still notify.
        onCommand = {};
        DestroyWindow(form);
    }

    /// Below those before it, with the ids 1, 2, 3 ...
    HWND add(const char* className, uint32_t style, const char* text = "", int height = fieldHeight())
    {
        // Takes the old `bottom` and advances it: after a first control 16 high at 10, the next
        // starts at 30.
        const int top = std::exchange(bottom, bottom + height + 4);
        return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, 10, top, 160, height, form,
                            ++count, {});
    }

    /// The notifications and scroll requests since the last call.
    Codes take() { return std::exchange(codes, {}); }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            const auto bar = handleFrom<HWND>(HIWORD(lParam));
            // Moves the bar as a real parent would, by 1 for a line and 10 for a page.
            SetScrollPos(bar, SB_CTL, scrollTarget(bar, SB_CTL, wParam, lParam, 1, 10));
            current->codes.push_back(wParam);
        } else if (message == WM_COMMAND) {
            // Recorded before the hook runs, so the hook finds its own notification in
            // codes.back().
            current->codes.push_back(HIWORD(lParam));
            if (current->onCommand)
                current->onCommand();
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    static inline Form* current = nullptr;
    // As a member it is built before the constructor's body creates the window and outlives the
    // destructor's body that destroys it.
    Driver driver{640, 480};
    HWND form;
    Codes codes;
    std::function<void()> onCommand;
    int count = 0;
    int bottom = 10;
};

} // namespace qv::test
