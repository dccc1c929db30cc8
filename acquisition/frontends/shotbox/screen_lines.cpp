/*
 * Reads a rectangle of the screen line by line and converts each line to the colour class of a
 * file. ScreenLines copies a line into a bitmap one pixel high, unpacks its bits, and flashes the
 * line inverted on the screen as progress. LineConverter then takes that line and returns it as
 * indices, RGB or grey. The spans returned point into buffers that the next call overwrites, so a
 * line must be used before the next is read.
 */
#include "acquisition/frontends/shotbox/screen_lines.h"

#include "common/palettes.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/gdi/rect.h"
#include "platform/gdi/screen.h"

#include <algorithm>
#include <cstring>

namespace qv::shotbox {
namespace {

constexpr int kTrueColourBits = 24;

int screenBits(HDC screen)
{
    // Both factors count: four planes of one bit each make a depth of 4.
    return GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
}

} // namespace

// The bitmap and its context are made from screen_, so screen_ has to stay declared before them in
// the class.
ScreenLines::ScreenLines(const RECT& rect)
    : rect_(rect),
      screen_(createScreenContext()),
      line_(CreateCompatibleBitmap(screen_.get(), widthOf(rect), 1)),
      lineContext_(CreateCompatibleDC(screen_.get()))
{
    if (!*this || !lineContext_)
        return;
    SelectObject(lineContext_.get(), line_.get());
    depth_ = screenBits(screen_.get());
    info_.bmiHeader.biWidth = widthOf(rect);
    info_.bmiHeader.biHeight = 1;
    // Depths of 15 and more are read as 24 bits; lower ones are held between 4 and 8, so a depth
    // of 1 is read as 4.
    info_.bmiHeader.biBitCount =
        static_cast<uint16_t>(isTrueColour() ? kTrueColourBits : std::clamp(depth_, 4, 8));
    // Lines of a DIB are padded to four bytes: 5 pixels of 24 bits take 16 bytes here but only 15
    // in pixels_.
    bits_.resize(dibStride(widthOf(rect), info_.bmiHeader.biBitCount));
    pixels_.resize(static_cast<size_t>(widthOf(rect)) * (isTrueColour() ? 3 : 1));
    if (isTrueColour()) {
        palette_ = kPalette332;
        return;
    }
    // Without a buffer for pixels the call only fills in info_, whose colour table becomes the
    // palette.
    GetDIBits(screen_.get(), line_.get(), 0, 1, nullptr, &info_, DIB_RGB_COLORS);
    for (size_t i = 0; i < std::min<size_t>(info_.bmiHeader.biClrUsed, palette_.size()); ++i) {
        const RGBQUAD& colour = info_.bmiColors[i];
        palette_[i] = {colour.rgbRed, colour.rgbGreen, colour.rgbBlue};
    }
}

std::span<const uint8_t> ScreenLines::read(int y)
{
    const int width = widthOf(rect_);
    BitBlt(lineContext_.get(), 0, 0, width, 1, screen_.get(), rect_.left, y, SRCCOPY);
    GetDIBits(screen_.get(), line_.get(), 0, 1, bits_.data(), &info_, DIB_RGB_COLORS);
    if (isTrueColour()) {
        // The bitmap's pixels are blue first.
        for (size_t i = 0; i + 2 < pixels_.size(); i += 3) {
            pixels_[i] = bits_[i + 2];
            pixels_[i + 1] = bits_[i + 1];
            pixels_[i + 2] = bits_[i];
        }
    } else {
        const int bits = info_.bmiHeader.biBitCount;
        for (int x = 0; x < width; ++x) {
            const size_t bit = static_cast<size_t>(x) * bits;
            // The leftmost pixel is in the highest bits. At 4 bits, pixel 2 starts at bit 8 and is
            // byte 1 shifted by 4, while pixel 3 starts at bit 12 and is the same byte shifted by
            // 0.
            pixels_[static_cast<size_t>(x)] =
                static_cast<uint8_t>(bits_[bit / 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1));
        }
    }
    // The line is already in line_ and bits_, so inverting the screen does not affect the result,
    // and the copy below restores it from line_.
    invertShown(y);
    BitBlt(screen_.get(), rect_.left, y, width, 1, lineContext_.get(), 0, 0, SRCCOPY);
    return pixels_;
}

/// A true-colour screen inverts its colours; a palette screen its indices, as its hardware would.
void ScreenLines::invertShown(int y)
{
    const int width = widthOf(rect_);
    if (isTrueColour()) {
        PatBlt(screen_.get(), rect_.left, y, width, 1, DSTINVERT);
        return;
    }
    std::vector<uint8_t> inverted(bits_.size());
    // Inverts whole bytes, so at 4 bits index 3 becomes 12. bits_ itself stays as read.
    std::ranges::transform(bits_, inverted.begin(), [](uint8_t byte) { return static_cast<uint8_t>(~byte); });
    SetDIBitsToDevice(screen_.get(), rect_.left, y, width, 1, 0, 0, 0, 1, inverted.data(), &info_,
                      DIB_RGB_COLORS);
}

// Only a reference to the palette is kept, so the palette must outlive the converter.
LineConverter::LineConverter(ColorClass colorClass, const Palette768& palette, int width)
    : class_(colorClass),
      palette_(palette),
      width_(width),
      rgb_(static_cast<size_t>(width)),
      bytes_(static_cast<size_t>(width) * 3),
      mapper_(mapperStateBytes(static_cast<uint16_t>(width)))
{
}

std::span<const uint8_t> LineConverter::operator()(std::span<const uint8_t> line, bool trueColour)
{
    const auto count = static_cast<uint16_t>(width_);
    if (trueColour) {
        // A line already in the file's class is returned as it is, without a copy.
        if (class_ == IFFCL_RGB)
            return line;
        std::memcpy(rgb_.data(), line.data(), line.size());
        if (class_ == IFFCL_PALETTE) {
            TOVMCOLORLINE(mapper_.data(), rgb_.data(), count);
            // The indices are at the start of the mapper's own buffer.
            return std::span(mapper_).first(count);
        }
    } else {
        if (class_ == IFFCL_PALETTE)
            return line;
        TOVPALETTETOCHUNKS(rgb_.data(), line.data(), &palette_, count);
        // A palette line has one byte a pixel, so 640 indices become 1920 bytes of RGB.
        if (class_ == IFFCL_RGB)
            return {reinterpret_cast<const uint8_t*>(rgb_.data()), line.size() * 3};
    }
    // Any other class is written as grey, one byte a pixel.
    TOVCHUNKSTOGRAY(bytes_.data(), rgb_.data(), count);
    return std::span(bytes_).first(count);
}

} // namespace qv::shotbox
