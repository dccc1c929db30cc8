/*
 * Reads and changes image attributes by sending control codes with the image's id. Getters go
 * through `ask`, whose answer starts zeroed, so a call that stores nothing yields 0 or empty text;
 * `exists` relies on this.
 */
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

namespace {

constexpr std::array<ImageControl, kDescriptionCount> kDescriptionGetters{IMC_GETINFO0, IMC_GETINFO1,
                                                                          IMC_GETINFO2, IMC_GETINFO3};
constexpr std::array<ImageControl, kDescriptionCount> kDescriptionSetters{IMC_SETINFO0, IMC_SETINFO1,
                                                                          IMC_SETINFO2, IMC_SETINFO3};

bool isDescription(int field)
{
    // Callers test this before casting to `size_t`, where -1 would become a huge index into the
    // tables.
    return field >= 0 && field < kDescriptionCount;
}

} // namespace

std::string Image::description(int field) const
{
    if (!isDescription(field))
        return {};
    return ask<std::array<char, kMaxInfoText>>(kDescriptionGetters[static_cast<size_t>(field)]).data();
}

void Image::setDescription(int field, std::string text) const
{
    if (isDescription(field))
        IMCONTROL(id_, kDescriptionSetters[static_cast<size_t>(field)], 0, 0, text.data());
}

void Image::setResolution(Resolution resolution) const
{
    IMCONTROL(id_, IMC_SETRESOLUTION, 1, resolution.x, nullptr);
    IMCONTROL(id_, IMC_SETRESOLUTION, 2, resolution.y, nullptr);
}

OwnedImage createImage(int width, int height, PixelType type)
{
    // Tested before the narrowing below, which could otherwise change an oversized side unnoticed.
    if (width > kMaxImageSide || height > kMaxImageSide)
        return {};
    return OwnedImage(IMCREATE(clampToShort(width), clampToShort(height), type, nullptr));
}

// `id_` must be initialised first because `ask` sends it, and `image_` before `rect_`. Without an
// image, right = -1 gives width -1 - 0 + 1 = 0, whereas a zeroed rectangle would count as 1 by 1.
Instance::Instance(InstanceId id)
    : id_(id),
      image_(IMINSTIMAGE(id)),
      type_(ask<PixelType>(IMC_PIXELTYPE)),
      rect_(image_ ? ask<RECT>(IMC_INSTRECT) : RECT{0, 0, -1, -1})
{
}

} // namespace qv
