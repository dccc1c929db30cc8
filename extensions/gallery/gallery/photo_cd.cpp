/*
 * Builds a gallery from a disc's overview file. readPhotoCd opens the file, sets the resolution
 * once and steps through the images. The helpers work on the image selected at that moment, so the
 * selection must come before them. The gallery's path is the disc's name behind a backslash, not
 * that of a file.
 */
#include "extensions/gallery/gallery/photo_cd.h"

#include "common/pcdlib.h"
#include "common/progress.h"
#include "extensions/gallery/gallery/messages.h"
#include "extensions/gallery/gallery/thumbnail_bitmap.h"
#include "extensions/gallery/gallery/window.h"
#include "platform/kernel/text.h"

#include <array>
#include <cstring>

namespace qv::gallery {
namespace {

using OpenOverview = Owned<HPCDOVERVIEW, PHOTOCDCLOSEOVERVIEW>;

/// The current image's thumbnail, upright.
OwnedBitmap thumbnailOf(HPCDOVERVIEW overview, bool large)
{
    int width = large ? 192 : 96;
    int height = large ? 128 : 64;
    int16_t turned = 0;
    PHOTOCDOVERVIEWGETORIENT(overview, &turned);
    // A turned image swaps its sides, so 192 x 128 becomes 128 x 192; the stride and the pixel
    // count below depend on this.
    if (turned != 0)
        std::swap(width, height);
    PHOTOCDOVERVIEWSETORIENT(overview, turned != 0 ? PCDTURN_UPRIGHT : PCDTURN_ASSCANNED);
    const size_t stride = size_t(width) * 3;
    std::vector<uint8_t> rows(stride * size_t(height + 2));
    if (PHOTOCDOVERVIEWREAD(overview, rows.data(), int32_t(stride)) != PCD_OK)
        return {};
    std::vector<Rgb> pixels(size_t(width) * size_t(height));
    // The bytes of a pixel are taken in reverse order. Rows follow each other without padding
    // because the stride is exactly three bytes a pixel, so one running index covers the picture.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Rgb{rows[3 * i + 2], rows[3 * i + 1], rows[3 * i]};
    return thumbnailBitmap(galleryWindow(), width, height, pixels);
}

std::string currentName(HPCDOVERVIEW overview)
{
    std::array<char, 128> name{};
    PHOTOCDOVERVIEWNAME(overview, name.data(), int16_t(name.size()));
    // The length is bounded, so a name that fills the array without a final zero is still read
    // correctly.
    return std::string(name.data(), strnlen(name.data(), name.size()));
}

std::string discName(char drive)
{
    // Twelve characters and the final zero; the format below pads a shorter id to twelve.
    std::array<char, 13> id{};
    PHOTOCDGETDISCID(formatText("%c:", drive).c_str(), id.data(), int16_t(id.size()));
    return formatText("\\Photo CD #%12.12s", id.data());
}

} // namespace

std::optional<Gallery> readPhotoCd(char drive, int resolution)
{
    HPCDOVERVIEW handle{};
    if (PHOTOCDOPENOVERVIEW(formatText("%c:\\photo_cd\\overview.pcd", drive).c_str(), &handle) != PCD_OK) {
        tell("Unable to read gallery file.");
        return std::nullopt;
    }
    // Takes over the handle only after a successful opening and closes it on every later return,
    // cancelling included.
    const OpenOverview overview(handle);
    const bool large = resolution != 0;
    Gallery gallery{.path = discName(drive), .side = large ? 192 : 96, .drive = drive};
    int16_t count = 0;
    PHOTOCDOVERVIEWCOUNT(handle, &count);
    PHOTOCDOVERVIEWSETRES(handle, large ? PCDOVERVIEW_LARGE : PCDOVERVIEW_SMALL);
    // The + 1 skips the backslash that discName puts first.
    const std::string title = formatText("Loading: %s", gallery.path.c_str() + 1);
    showStatus(title);
    const ProgressBlock block = kit::progressTitled(title.c_str());
    Progress progress(&block, count);
    for (int16_t number = 1; number <= count; ++number) {
        // Cancelling discards the entries read so far.
        if (progress.cancelledAt(number))
            return std::nullopt;
        // Images count from 1, and the first is taken as already selected after opening.
        if (number > 1)
            PHOTOCDOVERVIEWSELECT(handle, number);
        const std::string name = currentName(handle);
        Entry entry{.path = formatText("%c:\\photo_cd\\images\\%s", drive, name.c_str()),
                    .bitmap = thumbnailOf(handle, large),
                    .width = 512,
                    .height = 768,
                    .type = IMT_RGB};
        showStatus(formatText("Extracting(%d of %d): %s", number, count, name.c_str()));
        // An image without a thumbnail is left out, so the gallery may hold fewer entries than
        // `count`.
        if (entry.bitmap)
            gallery.entries.push_back(std::move(entry));
    }
    return gallery;
}

} // namespace qv::gallery
