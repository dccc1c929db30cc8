/*
 * Scales images down or up to thumbnail lines and moves those lines between images, gallery pages
 * and RGB pixels. `forEachThumbnailLine` chooses the source lines for the height, `ThumbnailLines`
 * fits each to the width, and a sink either writes it to a page or turns it into RGB. Every page
 * is written in one order: `startPage`, `setItems`, then the lines from the top. A rewrite reads
 * from one `ImageFile` and writes to another, and the draft replaces the gallery only after all
 * pages are written and the output is closed.
 */
#include "extensions/gallery/file/gallery_file.h"

#include "common/tovxform.h"
#include "extensions/kit/image_file.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"

#include <cstring>

namespace qv::gallery {
namespace {

using kit::ImageFile;

// The resolution item of a page holds the width and height of the source image in pixels, not a
// density: a 3000 x 2000 image stores {3000, 2000}. `setItems` and `itemsOf` must use the same
// axes.
constexpr int32_t kSourceSizeAxes = IFFAXIS_X | IFFAXIS_Y;

// Must agree with `ThumbnailLines::line`, which delivers 8-bit gray for each type that falls to
// the default here, Gray 12 and float included.
ColorClass pageClassOf(PixelType type)
{
    switch (type) {
    case IMT_BILEVEL:
        return IFFCL_BILEVEL;
    case IMT_PALETTE:
        return IFFCL_PALETTE;
    case IMT_RGB:
        return IFFCL_RGB;
    default:
        return IFFCL_GRAY;
    }
}

ImageFileDesc pageDesc(int width, int height, ColorClass colorClass, Compression compression)
{
    // The plug-in and slot stay zero here; `startPage` puts them back from the file's own
    // description.
    ImageFileDesc desc{};
    desc.width = clampToShort(width);
    desc.height = clampToShort(height);
    desc.colorClass = colorClass;
    desc.bits = colorClass == IFFCL_BILEVEL ? 1 : 8;
    desc.compression = compression;
    return desc;
}

// Writer and reader both ask for this layout, so the line bytes have the form that `toRgb`
// expects: eight pixels to a byte for bilevel, whole bytes otherwise.
SampleLayout layoutOf(ColorClass colorClass)
{
    return colorClass == IFFCL_BILEVEL ? IFFLAYOUT_PACKED : IFFLAYOUT_SCALED;
}

/// Sets what a page says of its image; the page must be started already.
bool setItems(ImageFile& file, const PageItems& items, const Palette768* palette)
{
    int32_t size[] = {items.sourceWidth, items.sourceHeight};
    // A page without a palette passes null, which counts as success.
    const bool paletteSet =
        !palette || file.control(IFFC_PALETTE, 0, const_cast<Palette768*>(palette)) == IFF_OK;
    return paletteSet && file.control(IFFC_SAMPLELAYOUT, layoutOf(items.colorClass), nullptr) == IFF_OK &&
           file.control(IFFC_RESOLUTION, kSourceSizeAxes, size) == IFF_OK &&
           file.setText(IFFC_TIFFTEXT, items.path) && file.setText(IFFC_TITLE, items.stamp);
}

/// Nothing when the page has no such item or it cannot be read.
std::optional<std::string> textItem(ImageFile& file, uint16_t code)
{
    uint16_t size = 0;
    if (file.control(code | IFFC_SIZEQUERY, 0, &size) != IFF_OK)
        return std::nullopt;
    std::string text(size, '\0');
    if (size > 0 && file.control(code, 0, text.data()) != IFF_OK)
        return std::nullopt;
    // Cuts the text at its first NUL: an item of 6 bytes holding "a.tif" and a terminator becomes
    // 5 characters. `c_str()` ends the buffer with a NUL of its own, so an item stored without one
    // is measured correctly too.
    text.resize(std::strlen(text.c_str()));
    return text;
}

/// Nothing for a page that does not say which file it shows.
std::optional<PageItems> itemsOf(ImageFile& file)
{
    PageItems items;
    int32_t size[] = {0, 0};
    std::optional<std::string> path = textItem(file, IFFC_TIFFTEXT);
    if (!path || path->empty() || file.control(IFFC_RESOLUTION, kSourceSizeAxes, size) != IFF_OK)
        return std::nullopt;
    items.sourceWidth = size[0];
    items.sourceHeight = size[1];
    items.path = std::move(*path);
    // A missing stamp is tolerated and becomes empty, while a missing path or source size rejects
    // the page.
    items.stamp = textItem(file, IFFC_TITLE).value_or("");
    items.colorClass = file.desc().colorClass;
    return items;
}

/// Starts the next page of a file being written: the first opens the file.
bool startPage(ImageFile& file, const std::string& path, const ImageFileDesc& page, int number, uint16_t mode)
{
    // Assigning the page's description overwrites the whole of the file's, so the plug-in and the
    // slot are saved first. The plug-in is needed to open the file; the slot belongs to a file
    // that is already open, so it is restored only for later pages.
    ImageFileDesc& desc = file.desc();
    const char* plugIn = desc.plugIn;
    const int16_t slot = desc.slot;
    desc = page;
    desc.plugIn = plugIn;
    if (number == 0)
        return file.open(path, mode);
    desc.slot = slot;
    return file.control(IFFC_SELECTPAGE, 0, nullptr, number) == IFF_OK;
}

/// One line of the image in a page's layout: bytes for gray and palette, `Rgb` for colour, packed bits
/// for bilevel. Gray 12 and float lines are brought to gray.
class ThumbnailLines {
public:
    // Keeps a reference to the instance, which must outlive this object. The output buffer has
    // room for three bytes a pixel, the widest layout; the gray buffer holds a line at source
    // width, before scaling.
    ThumbnailLines(const Instance& instance, SIZE size)
        : instance_(instance),
          size_(size),
          out_(size_t(size.width) * 3 + 8),
          gray_(size_t(instance.width()) + 8)
    {
    }

