/*
 * Turns the platform's cursor shapes into SDL cursors. A shape with a standard number becomes one
 * of the desktop's own cursors; any other is painted pixel by pixel into a temporary ARGB surface,
 * from which SDL makes a colour cursor.
 */
#include "platform/backend/sdl_cursor.h"

namespace qv::backend {
namespace {

SDL_SystemCursor systemCursor(int standard)
{
    switch (standard) {
    case IDC_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS:
    case IDC_UPARROW:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZE:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

/// Desktops cannot invert, so such pixels are black with a white shadow, which shows on any background.
uint32_t colourAt(const CursorShape& shape, int x, int y)
{
    constexpr uint32_t kOpaqueBlack = 0xFF000000;
    constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
    // Neighbours left of or above the shape count as clear, because the shadow test asks for x - 1
    // and y - 1. The other two edges need no check, as the caller stays inside the size.
    const auto pixel = [&shape](int column, int row) {
        return column < 0 || row < 0 ? CursorPixel::Clear : shape.pixels[row * shape.size.width + column];
    };
    if (pixel(x, y) != CursorPixel::Clear)
        return pixel(x, y) == CursorPixel::White ? kOpaqueWhite : kOpaqueBlack;
    // An inverted pixel at (3, 5) is itself black and turns (4, 5) and (3, 6) white where these
    // are clear. The remaining clear pixels get 0, fully transparent.
    return pixel(x - 1, y) == CursorPixel::Inverted || pixel(x, y - 1) == CursorPixel::Inverted ? kOpaqueWhite
                                                                                                : 0;
}

} // namespace

SDL_Cursor* makeCursor(const CursorShape& shape)
{
    if (shape.standard)
        return SDL_CreateSystemCursor(systemCursor(shape.standard));

    const auto [width, height] = shape.size;
    std::vector<uint32_t> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            colours.push_back(colourAt(shape, x, y));
    }
    // The surface borrows the memory of colours instead of copying it, so the vector must outlive
    // it and must not grow from here on.
    const Owned<SDL_Surface*, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        colours.data(), width, height, 32, width * int{sizeof(uint32_t)}, SDL_PIXELFORMAT_ARGB8888));
    return SDL_CreateColorCursor(surface.get(), shape.hotSpot.x, shape.hotSpot.y);
}

} // namespace qv::backend
