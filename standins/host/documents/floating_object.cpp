/*
 * Keeps at most one mask floating over a document's window, from its placing until it is dropped,
 * discarded or cancelled. The mask's bits are copied when it is placed and scaled anew for each
 * painting, while its position stays in image pixels. A drop calls the owner with a rectangle and
 * 1, a discard with an empty one and 0. Whatever moves or removes the object must invalidate its
 * old place first, because that place is worked out from the current state.
 */
#include "standins/host/documents/floating_object.h"

#include "platform/gdi/bitmap.h"
#include "standins/host/application.h"

namespace qv::host {
namespace {

size_t rowBytes(int width)
{
    // Rows are padded to whole 16-bit words, as CreateBitmap expects: 16 pixels take 2 bytes, 17
    // take 4.
    return (static_cast<size_t>(width) + 15) / 16 * 2;
}

bool isSet(const std::vector<uint8_t>& bits, size_t stride, int x, int y)
{
    // Pixel 10 of a row is in byte 1, at bit 5 counted from the lowest.
    return bits[stride * y + x / 8] >> (7 - x % 8) & 1;
}

/// The mask's set pixels, whatever its depth: white becomes a set bit.
std::vector<uint8_t> bitsOf(HBITMAP mask, SIZE size)
{
    const OwnedBitmap mono(CreateBitmap(size.width, size.height, 1, 1, nullptr));
    std::vector<uint8_t> bits(rowBytes(size.width) * size.height);
    if (!mono)
        throw std::bad_alloc();
    {
        // The scope ends both contexts before the bits are read, since a bitmap should not be
        // selected into a context at that time.
        const BitmapContext target(mono.get());
        const BitmapContext source(mask);
        // When GDI copies colour to monochrome, pixels of the source's background colour become 1
        // and all others 0.
        SetBkColor(source, RGB(255, 255, 255));
        BitBlt(target, 0, 0, size.width, size.height, source, 0, 0, SRCCOPY);
    }
    GetBitmapBits(mono.get(), bits);
    return bits;
}

/// The mask at the window's zoom, as a monochrome bitmap.
OwnedBitmap scaled(const std::vector<uint8_t>& bits, SIZE size, const Viewport& view)
{
    const int width = std::max(1, view.windowLength(size.width));
    const int height = std::max(1, view.windowLength(size.height));
    const size_t stride = rowBytes(width);
    std::vector<uint8_t> shown(stride * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each window pixel looks up the image pixel beneath it, so an enlarged mask has no
            // gaps and a reduced one skips pixels.
            if (isSet(bits, rowBytes(size.width), view.imageLength(x), view.imageLength(y)))
                shown[stride * y + x / 8] |= static_cast<uint8_t>(0x80 >> x % 8);
        }
    }
    return OwnedBitmap(CreateBitmap(width, height, 1, 1, shown.data()));
}

} // namespace

bool FloatingObject::place(const PlaceObjectBlock& block)
{
    const Document* document = app().workspace.active();
    if (!document || !block.mask || !block.apply)
        return false;
    // The checks come first, so a refused request leaves the earlier object floating.
    cancel();
    // It starts at the top left of what is in view.
    const SIZE size = bitmapSize(block.mask);
    const POINT corner = document->view.toImage(makePoint(document->view.inset, document->view.inset));
    placed_ = Placed{document->window,
                     size,
                     bitsOf(block.mask, size),
                     block.transparent != 0,
                     block.apply,
                     makePoint(std::max<int>(0, corner.x), std::max<int>(0, corner.y))};
    invalidate();
    return true;
}

void FloatingObject::cancel()
{
    invalidate();
    placed_.reset();
}

bool FloatingObject::discard()
{
    if (!placed_)
        return false;
    // The callback is copied because cancel destroys the record that holds it. With the object
    // already gone, the owner can place another from inside the call.
    const ApplyObjectProc apply = placed_->apply;
    cancel();
    apply({}, 0);
    return true;
}

void FloatingObject::paint(HDC dc, const Document& document) const
{
    if (!placed_ || placed_->window != document.window)
        return;
    const OwnedBitmap shown = scaled(placed_->bits, placed_->size, document.view);
    const RECT at = windowRect(document);
    // Drawn with the context's default colours, the set bits come out white.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // SRCPAINT lets the image show through the clear bits, while SRCCOPY covers it with black
    // there.
    drawBitmap(dc, at.left, at.top, shown.get(), placed_->transparent ? SRCPAINT : SRCCOPY);
}

bool FloatingObject::handlePointer(const Document& document, const MSG& message)
{
    if (!placed_ || placed_->window != document.window)
        return false;
    const POINT pixel = document.view.toImage(MAKEPOINT(message.lParam));
    switch (message.message) {
    case WM_LBUTTONDOWN: {
        const RECT rect = imageRect();
        const bool onIt = PtInRect(rect, pixel);
        // A press at (15,12) on an object at (10,10) holds it at (5,2), so a move to (30,20) puts
        // its origin at (25,18). A press beside the object brings its top left corner to the
        // pointer.
        placed_->grip = onIt ? makePoint(pixel.x - rect.left, pixel.y - rect.top) : POINT{};
        if (!onIt) {
            invalidate();
            placed_->origin = pixel;
            invalidate();
        }
        // With the capture, the moves and the release arrive even when the pointer has left the
        // window.
        SetCapture(document.window);
        return true;
    }
    case WM_MOUSEMOVE:
        if (placed_->grip) {
            invalidate();
            placed_->origin = makePoint(pixel.x - placed_->grip->x, pixel.y - placed_->grip->y);
            invalidate();
        }
        return true;
    case WM_LBUTTONUP: {
        if (!placed_->grip)
            return true;
        ReleaseCapture();
        RECT dropped = imageRect();
        // The owner gets inclusive edges: an object 10 wide at x = 5 ends at 14, not 15.
        dropped.right -= 1;
        dropped.bottom -= 1;
        const ApplyObjectProc apply = placed_->apply;
        cancel();
        apply(dropped, 1);
        return true;
    }
    // These are swallowed while an object floats, so that neither extensions nor tools act on
    // them.
    case WM_SETCURSOR:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return true;
    default:
        return false;
    }
}

void FloatingObject::documentClosing(const Document& document)
{
    if (placed_ && placed_->window == document.window)
        discard();
}

RECT FloatingObject::imageRect() const
{
    return rectAt(placed_->origin.x, placed_->origin.y, placed_->size.width, placed_->size.height);
}

RECT FloatingObject::windowRect(const Document& document) const
{
    const Viewport& view = document.view;
    const auto map = [&view](int offset) { return view.windowLength(offset); };
    // The lower limit of one pixel matches the one in scaled, so the invalidated rectangle covers
    // the bitmap that is drawn.
    return rectAt(view.inset + map(placed_->origin.x - view.origin.x),
                  view.inset + map(placed_->origin.y - view.origin.y), std::max(1, map(placed_->size.width)),
                  std::max(1, map(placed_->size.height)));
}

void FloatingObject::invalidate() const
{
    if (!placed_)
        return;
    if (const Document* document = app().workspace.inWindow(placed_->window)) {
        const RECT rect = windowRect(*document);
        InvalidateRect(document->window, &rect, false);
    }
}

} // namespace qv::host