    // The span points into a buffer that the next call overwrites, so a line must be used before
    // another is asked for.
    std::span<const uint8_t> line(int y)
    {
        const uint16_t from = uint16_t(instance_.width());
        const uint16_t to = uint16_t(size_.width);
        switch (instance_.type()) {
        case IMT_BILEVEL:
            XFRESAMPLE1(out_.data(), instance_.line<uint8_t>(y).data(), to, from);
            // Packed bits are rounded up to whole bytes: 100 pixels take 13.
            return std::span(out_).first((size_t(to) + 7) / 8);
        case IMT_RGB:
            XFRESAMPLERGB(reinterpret_cast<Rgb*>(out_.data()), instance_.line<Rgb>(y).data(), to, from);
            return std::span(out_).first(size_t(to) * 3);
        case IMT_GRAY12:
            TOVGRAY12TOGRAY(gray_.data(), instance_.line<uint16_t>(y).data(), from);
            break;
        case IMT_FLOAT: {
            const FloatRange range = instance_.image().range();
            TOVFLOATTOGRAY(gray_.data(), instance_.line<float>(y).data(), from, &range);
            break;
        }
        default:
            // Palette indexes take this path as well as 8-bit gray, so the result is still indexes
            // and needs the image's palette to be shown.
            std::memcpy(gray_.data(), instance_.line<uint8_t>(y).data(), from);
        }
        XFRESAMPLE8(out_.data(), gray_.data(), to, from);
        return std::span(out_).first(to);
    }

private:
    const Instance& instance_;
    SIZE size_;
    std::vector<uint8_t> out_;
    std::vector<uint8_t> gray_;
};

/// Hands each thumbnail line of the image to `sink`, taking source lines at the thumbnail's scale;
/// stops when the sink answers false.
template <class Sink>
bool forEachThumbnailLine(const Instance& instance, SIZE size, Sink sink)
{
    ThumbnailLines lines(instance, size);
    const int sourceHeight = instance.height();
    int64_t sum = 0;
    int written = 0;
    for (int y = 0; y < sourceHeight && written < size.height;) {
        while (sum < size.height && written < size.height) {
            sum += sourceHeight;
            if (!sink(lines.line(y)))
                return false;
            ++written;
        }
        while (sum >= size.height) {
            sum -= size.height;
            ++y;
        }
    }
    return true;
}

/// Writes the image's lines into the started page.
bool writeThumbnail(ImageFile& file, const Instance& instance, SIZE size)
{
    return forEachThumbnailLine(instance, size,
                                [&](std::span<const uint8_t> line) { return file.write(line.data()); });
}

/// Writes an image's thumbnail as the page `number` of a file being written.
AppendResult writeImagePage(ImageFile& file, const std::string& path, int number, uint16_t mode,
                            ImageId image, PageItems items, Compression compression, int side)
{
    // Both checks for the image come before `startPage`, so a missing image neither opens the file
    // nor begins a page. The caller supplies the path and stamp; the source size and colour class
    // are filled in here.
    const Image source(image);
    if (!source.exists())
        return AppendResult::NoImage;
    const OpenInstance instance(image, IMA_READ);
    if (!instance)
        return AppendResult::NoImage;
    const SIZE size = thumbnailSize(instance.width(), instance.height(), side);
    items.sourceWidth = instance.width();
    items.sourceHeight = instance.height();
    items.colorClass = pageClassOf(instance.type());
    if (!startPage(file, path, pageDesc(size.width, size.height, items.colorClass, compression), number,
                   mode))
        return AppendResult::WriteFailed;
    const Palette768 palette = items.colorClass == IFFCL_PALETTE ? source.palette() : Palette768{};
    if (!setItems(file, items, items.colorClass == IFFCL_PALETTE ? &palette : nullptr) ||
        !writeThumbnail(file, instance, size))
        return AppendResult::WriteFailed;
    return AppendResult::Done;
}

// The length of `out` decides how many pixels are converted, so `line` may be longer. Bilevel
// pixels run from the high bit: pixel 10 is in byte 1 under the mask 0x20, and a set bit is white.
void toRgb(std::span<Rgb> out, std::span<const uint8_t> line, ColorClass colorClass,
           const Palette768& palette)
{
    for (size_t x = 0; x < out.size(); ++x) {
        switch (colorClass) {
        case IFFCL_BILEVEL:
            out[x] = line[x / 8] & (0x80 >> (x % 8)) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
            break;
        case IFFCL_PALETTE:
            out[x] = palette[line[x]];
            break;
        case IFFCL_RGB:
            out[x] = Rgb{line[3 * x], line[3 * x + 1], line[3 * x + 2]};
            break;
        default:
            out[x] = Rgb{line[x], line[x], line[x]};
        }
    }
}

/// The current page of a file being read, with its pixels.
std::optional<Page> readPage(ImageFile& file, int number)
{
    std::optional<PageItems> items = itemsOf(file);
    if (!items)
        return std::nullopt;
    ImageFileDesc& desc = file.desc();
    Page page{number, std::move(*items), desc.width, desc.height, {}};
    const Palette768 palette = desc.colorClass == IFFCL_PALETTE ? file.palette() : Palette768{};
    file.control(IFFC_SAMPLELAYOUT, layoutOf(desc.colorClass), nullptr);
    // Takes the larger of the file's own line size and three bytes a pixel, so that `toRgb` stays
    // within the buffer for every class. The line size is asked for after the layout has been set.
    std::vector<uint8_t> line(std::max<size_t>(file.lineBytes(), size_t(desc.width) * 3) + 8);
    page.pixels.resize(size_t(desc.width) * size_t(desc.height));
    for (int y = 0; y < desc.height; ++y) {
        // One unreadable line drops the whole page, so a page that is returned has all its pixels.
        if (!file.read(line.data()))
            return std::nullopt;
        toRgb(std::span(page.pixels).subspan(size_t(y) * size_t(desc.width), size_t(desc.width)), line,
              desc.colorClass, palette);
    }
    return page;
}

/// Copies the old file's page `from` as the page `number` of the new file, with the path given.
RewriteResult copyPage(ImageFile& in, int from, ImageFile& out, const std::string& outPath, int number,
                       const std::string& path, Compression compression)
{
    if (in.control(IFFC_SELECTPAGE, 0, nullptr, from) != IFF_OK)
        return RewriteResult::ReadError;
    std::optional<PageItems> items = itemsOf(in);
    if (!items)
        return RewriteResult::ReadError;
    // Only the path is replaced; the stamp and the source size go over from the old page.
    items->path = path;
    const ImageFileDesc& desc = in.desc();
    const Palette768 palette = desc.colorClass == IFFCL_PALETTE ? in.palette() : Palette768{};
    in.control(IFFC_SAMPLELAYOUT, layoutOf(desc.colorClass), nullptr);
    if (!startPage(out, outPath, pageDesc(desc.width, desc.height, desc.colorClass, compression), number,
                   IFFMODE_WRITE))
        return number == 0 ? RewriteResult::CannotOpenScratch : RewriteResult::WriteError;
    if (!setItems(out, *items, desc.colorClass == IFFCL_PALETTE ? &palette : nullptr))
        return RewriteResult::WriteError;
    // The lines go over unscaled and unconverted, which works because both files are set to the
    // same layout for the same class.
    std::vector<uint8_t> line(std::max<size_t>(in.lineBytes(), size_t(desc.width) * 3) + 8);
    for (int y = 0; y < desc.height; ++y) {
        if (!in.read(line.data()))
            return RewriteResult::ReadError;
        if (!out.write(line.data()))
            return RewriteResult::WriteError;
    }
    return RewriteResult::Done;
}

} // namespace

// Works back from a page to its square, since the longer side of a thumbnail equals the square's
// side: 96 x 64 gives 96. Sizes between the steps go up to the next, so 100 x 70 gives 128, and
// anything above 128 gives 192.
int thumbnailSideFor(int pageWidth, int pageHeight)
{
    if (pageWidth <= 64 && pageHeight <= 64)
        return 64;
    if (pageWidth > 128 || pageHeight > 128)
        return 192;
    if (pageWidth > 96 || pageHeight > 96)
        return 128;
    return 96;
}

// The longer side takes the square's full side, so small images are enlarged. At side 96, 3000 x
// 2000 becomes 96 x 64. At side 64, 5000 x 10 would get a height of 0, which is raised to 1. Sizes
// below 1 count as 1, which also prevents a division by zero.
SIZE thumbnailSize(int width, int height, int side)
{
    const int64_t w = std::max(width, 1);
    const int64_t h = std::max(height, 1);
    if (h < w)
        return {clampToShort(side), clampToShort(std::max<int64_t>(h * side / w, 1))};
    return {clampToShort(std::max<int64_t>(w * side / h, 1)), clampToShort(side)};
}

std::string stampOf(const std::string& path)
{
    const File file(openFile(path, FileMode::Read));
    if (!file)
        return {};
    const std::optional<DosDateTime> written = fileDateTime(file.get());
    if (!written)
        return {};
    // A time of 21440 and a date of 10785 give "2144010785".
    return formatText("%u%u", unsigned(written->time), unsigned(written->date));
}

AppendResult appendPage(const std::string& galleryPath, bool create, ImageId image,
                        const std::string& imagePath, int side)
{
    ImageFile file(kGalleryPlugIn);
    PageItems items{.path = imagePath, .stamp = stampOf(imagePath)};
    // The page number is 0 even when appending, because that is what makes `startPage` open the
    // file; the mode decides whether the page starts the file or joins it.
    const AppendResult result = writeImagePage(file, galleryPath, 0, create ? IFFMODE_WRITE : IFFMODE_APPEND,
                                               image, std::move(items), IFFCOMP_DEFAULT, side);
    // `close` stands first in the condition so that it runs whatever the result. Its failure turns
    // Done into WriteFailed but does not hide an earlier result.
    if (!file.close() && result == AppendResult::Done)
        return AppendResult::WriteFailed;
    return result;
}

std::optional<std::vector<Page>> readPages(const std::string& galleryPath, const PageStep& step)
{
    ImageFile file(kGalleryPlugIn);
    if (!file.open(galleryPath, IFFMODE_READ))
        return std::nullopt;
    int16_t count = 0;
    file.control(IFFC_PAGECOUNT, 0, &count);
    std::vector<Page> pages;
    for (int number = 0; number < count; ++number) {
        if (step && !step(number, count))
            return std::nullopt;
        // A page that cannot be selected or read is skipped, so positions in the result can differ
        // from page numbers: if page 1 of 3 fails, the result holds pages 0 and 2.
        // `PageSource::oldPage` needs the page's number, not its position.
        if (file.control(IFFC_SELECTPAGE, 0, nullptr, number) != IFF_OK)
            continue;
        if (std::optional<Page> page = readPage(file, number))
            pages.push_back(std::move(*page));
    }
    return pages;
}

RewriteResult rewrite(const std::string& galleryPath, std::span<const PageSource> pages,
                      Compression compression, int side)
{
    ImageFile in(kGalleryPlugIn);
    if (!in.open(galleryPath, IFFMODE_READ))
        return RewriteResult::CannotOpenGallery;
    FileReplacement replacement(galleryPath);
    ImageFile out(kGalleryPlugIn);
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageSource& page = pages[i];
        const int number = static_cast<int>(i);
        RewriteResult result = RewriteResult::Done;
        if (page.image) {
            const PageItems items{.path = page.path, .stamp = page.stamp};
            const AppendResult written = writeImagePage(out, replacement.path(), number, IFFMODE_WRITE,
                                                        page.image, items, compression, side);
            // `AppendResult` does not tell opening from writing, so the page number decides which
            // error is reported.
            result = written == AppendResult::Done ? RewriteResult::Done
                     : number == 0                 ? RewriteResult::CannotOpenScratch
                                                   : RewriteResult::WriteError;
        } else {
            result = copyPage(in, page.oldPage, out, replacement.path(), number, page.path, compression);
        }
        if (result != RewriteResult::Done)
            return result;
    }
    // The old gallery must be closed before it is removed or replaced, as Windows can refuse
    // either while the file is open.
    in.close();
    // With no pages the output was never opened, so there is nothing to close or commit.
    if (pages.empty())
        return removeFile(galleryPath) ? RewriteResult::Done : RewriteResult::AccessDenied;
    // Closing can still report a failed write, so it has to succeed before the draft takes the
    // gallery's place.
    if (!out.close())
        return RewriteResult::WriteError;
    return replacement.commit() ? RewriteResult::Done : RewriteResult::AccessDenied;
}

