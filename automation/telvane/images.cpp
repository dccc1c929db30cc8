// Images that outside programs hand to the host, and the host's file commands.
#include "automation/telvane/host_call.h"
#include "automation/telvane/registration.h"
#include "automation/telvane/telvane.h"
#include "common/host.h"
#include "common/image.h"
#include "common/macro.h"
#include "common/properties.h"
#include "imaging/tovconv/tovconv.h"

#include <optional>

namespace qv::telvane {
namespace {

enum HandOver : int16_t { kCopy = 1, kMarked = 2 };

enum HostMenuCommand : uint16_t { kOpen = 102, kSave = 104, kRecentFile = 149 };

/// A new image of the same pixel type and pixels, or a negative answer; none when the image cannot be read.
std::optional<ImageId> copyOf(ImageId image)
{
    const OpenInstance source(image, IMA_READ);
    if (!source)
        return std::nullopt;
    return TOVCONVERT(source.id(), Image(image).type(), nullptr);
}

int32_t menuCommand(int command)
{
    if (!isRegistered())
        return -1;
    hostCall(registration().host, WM_COMMAND, static_cast<WPARAM>(command), 0);
    return 0;
}

} // namespace
} // namespace qv::telvane

using namespace qv;
using namespace qv::telvane;

int32_t QVWSCREATEFROMVRI(int16_t image, const char* name, int16_t type)
{
    if (!isRegistered())
        return -1;
    ImageId shown{image};
    if (image < 0)
        return MACRO_NOIMAGE;
    if (type == kCopy) {
        const std::optional<ImageId> copy = copyOf(shown);
        if (!copy)
            return 0;
        if (!*copy)
            return MACRO_NOIMAGE;
        shown = *copy;
    } else if (type == kMarked) {
        constexpr int16_t kMark = 1;
        IMSETPROP(shown, &kMark, sizeof(kMark), PROP_VRIMARK);
    }
    // A copy that the host refuses is the host's to destroy.
    NewWindowBlock block{shown, name && *name ? name : nullptr, 0};
    return hostCall(registration().host, WM_HOSTSERVICE, SVC_NEWIMAGEWINDOW, toParam(&block));
}

int32_t QVWSLOADNUMBER(int16_t n)
{
    return menuCommand(n < 0 ? kOpen : kRecentFile + n);
}

int32_t QVWSSAVE()
{
    return menuCommand(kSave);
}
