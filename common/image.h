// Images and instances as C++ objects. Questions about a stale one answer zeros.
#pragma once

#include "common/tovimmgr.h"
#include "platform/kernel/scope.h"

#include <optional>
#include <span>
#include <string>

namespace qv {

/// Sizes of a rectangle in image coordinates, which includes its right and bottom.
constexpr int inclusiveWidth(const RECT& rect)
{
    return rect.right - rect.left + 1;
}

constexpr int inclusiveHeight(const RECT& rect)
{
    return rect.bottom - rect.top + 1;
}

/// What two image rectangles share, if anything.
constexpr std::optional<RECT> inclusiveOverlap(const RECT& a, const RECT& b)
{
    const RECT shared{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return shared.left <= shared.right && shared.top <= shared.bottom ? std::optional(shared) : std::nullopt;
}

/// Dots per metre.
struct Resolution {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const Resolution&) const = default;
};

/// How many description texts an image has; they are numbered from 0.
inline constexpr int kDescriptionCount = 4;

/// Refers to an image without owning it.
class Image {
public:
    explicit Image(ImageId id) : id_(id) {}

    ImageId id() const { return id_; }
    bool exists() const;

    PixelType type() const { return ask<PixelType>(IMC_PIXELTYPE); }
    int width() const { return ask<SIZE>(IMC_IMAGESIZE).width; }
    int height() const { return ask<SIZE>(IMC_IMAGESIZE).height; }
    RECT rect() const { return ask<RECT>(IMC_IMAGERECT); }
    FloatRange range() const { return ask<FloatRange>(IMC_GETRANGE); }
    Palette768 palette() const { return ask<Palette768>(IMC_GETPALETTE); }
    DisplayLut displayLut() const { return ask<DisplayLut>(IMC_GETLUT); }
    bool modified() const { return ask<int16_t>(IMC_GETMODIFIED) != 0; }
    Resolution resolution() const;
    std::string path() const;

    void setRange(FloatRange range) const { IMCONTROL(id_, IMC_SETRANGE, 0, 0, &range); }
    void setPalette(Palette768 palette) const { IMCONTROL(id_, IMC_SETPALETTE, 0, 0, &palette); }
    void setDisplayLut(DisplayLut lut) const { IMCONTROL(id_, IMC_SETLUT, 0, 0, &lut); }
    void setModified(bool modified) const { IMCONTROL(id_, IMC_SETMODIFIED, modified ? 1 : 0, 0, nullptr); }
    void setResolution(Resolution resolution) const;
    Status setPath(std::string path) const { return IMCONTROL(id_, IMC_SETPATH, 0, 0, path.data()); }

    /// Description `field`, 0 to `kDescriptionCount` - 1; another field is empty and stores nothing.
    std::string description(int field) const;
    void setDescription(int field, std::string text) const;

    /// `T` must be the type that the tag's writer stores.
    template <class T>
    std::optional<T> property(int16_t tag) const
    {
        T value{};
        return IMGETPROP(id_, tag, &value) == IMG_OK ? std::optional(value) : std::nullopt;
    }

    template <class T>
    Status setProperty(int16_t tag, const T& value) const
    {
        return IMSETPROP(id_, &value, sizeof(T), tag); // NOLINT(bugprone-sizeof-expression): often a pointer
    }

    /// The answer of any control code that has one.
    template <class T>
    T ask(ImageControl code, int16_t index = 0) const
    {
        T answer{};
        IMCONTROL(id_, code, index, 0, &answer);
        return answer;
    }

private:
    ImageId id_;
};

/// An image that is destroyed at the end of the scope unless it is taken.
using OwnedImage = Owned<ImageId, IMDESTROY>;

/// Empty when the size or type is not usable or memory has run out.
OwnedImage createImage(int width, int height, PixelType type);

/// Refers to an open instance without owning it. Lines and sizes are the instance's own.
class Instance {
public:
    explicit Instance(InstanceId id);

    /// False for no handle or a stale one.
    explicit operator bool() const { return static_cast<bool>(image_); }

    InstanceId id() const { return id_; }
    Image image() const { return Image(image_); }
    PixelType type() const { return type_; }
    const RECT& rect() const { return rect_; }
    int width() const { return inclusiveWidth(rect_); }
    int height() const { return inclusiveHeight(rect_); }

    /// Where in the first byte of a line the first pixel lies; 0 unless the pixels are bilevel.
    int firstBit() const { return type_ == IMT_BILEVEL ? rect_.left % 8 : 0; }
    size_t pitch() const { return lineBytes(type_, width(), firstBit()); }

    /// The stored line as `Sample`s: its pixels, or its bytes for `uint8_t`. Empty when it cannot be had.
    template <class Sample>
    std::span<Sample> line(int y) const
    {
        auto* first = static_cast<Sample*>(IMLINEPTR(id_, clampToShort(y)));
        return {first, first ? pitch() / sizeof(Sample) : 0};
    }

    /// Sends a control code that takes no data, such as `IMC_DATACHANGED`.
    Status send(ImageControl code, int16_t index = 0) const
    {
        return IMINSTCONTROL(id_, code, index, 0, nullptr);
    }

    template <class T>
    T ask(ImageControl code, int16_t index = 0) const
    {
        T answer{};
        IMINSTCONTROL(id_, code, index, 0, &answer);
        return answer;
    }

private:
    InstanceId id_;
    ImageId image_;
    PixelType type_;
    RECT rect_;
};

/// An instance that is open until the end of the scope; false when it could not be opened.
class OpenInstance : public Instance {
public:
    OpenInstance(ImageId image, AccessMode mode) : Instance(IMOPENINST(image, mode, nullptr)) {}
    OpenInstance(ImageId image, AccessMode mode, const RECT& rect) : Instance(IMOPENINST(image, mode, &rect))
    {
    }
    ~OpenInstance() { IMCLOSEINST(id()); }
    OpenInstance(const OpenInstance&) = delete;
    OpenInstance& operator=(const OpenInstance&) = delete;
};

} // namespace qv
