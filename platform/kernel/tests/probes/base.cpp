#include "platform/kernel/resource.h"

namespace {

const qv::StringTable texts{{1, "base"}};
bool started = false;

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE module)
{
    started = module == qv::thisModule();
    return 1;
}

QV_EXPORT int16_t BASESTARTED()
{
    return started ? 1 : 0;
}
