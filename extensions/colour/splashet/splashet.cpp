// Splashet holds the sign-on picture and hands it out as the host asks for tool bitmaps.

#include "common/extension.h"
#include "extensions/colour/splashet/sign_on_picture.h"
#include "extensions/kit/services.h"
#include "platform/kernel/resource.h"

using namespace qv;

namespace {

const std::string signOnBytes = splashet::packedSignOn();
const RawData signOn{"SIGNONBMP", signOnBytes, ResourceKind::PackedBitmap};

} // namespace

int16_t RESSOURCEFUNCTION(int16_t /*reserved1*/, int16_t /*reserved2*/, int16_t code, int16_t /*reserved3*/,
                          int16_t /*reserved4*/, ToolBitmapRequest* request)
{
    return kit::loadToolBitmaps(code, request);
}
