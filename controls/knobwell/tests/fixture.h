/*
 * Gives each test a visible parent window and a driver for input, and records what the controls
 * tell that parent. Messages reach `procedure`, which adds to `notes` and then calls `handler`,
 * and tests collect the result with `takeNotes`. Both stores are static because a window procedure
 * has no object, so the constructor empties them for the next test.
 */
#pragma once

#include "controls/knobwell/knobwell.h"
#include "testing/driver/driver.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr uint16_t kId = 77;

/// A parent that notes what the control with `kId` tells it.
class Knobwell : public testing::Test {
protected:
    /// A code and its low word.
    using Note = std::pair<int, int>;

    Knobwell()
    {
        const WNDCLASS description{.lpfnWndProc = procedure, .lpszClassName = "Listener"};
        RegisterClass(&description);
        parent = CreateWindow("Listener", "", WS_POPUP | WS_VISIBLE, 15, 25, 400, 400, {}, {}, {});
        notes.clear();
        handler = {};
    }

    ~Knobwell() override { DestroyWindow(parent); }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        // The halves are signed, so a slider value of -80 arrives as -80.
        const auto [low, high] = MAKEPOINT(lParam);
        Failure::suspended([&, low = low, high = high] {
            if (message == KNBM_SLIDER && low == kId)
                notes.emplace_back(wParam, high);
            if (message == WM_COMMAND && wParam == kId)
                notes.emplace_back(high, low);
        });
        // Called after the note is stored, so a handler may destroy the sender without losing it.
        if (message == WM_COMMAND && handler)
            handler(high);
        return DefWindowProc(window, message, wParam, lParam);
    }

    /// Since the last call, without those of one code.
    static std::vector<Note> takeNotes(int ignored = KNBN_HOVER)
    {
        // Notes with the ignored code are dropped for good. Naming another code lets hover notes
        // through.
        std::erase_if(notes, [ignored](const Note& note) { return note.first == ignored; });
        return std::exchange(notes, {});
    }

    static inline std::vector<Note> notes;
    static inline std::function<void(int code)> handler;
    // Declared before `parent`, so it exists before the window is created and outlives its
    // destruction.
    Driver driver{480, 480};
    HWND parent;
};

} // namespace qv::test
