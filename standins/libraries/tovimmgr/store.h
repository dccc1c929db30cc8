// The images and instances behind the handles.
#pragma once

#include "common/tovimmgr.h"
#include "standins/libraries/tovimmgr/display_table.h"
#include "standins/libraries/tovimmgr/property_list.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace qv::immgr {

struct StoredImage {
    static constexpr int32_t kDefaultResolution = 2835; // 72 dots per inch

    /// Throws `std::bad_alloc`.
    StoredImage(SIZE size, PixelType type);

    RECT rect() const { return makeRect(0, 0, size.width - 1, size.height - 1); }

    /// The stored lines, one after the other. They are cleared the first time that they are asked for,
    /// unless the image's creator writes them all itself.
    uint8_t* bytes();

    SIZE size;
    PixelType type;
    size_t pitch;
    std::unique_ptr<uint8_t[], decltype(&std::free)> pixels;
    bool clearPending = true;
    Palette768 palette = kGrayPalette;
    FloatRange range;
    std::array<int32_t, 2> resolution{kDefaultResolution, kDefaultResolution};
    std::string path;
    std::array<std::string, 4> descriptions;
    bool modified = false;
    DisplayTable display;
    PropertyList properties;
};

/// A rectangle of an image: what an instance shows, or all of it.
struct View {
    StoredImage& image;
    RECT rect;

    int width() const { return rect.right - rect.left + 1; }
    int height() const { return rect.bottom - rect.top + 1; }
    int firstBit() const { return image.type == IMT_BILEVEL ? rect.left % 8 : 0; }
    size_t pitch() const { return lineBytes(image.type, width(), firstBit()); }

    /// Null outside the rectangle.
    uint8_t* line(int y) const
    {
        if (y < 0 || y >= height())
            return nullptr;
        return image.bytes() + (rect.top + y) * image.pitch + rect.left * bitsPerPixel(image.type) / 8;
    }
};

struct StoredInstance {
    View view() const { return {*image, rect}; }

    ImageId imageId;
    std::shared_ptr<StoredImage> image;
    RECT rect;
    bool writable = false;
    PropertyList properties;
};

/// Null for a stale handle, and for an instance whose image has been destroyed.
StoredImage* findImage(ImageId id);
StoredInstance* findInstance(InstanceId id);
/// Null for a stale handle only.
StoredInstance* findOpenInstance(InstanceId id);

} // namespace qv::immgr
