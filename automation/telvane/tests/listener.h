// A window that stands in for the host's main window and notes what reaches it.
#pragma once

#include "automation/telvane/telvane.h"
#include "common/host.h"
#include "common/macro.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include "testing/faults.h"

#include <map>
#include <vector>

namespace qv::test {

class Listener {
public:
    struct Arrival {
        uint16_t message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<intptr_t> cells; ///< of a `WM_HOSTCOMMAND`
        RunMacroBlock macros{};      ///< of `SVC_RUNMACRO`
    };
    static constexpr LRESULT kCommandAnswer = -1234567;

    explicit Listener(uint32_t style = WS_POPUP)
    {
        const WNDCLASS description{.lpfnWndProc = procedure, .lpszClassName = "TelvaneListener"};
        RegisterClass(&description);
        window = OwnedWindow(CreateWindow("TelvaneListener", "", style, 0, 0, 100, 80, {}, {}, {}));
        arrivals.clear();
        answers.clear();
    }

    HWND get() const { return window.get(); }

    /// What reached it apart from the messages that every window gets.
    static std::vector<uint16_t> messages()
    {
        std::vector<uint16_t> seen;
        for (const Arrival& arrival : arrivals)
            seen.push_back(arrival.message);
        return seen;
    }

    static inline std::vector<Arrival> arrivals;
    /// The answers to service requests; others are 0.
    static inline std::map<uint16_t, LRESULT> answers;

private:
    static bool isNoted(uint16_t message)
    {
        return message == WM_HOSTCOMMAND || message == WM_HOSTSERVICE || message == WM_HOSTINTERACTIVE ||
               message == WM_COMMAND || message == WM_SYSCOMMAND || message == WM_CLOSE;
    }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (!isNoted(message))
            return DefWindowProc(window, message, wParam, lParam);
        Failure::suspended([&] { arrivals.push_back(arrivalOf(message, wParam, lParam)); });
        if (message == WM_HOSTCOMMAND)
            return kCommandAnswer;
        if (message == WM_HOSTSERVICE)
            return answers.contains(static_cast<uint16_t>(wParam)) ? answers[static_cast<uint16_t>(wParam)]
                                                                   : 0;
        return 0;
    }

    static Arrival arrivalOf(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        Arrival arrival{message, wParam, lParam};
        if (message == WM_HOSTCOMMAND) {
            const auto& block = *pointerFrom<const MacroArgBlock>(lParam);
            arrival.cells.assign(block.cells.begin(), block.cells.begin() + block.count);
        }
        if (message == WM_HOSTSERVICE && wParam == SVC_RUNMACRO)
            arrival.macros = *pointerFrom<const RunMacroBlock>(lParam);
        return arrival;
    }

    OwnedWindow window;
};

/// Registers the window as the host's for as long as it lives, and then the host's own window again.
class RegisteredInstead {
public:
    RegisteredInstead(HWND window, HWND host, uint32_t value = 0) : host_(host)
    {
        CLOSETELVANE();
        INITTELVANE(window, value);
    }
    ~RegisteredInstead()
    {
        CLOSETELVANE();
        INITTELVANE(host_, 0);
    }
    RegisteredInstead(const RegisteredInstead&) = delete;
    RegisteredInstead& operator=(const RegisteredInstead&) = delete;

private:
    HWND host_;
};

} // namespace qv::test
