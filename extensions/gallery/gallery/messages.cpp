/*
 * Carries the gallery's messages, status texts, statements and image requests to the user and the
 * host. A command usually loads a file with loadQuietly and passes the image's id to entryOf,
 * which makes the thumbnail and copies the facts an entry keeps. The image itself stays with the
 * caller.
 */
#include "extensions/gallery/gallery/messages.h"

#include "common/qvstdfil.h"
#include "extensions/gallery/file/gallery_file.h"
#include "extensions/gallery/gallery/settings.h"
#include "extensions/gallery/gallery/thumbnail_bitmap.h"
#include "extensions/gallery/gallery/window.h"
#include "extensions/kit/statements.h"
#include "platform/dialogs/message_box.h"
#include "platform/user/window.h"

namespace qv::gallery {

int ask(std::string_view text, const char* caption, uint16_t style)
{
    const HWND host = kit::mainWindow();
    EnableWindow(host, false);
    // Before the gallery window exists, the host's window owns the box.
    const int answer = MessageBox(windowExists() ? galleryWindow() : host, text, caption, style);
    EnableWindow(host, true);
    return answer;
}

void tell(std::string_view text, const char* caption)
{
    ask(text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void showStatus(const std::string& text)
{
    kit::request(SVC_SHOWSTATUS, toParam(text.c_str()));
}

void recordStatement(const std::string& statement)
{
    if (!playing())
        kit::record(statement);
}

Loaded loadQuietly(const std::string& path, bool read)
{
    STDSETLOADOPTION(STDLOAD_QUIET);
    const LRESULT answer = kit::request(read ? SVC_READIMAGE : SVC_LOADIMAGE, toParam(path.c_str()));
    // A positive answer is the image's handle. A negative one is passed on as the failure code,
    // and 0 becomes LOAD_UNREADABLE, so a failure is never reported as 0.
    if (answer <= 0)
        return {OwnedImage{}, static_cast<int16_t>(answer < 0 ? answer : LRESULT{LOAD_UNREADABLE})};
    // The result owns the image, which is released with it unless the caller takes it out.
    return {OwnedImage(handleFrom<ImageId>(answer)), 0};
}

std::optional<Entry> entryOf(ImageId image, const std::string& path, int side)
{
    const std::optional<Thumbnail> thumbnail = thumbnailOf(image, side);
    if (!thumbnail)
        return std::nullopt;
    Entry entry{.path = path,
                .bitmap =
                    thumbnailBitmap(galleryWindow(), thumbnail->width, thumbnail->height, thumbnail->pixels)};
    if (!entry.bitmap)
        return std::nullopt;
    const Image source(image);
    entry.width = clampToShort(source.width());
    entry.height = clampToShort(source.height());
    const PixelType type = source.type();
    // Pages keep 12-bit and float images as gray.
    entry.type = type == IMT_BILEVEL || type == IMT_PALETTE || type == IMT_RGB ? type : IMT_GRAY;
    return entry;
}

} // namespace qv::gallery
