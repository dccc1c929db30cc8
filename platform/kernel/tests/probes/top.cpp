/*
 * Loads only if probebase has started and no atom "refuse" exists. The atom "running" then lasts
 * from LIBMAIN to WEP, and the call counter lasts as long as this copy's data.
 */
#include "platform/kernel/atom.h"
#include "platform/kernel/resource.h"

QV_EXPORT int16_t BASESTARTED();

namespace {

const qv::StringTable texts{{1, "top"}, {2, "more"}};
int16_t calls = 0;
ATOM running;

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*module*/)
{
    if (!BASESTARTED() || GlobalFindAtom("refuse"))
        return 0;
    running = GlobalAddAtom("running");
    return 1;
}

QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    GlobalDeleteAtom(running);
    return 1;
}

QV_EXPORT int16_t COUNTCALLS()
{
    return ++calls;
}
