/*
 * Turns the pages of a gallery file into entries that the window can draw. While readPages works
 * through the file it reports to a step function, which shows the progress and stops the reading
 * when the user cancels. The pages then become entries one after another, each with a bitmap made
 * for the gallery window.
 */
#include "extensions/gallery/gallery/reading.h"

#include "common/progress.h"
#include "extensions/gallery/file/gallery_file.h"
#include "extensions/gallery/gallery/messages.h"
#include "extensions/gallery/gallery/thumbnail_bitmap.h"
#include "extensions/gallery/gallery/window.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <memory>

namespace qv::gallery {
namespace {

PixelType typeOfClass(ColorClass colorClass)
{
    switch (colorClass) {
    case IFFCL_BILEVEL:
        return IMT_BILEVEL;
    case IFFCL_PALETTE:
        return IMT_PALETTE;
    case IFFCL_RGB:
        return IMT_RGB;
    default:
        return IMT_GRAY;
    }
}

std::optional<Entry> entryOfPage(const Page& page)
{
    Entry entry{.path = page.items.path,
                .bitmap = thumbnailBitmap(galleryWindow(), page.width, page.height, page.pixels),
                .width = clampToShort(page.items.sourceWidth),
                .height = clampToShort(page.items.sourceHeight),
                .type = typeOfClass(page.items.colorClass),
                .page = page.number};
    // Without a bitmap there is no entry, and the caller skips the page. The others keep their own
    // numbers: if page 1 of 3 is lost, the two entries left still name pages 0 and 2.
    return entry.bitmap ? std::optional(std::move(entry)) : std::nullopt;
}

} // namespace

std::optional<Gallery> readGallery(const std::string& path)
{
    const std::string name(fileNameOf(path));
    const std::string title = formatText("Loading: %s", name.c_str());
    const ProgressBlock block = kit::progressTitled(title.c_str());
    std::unique_ptr<Progress> progress;
    int pageCount = 0;
    bool cancelled = false;
    const auto step = [&](int page, int count) {
        // The page count is known only at the first step, so the progress display cannot be made
        // earlier.
        if (!progress) {
            showStatus(title);
            progress = std::make_unique<Progress>(&block, count);
            pageCount = count;
        }
        cancelled = progress->cancelledAt(page);
        return !cancelled;
    };
    const std::optional<std::vector<Page>> pages = readPages(path, step);
    progress.reset();
    if (!pages) {
        // A cancelled reading also ends without pages, and the flag keeps it from being told as a
        // failure.
        if (!cancelled)
            tell("Unable to read gallery file.");
        return std::nullopt;
    }
    Gallery gallery{.path = path};
    gallery.pages = pageCount;
    if (!pages->empty())
        gallery.side = thumbnailSideFor(pages->front().width, pages->front().height);
    for (const Page& page : *pages) {
        showStatus(formatText("Extracting(%d of %d): %s", page.number + 1, pageCount,
                              std::string(fileNameOf(page.items.path)).c_str()));
        if (std::optional<Entry> entry = entryOfPage(page))
            gallery.entries.push_back(std::move(*entry));
    }
    return gallery;
}

} // namespace qv::gallery
