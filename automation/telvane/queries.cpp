// What outside programs may ask of the library, with or without a host.
#include "automation/telvane/registration.h"
#include "automation/telvane/telvane.h"
#include "common/host.h"
#include "platform/user/queue.h"

#include <optional>

namespace qv::telvane {
namespace {

enum class Query : uint16_t { ImageNumber = 1, ImageWindow = 2, Image = 3, HostWindow = 4 };

uint16_t ask(HostService service)
{
    return static_cast<uint16_t>(SendMessage(registration().host, WM_HOSTSERVICE, service, 0));
}

std::optional<uint16_t> answer(Query what)
{
    const bool registered = isRegistered();
    switch (what) {
    case Query::ImageNumber:
        return registered ? ask(SVC_WINDOWNUMBER) : 0;
    case Query::ImageWindow:
        return registered ? ask(SVC_GETACTIVEWINDOW) : 0;
    case Query::Image:
        return registered ? ask(SVC_GETACTIVEIMAGE) : 0;
    case Query::HostWindow:
        return registration().host.value;
    default:
        return std::nullopt;
    }
}

} // namespace
} // namespace qv::telvane

using namespace qv::telvane;

int32_t QVAPPGET(uint16_t what, uint16_t /*ignored*/, uint16_t* out)
{
    // Without a place for the answer the host is not even asked.
    if (!out)
        return 0;
    if (const std::optional<uint16_t> value = answer(static_cast<Query>(what)))
        *out = *value;
    return 0;
}

int32_t QVGETTRACK(uint32_t* out, uint32_t x)
{
    if (!out)
        return -1;
    out[0] = registration().value;
    out[1] = x;
    return 0;
}
