/*
 * Holds the single registration that links outside programs to the host's window, and sends their
 * commands through it. INITTELVANE fills it, CLOSETELVANE withdraws it, and in between runCommand
 * packs a command's cells into a block for hostCall. Whether a host is set decides if a command is
 * sent at all.
 */
#include "automation/telvane/registration.h"

#include "automation/telvane/command.h"
#include "automation/telvane/host_call.h"
#include "automation/telvane/telvane.h"
#include "automation/telvane/tracked_windows.h"
#include "common/host.h"
#include "platform/user/queue.h"

namespace qv::telvane {

Registration& registration()
{
    static Registration shared;
    return shared;
}

int32_t runCommand(uint16_t code, std::initializer_list<intptr_t> cells)
{
    if (!isRegistered())
        return -1;
    MacroArgBlock block{static_cast<int16_t>(cells.size())};
    std::ranges::copy(cells, block.cells.begin());
    return hostCall(registration().host, WM_HOSTCOMMAND, code, toParam(&block));
}

} // namespace qv::telvane

using namespace qv::telvane;

uint16_t INITTELVANE(HWND window, uint32_t value)
{
    Registration& shared = registration();
    if (isRegistered())
        return 0;
    shared.host = window;
    shared.task = GetCurrentTask();
    shared.value = value;
    return 1;
}

uint16_t CLOSETELVANE()
{
    Registration& shared = registration();
    // The count must rise before the posts: a woken wait compares it and would otherwise sleep
    // again.
    ++shared.closings;
    // A wait may sleep until its window gets a message: wake each so that it sees the closing.
    for (const PendingCall* call : shared.pending)
        PostMessage(call->caller, WM_NULL);
    closeTrackedWindows();
    shared.host = {};
    return 0;
}
