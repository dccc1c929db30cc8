#include "standins/host/script/clipboard_statements.h"

#include "common/palettes.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/text.h"
#include "platform/user/clipboard.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/protocol/file_services.h"

#include <cstring>

namespace qv::host {
namespace {

/// The clipboard's picture, its rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Palette768 palette{}; ///< of an 8-bit picture
    bool colour = false;  ///< 24 bits a pixel

    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

[[noreturn]] void refuse()
{
    throw UserError("The clipboard holds no picture.");
}

/// Every size is checked against the block, which any program may have put there.
Picture readDib(std::span<const uint8_t> block)
{
    BITMAPINFOHEADER header;
    if (block.size() < sizeof header)
        refuse();
    std::memcpy(&header, block.data(), sizeof header);
    const int64_t height = std::abs(int64_t{header.biHeight});
    if (header.biSize < sizeof header || header.biWidth < 1 || header.biWidth > kMaxImageSide || height < 1 ||
        height > kMaxImageSide || (header.biBitCount != 8 && header.biBitCount != 24) ||
        header.biCompression != BI_RGB)
        refuse();

    Picture picture{header.biWidth, static_cast<int>(height)};
    picture.colour = header.biBitCount == 24;
    const size_t colours = picture.colour     ? 0
                           : header.biClrUsed ? std::min<size_t>(header.biClrUsed, 256)
                                              : 256;
    const size_t stride = dibStride(picture.width, header.biBitCount);
    const size_t start = header.biSize + 4 * colours;
    if (block.size() < start || (block.size() - start) / stride < static_cast<size_t>(picture.height))
        refuse();
    for (size_t i = 0; i < colours; ++i) {
        const uint8_t* quad = &block[header.biSize + 4 * i];
        picture.palette[i] = {quad[2], quad[1], quad[0]};
    }

    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const int row = header.biHeight > 0 ? picture.height - 1 - y : y;
        const uint8_t* bits = &block[start + stride * row];
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels[static_cast<size_t>(y) * picture.width + x] =
                picture.colour ? Rgb{bits[3 * x + 2], bits[3 * x + 1], bits[3 * x]}
                               : picture.palette[bits[x]];
        }
    }
    return picture;
}

Picture clipboardPicture()
{
    if (!OpenClipboard(app().frame))
        throw UserError("The clipboard is in use.");
    const AtScopeEnd close([] { CloseClipboard(); });
    const HGLOBAL block = GetClipboardData(CF_DIB);
    const Locked<const uint8_t> bytes(block);
    if (!bytes)
        refuse();
    return readDib(bytes.items());
}

/// The line of the picture in the samples that `IML_BYTES` takes for the pixel type.
void lineIn(PixelType type, const Palette768& palette, std::span<const Rgb> pixels,
            std::vector<uint8_t>& line)
{
    line.clear();
    for (const Rgb pixel : pixels) {
        if (type == IMT_RGB)
            line.insert(line.end(), {pixel.red, pixel.green, pixel.blue});
        else if (type == IMT_PALETTE)
            line.push_back(nearestIndex(palette, pixel));
        else
            line.push_back(grayOf(pixel));
    }
}

} // namespace

void copyImage(const Document& document)
{
    copyToClipboard(document.image().id());
    app().recorder.add(formatText("QvWsCopy(%d)", document.number()));
}

void createFromClipboard()
{
    const Picture picture = clipboardPicture();
    const bool gray = !picture.colour && picture.palette == kGrayPalette;
    const PixelType type = picture.colour ? IMT_RGB : gray ? IMT_GRAY : IMT_PALETTE;
    OwnedImage image = createImage(picture.width, picture.height, type);
    if (!image)
        check(IMGERR_NOMEMORY);
    const Image made(image.get());
    if (type == IMT_PALETTE)
        made.setPalette(picture.palette);
    const OpenInstance target(image.get(), IMA_READWRITE);
    std::vector<uint8_t> line;
    for (int y = 0; y < picture.height; ++y) {
        lineIn(type, picture.palette,
               {&picture.pixels[static_cast<size_t>(y) * picture.width], size_t(picture.width)}, line);
        IMPUTLINE(target.id(), clampToShort(y), line.data(), IML_BYTES);
    }
    app().workspace.open(std::move(image), "");
    app().recorder.add("QvWsCreateFromClipboard()");
}

void pasteFromClipboard(Document& document, POINT corner)
{
    const Picture picture = clipboardPicture();
    const Image image = document.image();
    const RECT placed{corner.x, corner.y, clampToShort(corner.x + picture.width - 1),
                      clampToShort(corner.y + picture.height - 1)};
    const std::optional<RECT> inside = inclusiveOverlap(placed, image.rect());
    if (!inside)
        throw UserError("The picture would lie outside the image.");

    document.undo.remember(image, *inside, "Paste");
    const OpenInstance target(image.id(), IMA_READWRITE, *inside);
    if (!target)
        check(IMGERR_NOMEMORY);
    const Palette768 palette = image.palette();
    std::vector<uint8_t> line;
    for (int y = 0; y < target.height(); ++y) {
        const size_t first =
            static_cast<size_t>(inside->top - corner.y + y) * picture.width + inside->left - corner.x;
        lineIn(target.type(), palette, {&picture.pixels[first], size_t(target.width())}, line);
        IMPUTLINE(target.id(), clampToShort(y), line.data(), IML_BYTES);
    }
    document.changed();
    app().recorder.add(formatText("QvWsPaste(%d, %d)", corner.x, corner.y));
}

} // namespace qv::host
