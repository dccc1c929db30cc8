#include "platform/kernel/atom.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/tests/probes/mark.h"

extern "C" [[gnu::weak]] const int PROBEMARK = 1;

namespace {

const qv::StringTable texts{{1, "base"}};
bool started = false;

/// Watches the loader as a platform library does, which the program need not link against; it tells of
/// other modules' unloads while the atom "watch unloads" exists.
void noteUnload(HINSTANCE module)
{
    if (module != qv::thisModule() && GlobalFindAtom("watch unloads"))
        GlobalAddAtom("unload seen");
}

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE module)
{
    started = module == qv::thisModule();
    qv::onModuleUnload(noteUnload);
    return 1;
}

QV_EXPORT int16_t BASESTARTED()
{
    return started ? 1 : 0;
}
