#pragma once

#include "platform/gdi/context.h"
#include "platform/gdi/internal/object_table.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/screen.h"

namespace qv::gdi {

/// A position in a context's pixels.
struct Spot {
    int x = 0;
    int y = 0;
};

/// A rectangle in a context's pixels, which may reach beyond 16 bits.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Box inflated(int amount) const { return {left - amount, top - amount, right + amount, bottom + amount}; }
    RECT rect() const { return makeRect(left, top, right, bottom); }
};

constexpr Box boxOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// A selected object, which stays usable after its handle is deleted.
template <class H, class T>
struct Selection {
    Selection(ObjectTable<H, T>& table, H handle) : handle(handle), object(table.find(handle)) {}

    /// Answers the previous handle, or none for a stale new one.
    H replace(ObjectTable<H, T>& table, H next)
    {
        Selection chosen(table, next);
        return chosen.object ? std::exchange(*this, std::move(chosen)).handle : H{};
    }

    T* operator->() const { return object.get(); }
    T& operator*() const { return *object; }

    H handle;
    std::shared_ptr<T> object;
};

inline constexpr int kScreenPixelsPerInch = 96;

/// What a context that is neither on the screen nor in memory draws for: a printer's page, or nothing at
/// all for an information context.
struct Device {
    virtual ~Device() = default;

    /// As `GetDeviceCaps`; by default those of the screen.
    virtual int capability(int index) const;

    int pixelsPerInch = kScreenPixelsPerInch;
    /// Empty while there is nothing to draw on.
    Surface page{0, 0, false};
    /// Since the page was last cleared.
    bool drawnOn = false;
};

/// What `SaveDC` saves.
struct State {
    Selection<HPEN, Pen> pen{pens(), GetStockObject(BLACK_PEN)};
    Selection<HBRUSH, Brush> brush{brushes(), GetStockObject(WHITE_BRUSH)};
    Selection<HFONT, Font> font{fonts(), GetStockObject(SYSTEM_FONT)};
    Selection<HBITMAP, Surface> bitmap{bitmaps(), bitmaps().stock(0)};
    Selection<HPALETTE, Palette> palette{palettes(), GetStockObject(DEFAULT_PALETTE)};
    bool paletteInBackground = false;
    COLORREF textColour = kBlack;
    COLORREF backgroundColour = kWhite;
    int backgroundMode = OPAQUE;
    int drawingMode = R2_COPYPEN;
    int mapMode = MM_TEXT;
    int textAlignment = 0;
    /// In logical units.
    int characterExtra = 0;
    POINT viewportOrigin;
    Spot position;
    int pixelsPerInch = kScreenPixelsPerInch;
    /// In the context's pixels.
    std::shared_ptr<const Region> clip;

    /// Logical units to pixels. Whatever is given, the answer is small enough to be summed as `int`.
    Spot toPixels(int64_t x, int64_t y) const;
    /// With its edges in ascending order.
    Box toPixels(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
    Box toPixels(const RECT& rect) const { return toPixels(rect.left, rect.top, rect.right, rect.bottom); }
    int lengthInPixels(int64_t length) const;
    POINT toLogical(POINT point) const;
    int16_t logicalLength(int pixels) const;
};

class Context {
public:
    /// A memory context.
    Context() = default;
    explicit Context(std::function<ScreenView()> view) : onScreen_(true), askForView_(std::move(view)) {}
    explicit Context(std::shared_ptr<Device> device) : device_(std::move(device))
    {
        state.pixelsPerInch = device_->pixelsPerInch;
    }

    bool onScreen() const { return onScreen_; }
    /// Null for the screen and memory.
    Device* device() const { return device_.get(); }
    /// Only a memory context takes a bitmap.
    bool holdsBitmap() const { return !onScreen_ && !device_; }
    bool monochrome() const { return holdsBitmap() && state.bitmap->monochrome; }
    /// Colours on a device are as exact as in a bitmap of 24 bits.
    int depth() const;
    Surface& surface() const { return onScreen_ ? screenSurface() : device_ ? device_->page : *state.bitmap; }
    Pixel resolve(COLORREF colour) const;

    /// Where the context's pixel (0, 0) lies on the surface.
    POINT origin();
    /// What may be drawn on, in the surface's coordinates.
    const Region& drawable();

    State state;
    std::vector<State> saved;

private:
    void refreshView();

    bool onScreen_ = false;
    std::shared_ptr<Device> device_;
    std::function<ScreenView()> askForView_;
    ScreenView view_;
    uint64_t viewGeneration_ = 0;

    Region drawable_;
    /// What `drawable_` was computed from.
    std::shared_ptr<const Region> drawableClip_;
    std::optional<RECT> drawableBounds_;
};

Context* findContext(HDC dc);
/// As `GetDeviceCaps` answers for the screen and memory contexts.
int screenCapability(int index);
/// A context that draws for the device, ended with `DeleteDC`.
HDC createDeviceContext(std::shared_ptr<Device> device);

/// Answers what the body does, or nothing when the handle is stale or memory runs out.
template <class Body>
auto withContext(HDC dc, Body&& body) -> std::invoke_result_t<Body, Context&>
{
    Context* context = findContext(dc);
    if (!context)
        return {};
    return unlessOutOfMemory([&] { return body(*context); });
}

/// Sets one of a context's modes and answers its previous value.
template <class T>
T exchangeMode(HDC dc, T State::*mode, T value)
{
    return withContext(dc, [&](Context& context) { return std::exchange(context.state.*mode, value); });
}

} // namespace qv::gdi