std::optional<Thumbnail> thumbnailOf(ImageId image, int side)
{
    const OpenInstance instance(image, IMA_READ);
    if (!instance)
        return std::nullopt;
    Thumbnail thumbnail;
    const SIZE size = thumbnailSize(instance.width(), instance.height(), side);
    thumbnail.width = size.width;
    thumbnail.height = size.height;
    thumbnail.pixels.resize(size_t(size.width) * size_t(size.height));
    const ColorClass colorClass = pageClassOf(instance.type());
    const Palette768 palette = colorClass == IFFCL_PALETTE ? instance.image().palette() : Palette768{};
    // Counts the lines as they arrive. `forEachThumbnailLine` delivers no more than `size.height`
    // of them, so each falls on its own row of the pixels.
    size_t y = 0;
    forEachThumbnailLine(instance, size, [&](std::span<const uint8_t> line) {
        toRgb(std::span(thumbnail.pixels).subspan(y++ * size_t(size.width), size_t(size.width)), line,
              colorClass, palette);
        return true;
    });
    return thumbnail;
}

bool copyIntoDraft(const std::string& from, const FileReplacement& draft)
{
    const File source(openFile(from, FileMode::Read));
    if (!source)
        return false;
    File target(openFile(draft.path(), FileMode::Create));
    if (!target)
        return false;
    std::vector<char> block(4096);
    for (;;) {
        const size_t read = readFile(source.get(), block.data(), block.size());
        if (read == 0)
            break;
        // A short write, as on a full disk, ends the copy as a failure.
        if (writeFile(target.get(), block.data(), read) != read)
            return false;
    }
    // A read that failed looks like the end: the copy must be as long as the source.
    const int64_t copied = seekFile(target.get(), 0, SeekOrigin::Current);
    // For a source of 10000 bytes the blocks are 4096, 4096 and 1808; if the third read fails,
    // 8192 is compared with 10000 and the copy is refused.
    if (copied != seekFile(source.get(), 0, SeekOrigin::End))
        return false;
    // The copy keeps the time of the source's last change.
    const std::optional<DosDateTime> written = fileDateTime(source.get());
    // Set after the last write, which would otherwise change the time again. A source whose time
    // cannot be read is still copied.
    if (written && !setFileDateTime(target.get(), *written))
        return false;
    // `take` gives up the handle so that it is not closed a second time, and the result of the
    // close becomes the answer.
    return closeFile(target.take());
}

bool copyWholeFile(const std::string& from, const std::string& to)
{
    FileReplacement replacement(to);
    // `commit` is reached only after a complete copy.
    return copyIntoDraft(from, replacement) && replacement.commit();
}

} // namespace qv::gallery
