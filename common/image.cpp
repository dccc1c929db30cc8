#include "common/image.h"

#include "platform/kernel/path.h"

namespace qv {

bool Image::exists() const
{
    return width() > 0;
}

Resolution Image::resolution() const
{
    return {ask<int32_t>(IMC_GETRESOLUTION, 1), ask<int32_t>(IMC_GETRESOLUTION, 2)};
}

std::string Image::path() const
{
    return ask<std::array<char, kMaxPath>>(IMC_GETPATH).data();
}

void Image::setResolution(Resolution resolution) const
{
    IMCONTROL(id_, IMC_SETRESOLUTION, 1, resolution.x, nullptr);
    IMCONTROL(id_, IMC_SETRESOLUTION, 2, resolution.y, nullptr);
}

OwnedImage createImage(int width, int height, PixelType type)
{
    if (width > kMaxImageSide || height > kMaxImageSide)
        return {};
    return OwnedImage(IMCREATE(clampToShort(width), clampToShort(height), type, nullptr));
}

Instance::Instance(InstanceId id)
    : id_(id),
      image_(IMINSTIMAGE(id)),
      type_(ask<PixelType>(IMC_PIXELTYPE)),
      rect_(image_ ? ask<RECT>(IMC_INSTRECT) : RECT{0, 0, -1, -1})
{
}

} // namespace qv
