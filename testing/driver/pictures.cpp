/*
 * Reads the screen back for tests. The other methods go through `pixels`, which settles first and
 * copies an area row by row, so they see what the program has finished painting.
 */
#include "platform/gdi/screen.h"
#include "testing/driver/driver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>

namespace qv::test {

COLORREF Driver::pixel(POINT point)
{
    return pixels(rectAt(point.x, point.y, 1, 1)).front();
}

std::vector<COLORREF> Driver::pixels(const RECT& area)
{
    // Comes before the size and the frame are fetched, as the program may still paint or resize
    // the screen here.
    settle();
    const RECT screen = windowRect(GetDesktopWindow());
    const std::span<const uint32_t> frame = screenPixels();
    std::vector<COLORREF> colours;
    for (int16_t y = area.top; y < area.bottom; ++y) {
        for (int16_t x = area.left; x < area.right; ++x) {
            // Points off the screen give CLR_INVALID, so the result still has one entry for each
            // point of the area.
            const bool onScreen = PtInRect(screen, {x, y});
            const auto pixel = static_cast<int>(onScreen ? frame[y * screen.right + x] : 0);
            // The frame has red in the high byte and a COLORREF has it in the low one: 0x102030
            // becomes 0x302010.
            colours.push_back(onScreen ? RGB(pixel >> 16, pixel >> 8, pixel) : CLR_INVALID);
        }
    }
    return colours;
}

int Driver::countPixels(const RECT& area, COLORREF colour)
{
    return static_cast<int>(std::ranges::count(pixels(area), colour));
}

void Driver::savePicture(const std::string& path, HWND window)
{
    const RECT area = windowRect(window ? window : GetDesktopWindow());
    std::vector<uint8_t> samples;
    for (const COLORREF colour : pixels(area))
        samples.insert(samples.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});

    // Made absolute so that a bare file name has a parent folder too.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(widthOf(area)),
                    .height = static_cast<png_uint_32>(heightOf(area)),
                    .format = PNG_FORMAT_RGB};
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, samples.data(), 0, nullptr))
        << image.message;
}

} // namespace qv::test
