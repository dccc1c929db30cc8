// ACQGETIMAGE: the current frame buffer into a new or an existing image.
#include "acquisition/grabbers/framework/frame.h"
#include "common/acquire.h"
#include "common/image.h"

namespace qv::grabbers {
namespace {

// A palette image also takes gray lines, since both hold one byte a pixel.
bool sameKind(PixelType image, PixelType frame)
{
    return image == frame || (image == IMT_PALETTE && frame == IMT_GRAY);
}

/// The frame's rows and columns that an image of `size` takes: a larger frame about its centre.
struct Crop {
    int firstColumn = 0;
    int firstRow = 0;
    int width = 0;
    int height = 0;
};

// Centres the crop on each axis separately: a 768 x 576 frame for a 640 x 480 image starts at
// column 64 and row 48. A frame smaller than the image is taken whole and lands at the image's
// line and column 0, leaving the remaining pixels as they were.
Crop cropFor(const Frame& frame, SIZE size)
{
    Crop crop{0, 0, frame.width, frame.height};
    if (crop.height > size.height) {
        crop.firstRow = (crop.height - size.height) / 2;
        crop.height = size.height;
    }
    if (crop.width > size.width) {
        crop.firstColumn = (crop.width - size.width) / 2;
        crop.width = size.width;
    }
    return crop;
}

int16_t transfer(int16_t target)
{
    const Frame frame = currentFrame();
    if (!frame.readable)
        return IMGERR_NOACCESS;
    // Holds an image only when one is made here, so a failure further down frees it but never
    // touches the caller's own image.
    OwnedImage created;
    if (target == -1) {
        created = createImage(frame.width, frame.height, frame.pixelType());
        if (!created)
            return IMGERR_NOMEMORY;
        target = created.get().value;
    }
    const Image image(ImageId{target});
    // A new image was made with the frame's type, so only a given one needs the check.
    if (!created && image.exists() && !sameKind(image.type(), frame.pixelType()))
        return IMGERR_BADTYPE;
    const Crop crop = cropFor(frame, image.ask<SIZE>(IMC_IMAGESIZE));
    {
        const OpenInstance instance(image.id(), IMA_READWRITE);
        if (!instance)
            return IMGERR_NOACCESS;
        for (int y = 0; y < crop.height; ++y) {
            ACQGETLINE(static_cast<int16_t>(crop.firstColumn), static_cast<int16_t>(crop.firstRow + y),
                       static_cast<int16_t>(crop.width), IMLINEPTR(instance.id(), static_cast<int16_t>(y)));
        }
    }
    image.setModified(true);
    // Gives up ownership so that the new image survives the return.
    created.take();
    return target;
}

} // namespace
} // namespace qv::grabbers

QV_EXPORT int16_t ACQGETIMAGE(int16_t image)
{
    if (!qv::grabbers::driverOpen())
        return -1;
    return qv::guarded([image] { return qv::grabbers::transfer(image); });
}
