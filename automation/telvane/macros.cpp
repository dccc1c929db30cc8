// Playing macros in the host, and ending an interactive step.
#include "automation/telvane/host_call.h"
#include "automation/telvane/registration.h"
#include "automation/telvane/telvane.h"
#include "common/host.h"

namespace qv::telvane {
namespace {

// Null and empty text both reach the host as null.
const char* textOrNull(const char* text)
{
    return text && *text ? text : nullptr;
}

int32_t runMacros(const RunMacroBlock& block)
{
    if (!isRegistered())
        return -1;
    // From another task the answer arrives zero-extended, so a host's -1 reads 65535; the cast
    // makes it -1 again, and a dropped call answers -1 too.
    return static_cast<int16_t>(hostCall(registration().host, WM_HOSTSERVICE, SVC_RUNMACRO, toParam(&block)));
}

} // namespace
} // namespace qv::telvane

using namespace qv::telvane;

int32_t QVMACROLOAD(const char* name)
{
    return runMacros({textOrNull(name), nullptr, 0});
}

int32_t QVMACRORUN(const char* first, const char* second)
{
    // The block takes the texts in playing order, so `second` goes ahead of `first`.
    return runMacros({textOrNull(second), textOrNull(first), -1});
}

int32_t QVMACROSTOP(intptr_t lParam, uint16_t wParam)
{
    if (!isRegistered())
        return -1;
    return hostCall(registration().host, WM_HOSTINTERACTIVE, wParam, lParam);
}
