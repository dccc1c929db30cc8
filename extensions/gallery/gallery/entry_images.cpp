// What the gallery does with the image files behind its entries: opens them in the host, copies one to
// the clipboard, and shows or changes what they say of themselves.
#include "common/qvstdfil.h"
#include "extensions/gallery/gallery/commands.h"
#include "extensions/gallery/gallery/messages.h"
#include "extensions/gallery/gallery/window.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <array>

namespace qv::gallery {
namespace {

/// The file of an entry, or where it would be beside the gallery file when it has gone.
std::string fileOf(const Gallery& gallery, const Entry& entry)
{
    if (pathExists(entry.path) || gallery.isPhotoCd())
        return entry.path;
    return joinPath(directoryOf(gallery.path), fileNameOf(entry.path));
}

void openEntry(const Gallery& gallery, const Entry& entry)
{
    Loaded loaded = loadQuietly(fileOf(gallery, entry));
    if (!loaded.image)
        return;
    NewWindowBlock block{loaded.image.take(), nullptr, 1};
    kit::request(SVC_NEWIMAGEWINDOW, toParam(&block));
}

/// Writes a changed image back to its file, which keeps the time of its last change.
void saveKeepingDate(ImageId image, const std::string& path)
{
    if (!Image(image).modified())
        return;
    std::optional<DosDateTime> written;
    if (const File file(openFile(path, FileMode::Read)); file)
        written = fileDateTime(file.get());
    kit::request(SVC_SAVEIMAGE, image.value);
    if (const File file(openFile(path, FileMode::Update)); file && written)
        setFileDateTime(file.get(), *written);
}

/// The selected entry's image, loaded; none without one.
Loaded selectedImage(std::string& path)
{
    Gallery* gallery = shelf().active();
    const std::optional<size_t> selected = gallery ? gallery->selected() : std::nullopt;
    if (!selected)
        return {};
    path = gallery->entries[*selected].path;
    return loadQuietly(path);
}

} // namespace

void openEntries(int entry)
{
    const Gallery* gallery = shelf().active();
    if (!gallery || gallery->entries.empty())
        return;
    const int last = int(gallery->entries.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const bool chosen = entry == -1 || (entry == -3 && gallery->entries[size_t(i)].tagged) ||
                            (entry == -2 && i == last) || (entry >= 0 && i == std::min(entry, last));
        if (chosen)
            openEntry(*gallery, gallery->entries[size_t(i)]);
    }
}

void copySelected()
{
    std::string path;
    const Loaded loaded = selectedImage(path);
    if (loaded.image)
        kit::request(SVC_COPYIMAGE, loaded.image.get().value);
}

void showSelectedInfo()
{
    std::string path;
    const Loaded loaded = selectedImage(path);
    if (!loaded.image)
        return;
    STDIMAGEINFO(galleryWindow(), loaded.image.get(), 1);
    saveKeepingDate(loaded.image.get(), path);
}

void changeDescription(int field, const std::string& text)
{
    std::string path;
    const Loaded loaded = selectedImage(path);
    if (!loaded.image)
        return;
    if (field >= 0 && field < kDescriptionCount) {
        Image(loaded.image.get()).setDescription(field, text);
        Image(loaded.image.get()).setModified(true);
    }
    saveKeepingDate(loaded.image.get(), path);
}

} // namespace qv::gallery
