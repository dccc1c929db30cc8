#pragma once

#include "platform/gdi/internal/context_state.h"

namespace qv::gdi {

/// A truth table indexed by brush * 4 + source * 2 + destination.
using RasterTable = uint8_t;

inline constexpr RasterTable kCopyBrush = 0xF0;
inline constexpr RasterTable kCopySource = 0xCC;
inline constexpr RasterTable kInvert = 0x55;

constexpr Pixel combine(RasterTable table, Pixel brush, Pixel source, Pixel destination)
{
    const auto choose = [](Pixel by, Pixel ifClear, Pixel ifSet) { return (~by & ifClear) | (by & ifSet); };
    const auto entry = [&](int index) { return table >> index & 1 ? kWhitePixel : 0; };
    const auto pair = [&](int index) { return choose(destination, entry(index), entry(index + 1)); };
    return choose(brush, choose(source, pair(0), pair(2)), choose(source, pair(4), pair(6)));
}

/// A colour or pattern, and how it combines with what is there. The default changes nothing.
struct Ink {
    static constexpr RasterTable kKeep = 0xAA;

    RasterTable table = kKeep;
    Pixel colour = 0;
    const Surface* pattern = nullptr;
    /// What the 1 bits of a monochrome pattern become; its 0 bits become `colour`.
    Pixel background = 0;

    Pixel at(int x, int y) const;
};

/// A context while one function draws on it. Coordinates are the context's pixels.
class Canvas {
public:
    explicit Canvas(Context& context);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Context& context() const { return context_; }
    State& state() const { return context_.state; }
    /// Nothing outside is drawn.
    const Box& bounds() const { return bounds_; }
    void clipTo(const Box& box);

    /// The context's drawing mode as a raster operation.
    RasterTable drawingMode() const;
    Ink ink(COLORREF colour, RasterTable table = kCopyBrush) const;
    Ink ink(const Brush& brush, RasterTable table = kCopyBrush) const;

    void fill(const Box& box, const Ink& ink);
    void fillRun(int left, int right, int y, const Ink& ink) { fill({left, y, right, y + 1}, ink); }
    /// Whether what is drawn is black and white.
    bool monochrome() const { return surface_.monochrome; }
    /// Lays a colour over a pixel with an opacity of 0 to 255.
    void blend(Pixel& pixel, Pixel colour, unsigned opacity) const;

    /// Calls `paint(std::span<Pixel>, x, y)` for every piece of a row of the box that may be drawn on.
    template <class Paint>
    void forEachRun(const Box& box, Paint&& paint)
    {
        const RECT wanted = translated(intersection(box.rect(), bounds_.rect()), origin_.x, origin_.y);
        for (const RECT& visible : drawable_) {
            if (visible.top >= wanted.bottom)
                break;
            const RECT part = intersection(visible, wanted);
            changed_ = enclosing(changed_, part);
            for (int y = part.top; y < part.bottom; ++y)
                paint(std::span(surface_.row(y) + part.left, widthOf(part)), part.left - origin_.x,
                      y - origin_.y);
        }
    }

private:
    Context& context_;
    Surface& surface_;
    std::span<const RECT> drawable_;
    POINT origin_;
    Box bounds_;
    RECT changed_;
};

/// Runs `paint(Canvas&)`; false when the handle is stale or memory runs out.
template <class Paint>
bool draw(HDC dc, Paint&& paint)
{
    return withContext(dc, [&](Context& context) {
        Canvas canvas(context);
        paint(canvas);
        return true;
    });
}

/// The selected pen.
class Stroke {
public:
    explicit Stroke(Canvas& canvas);

    /// In pixels; 0 for the pen that draws nothing.
    int width() const { return width_; }
    /// Joins the points; a thin pen leaves out the last.
    void path(std::span<const Spot> points);
    /// One row's piece of an outline.
    void run(int left, int right, int y);

private:
    void plot(int x, int y, int step);
    void thinLine(Spot from, Spot to, int& step);
    void widePath(std::span<const Spot> points);

    Canvas& canvas_;
    int width_;
    /// '#' for a pixel of a dash; empty for a solid line.
    std::string_view dashes_;
    Ink ink_;
    Ink gapInk_;
};

} // namespace qv::gdi
