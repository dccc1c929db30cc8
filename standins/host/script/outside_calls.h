#pragma once

#include "common/host.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv::host {

/// The calls that outside programs post from other tasks. Each is answered once its message has been
/// handled, and the calls of one caller window in the order they were posted, since the caller gives each
/// answer to its oldest call that still waits.
class OutsideCalls {
public:
    using Ticket = uint32_t;

    /// Notes a call that is about to be posted; false when it cannot be answered: its caller is no window,
    /// or there is no memory to note it.
    bool begin(const HostCallExchange& call);
    /// Before the main window handles a message: the oldest call that was posted with it, when the message
    /// was fetched from the queue. A send, from this task or another, is never a posted call.
    std::optional<Ticket> take(uint16_t message, WPARAM wParam, bool posted);
    /// After it has handled the message: answers the call, and those of its window that waited for it.
    void finish(Ticket ticket, LRESULT result);
    /// Once the registration is withdrawn the callers no longer wait, and their arguments are gone with
    /// their frames: the messages that they posted are taken from the queue unhandled, and none is answered.
    void drop(HWND frame);

private:
    enum class State { Posted, Running, Handled };
    struct Call {
        HostCallExchange exchange;
        Ticket ticket;
        State state = State::Posted;
        uint16_t result = 0;
    };

    void answerInOrder();

    std::vector<Call> calls_; ///< in posting order
    Ticket nextTicket_ = 0;
};

} // namespace qv::host
