/*
 * Owns the images and instances behind the handles. An instance shares ownership of its image, so
 * destroying the image only takes away its handle, and the pixels live until the last instance is
 * closed. Meanwhile `findInstance` treats such an instance as gone, while `findOpenInstance` and
 * IMCLOSEINST still reach it.
 */
#include "standins/libraries/tovimmgr/store.h"

#include "common/image.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/large_pages.h"

#include <cstring>

namespace qv::immgr {
namespace {

HandleTable<ImageId, StoredImage> images{"image"};
HandleTable<InstanceId, StoredInstance> instances{"instance"};
bool creatingForAnotherTask = false;

} // namespace

// Clearing waits for the first use, so that an image that its creator fills is written only once.
StoredImage::StoredImage(SIZE size, PixelType type)
    : size(size),
      type(type),
      pitch(lineBytes(type, size.width)),
      pixels(static_cast<uint8_t*>(std::malloc(size.height * pitch)), std::free),
      display(type)
{
    // malloc reports failure with null, and a constructor can only refuse by throwing.
    if (!pixels)
        throw std::bad_alloc();
    preferLargePages(pixels.get(), pitch * size.height);
}

uint8_t* StoredImage::bytes()
{
    // The flag falls before the clearing, so the memory is cleared once at most and later writes
    // are kept.
    if (std::exchange(clearPending, false))
        std::memset(pixels.get(), 0, size.height * pitch);
    return pixels.get();
}

StoredImage* findImage(ImageId id)
{
    return images.find(id);
}

StoredInstance* findOpenInstance(InstanceId id)
{
    return instances.find(id);
}

StoredInstance* findInstance(InstanceId id)
{
    StoredInstance* instance = instances.find(id);
    // Comparing addresses also covers an image handle that has been given out again: the old image
    // is still held by this instance, so a new one cannot have its address.
    return instance && images.find(instance->imageId) == instance->image.get() ? instance : nullptr;
}

} // namespace qv::immgr

using namespace qv::immgr;

ImageId IMCREATE(int16_t width, int16_t height, int16_t type, const ProgressBlock* /*progress*/)
{
    // The top bit of `type` is dropped before the check. Errors come back inside the ImageId
    // itself, with the type judged before the size.
    const auto pixelType = static_cast<PixelType>(type & 0x7FFF);
    if (!qv::isPixelType(pixelType))
        return {IMGERR_BADTYPE};
    if (width < 1 || height < 1)
        return {IMGERR_BADSIZE};

    const ImageId image = images.emplace(SIZE{width, height}, pixelType);
    return image ? image : ImageId{IMGERR_NOMEMORY};
}

Status IMDESTROY(ImageId image)
{
    return images.erase(image) ? IMG_OK : IMGERR_BADIMAGE;
}

int16_t IMSETCREATEMODE(int16_t forAnotherTask)
{
    // Gives back the former mode, so that a caller can restore it afterwards.
    return std::exchange(creatingForAnotherTask, forAnotherTask != 0) ? 1 : 0;
}

InstanceId IMOPENINST(ImageId imageId, int16_t mode, const RECT* rect)
{
    std::shared_ptr<StoredImage> image = images.share(imageId);
    if (!image || (mode != IMA_READ && mode != IMA_READWRITE))
        return {};

    const RECT wanted = rect ? *rect : image->rect();
    // The rectangle includes its last row and column and must lie wholly inside. In an image 10
    // wide, a right edge of 10 is cut to 9 by the overlap, differs from what was wanted and is
    // refused.
    if (qv::inclusiveOverlap(wanted, image->rect()) != wanted)
        return {};
    return instances.emplace(StoredInstance{imageId, std::move(image), wanted, mode == IMA_READWRITE});
}

Status IMCLOSEINST(InstanceId instance)
{
    return instances.erase(instance) ? IMG_OK : IMGERR_BADIMAGE;
}

ImageId IMINSTIMAGE(InstanceId instance)
{
    const StoredInstance* found = findInstance(instance);
    return found ? found->imageId : ImageId{IMGERR_BADIMAGE};
}
