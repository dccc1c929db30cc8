#pragma once

#include "common/image.h"
#include "platform/gdi/types.h"

namespace qv::arz {

inline constexpr COLORREF kUnfinishedColour = RGB(255, 0, 0);

/// The point list that an image carries. The array is the host's; every change is stored at once.
class Outline {
public:
    explicit Outline(ImageId image);

    /// False without an image, or without an array on it.
    explicit operator bool() const { return array_ != nullptr; }

    Image image() const { return image_; }
    std::span<POINT> points() const { return {array_, count_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    POINT last() const { return points().back(); }
    /// All zeros when it is empty.
    RECT bounds() const;

    /// False when the array is full.
    bool append(POINT point);
    void shortenTo(size_t count);
    void shift(int dx, int dy) const;
    /// Drops repeated points, and those inside runs of equal steps.
    void simplify();

private:
    void setCount(size_t count);

    Image image_;
    POINT* array_;
    size_t count_;
};

} // namespace qv::arz
