// The commands that write the gallery file anew: Update, Remove, Sort and Move. Each writes the new file
// beside the old one and changes the entries, and any other file, only once it has replaced the old one,
// so a failure leaves the gallery, in memory and on disk, as it was.
#include "extensions/gallery/file/gallery_file.h"
#include "extensions/gallery/gallery/commands.h"
#include "extensions/gallery/gallery/dialogs.h"
#include "extensions/gallery/gallery/messages.h"
#include "extensions/gallery/gallery/settings.h"
#include "extensions/gallery/gallery/window.h"
#include "extensions/kit/wait_cursor.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <algorithm>
#include <memory>

namespace qv::gallery {
namespace {

/// The page of an entry, copied as it stands.
PageSource copied(const Entry& entry, const std::string& path)
{
    // Names the old page by its number, so no image has to be loaded. The path is given apart from
    // the entry because a move writes another one to the page.
    return {.oldPage = entry.page, .path = path};
}

/// Tells what went wrong; true when the new file is in place.
bool replaced(RewriteResult result, bool quietWithoutFiles = false)
{
    // The quiet flag silences only the two failures to open a file. Errors in reading, writing or
    // access are told in either case.
    switch (result) {
    case RewriteResult::Done:
        return true;
    case RewriteResult::CannotOpenGallery:
        if (!quietWithoutFiles)
            tell("Cannot open gallery file.");
        return false;
    case RewriteResult::CannotOpenScratch:
        if (!quietWithoutFiles)
            tell("Cannot open scratch file.");
        return false;
    case RewriteResult::ReadError:
        tell("Error reading from gallery.");
        return false;
    case RewriteResult::WriteError:
        tell("Insufficient disk space.");
        return false;
    case RewriteResult::AccessDenied:
        tell("Access denied.");
        return false;
    }
    return false;
}

/// The entries kept, in order, numbered as the pages of the new file.
void keep(Gallery& gallery, std::vector<Entry> entries)
{
    gallery.entries = std::move(entries);
    // Pages are written in the order of the sources, so entry i now stands on page i: entries from
    // pages 0, 2 and 5 become 0, 1 and 2. With the old numbers the next rewrite would copy the
    // wrong pages.
    for (size_t i = 0; i < gallery.entries.size(); ++i)
        gallery.entries[i].page = int(i);
    gallery.pages = int(gallery.entries.size());
}

/// The gallery is gone with its last entry.
void keepOrClose(Gallery& gallery, std::vector<Entry> entries)
{
    // Closing may destroy the gallery behind the reference, so neither this method nor its callers
    // use it afterwards.
    if (entries.empty()) {
        closeGallery(false);
        return;
    }
    keep(gallery, std::move(entries));
    refreshGrid();
}

std::string stampOfPage(const std::vector<Page>& pages, int number)
{
    // Searches by number and not by position, since a list without one of the pages would shift
    // those behind it. A page that is not found gives an empty stamp, which differs from any stamp
    // with text and so counts as a change.
    const auto found = std::ranges::find(pages, number, &Page::number);
    return found == pages.end() ? std::string() : found->items.stamp;
}

/// The width of an entry's image in bytes, as the sort by size compares it.
int64_t rowBytes(const Entry& entry)
{
    // For a width of 100 this gives 300 for RGB, 12 for bilevel and 100 for the rest. A bilevel
    // row of fewer than 8 pixels counts as 1 byte and not as 0.
    switch (entry.type) {
    case IMT_RGB:
        return int64_t{entry.width} * 3;
    case IMT_BILEVEL:
        return std::max(entry.width / 8, 1);
    default:
        return std::max<int>(entry.width, 1);
    }
}

bool less(const Entry& a, const Entry& b, SortKey key)
{
    // The product needs 64 bits: an RGB image of 32767 by 32767 comes to about 3.2 billion bytes,
    // more than a signed 32-bit number holds.
    if (key == SortKey::Size)
        return rowBytes(a) * a.height < rowBytes(b) * b.height;
    // A path that ends in a separator sorts by all of it.
    const auto nameOf = [](const std::string& path) {
        const std::string_view name = fileNameOf(path);
        return name.empty() ? std::string_view(path) : name;
    };
    return lessIgnoringCase(nameOf(a.path), nameOf(b.path));
}

/// Inserts each entry after the first: ascending, before the first one that is not smaller; descending,
/// after every one that is not smaller.
std::vector<size_t> sortedOrder(const std::vector<Entry>& entries, SortChoice choice)
{
    // Holds indices, so the entries stay untouched should the rewrite fail. Sizes 5, 3, 5 give 1,
    // 2, 0 ascending and 0, 2, 1 descending: equal entries change places when ascending and keep
    // their order when descending.
    std::vector<size_t> order;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto place = std::ranges::find_if(order, [&](size_t j) {
            return choice.order == SortOrder::Ascending ? !less(entries[j], entries[i], choice.key)
                                                        : less(entries[j], entries[i], choice.key);
        });
        order.insert(place, i);
    }
    return order;
}

// The decision about one entry. Two flags are needed because an entry can leave the gallery while
// its file stays on disk; the defaults keep both, which is what untagged entries get.
struct Removal {
    bool dropped = false;
    bool deleted = false;
};

/// What happens to a tagged entry; none when the user cancels it.
Removal removalOf(const Entry& entry, bool fromDisk)
{
    if (!fromDisk || playing())
        return {true, fromDisk};
    const int answer = ask(formatText("Remove file '%s' from disk", entry.path.c_str()), "Gallery",
                           MB_YESNOCANCEL | MB_ICONQUESTION);
    // Yes drops the entry and deletes the file, No only drops the entry, and Cancel keeps both.
    // Cancel speaks for this entry alone, and the questions go on with the next.
    return {answer == IDYES || answer == IDNO, answer == IDYES};
}

/// A tagged file's copy into the target directory, put in place once the gallery names it.
struct MovedFile {
    // An index into the gallery's entries. It holds until the move is finished, because the
    // rewrite keeps their order.
    size_t entry;
    std::string target;
    std::unique_ptr<FileReplacement> draft;
};

std::string targetIn(const std::string& directory, const std::string& path)
{
    return joinPath(directory, fileNameOf(path));
}

} // namespace

// Works in three passes: it checks the files, then gathers the sources with new thumbnails for the
// changed ones, and after the rewrite carries the entries over. The vectors run parallel to the
// entries, so none may be added or taken out before the last pass.
void updateGallery()
{
    Gallery* gallery = shelf().active();
    if (!gallery)
        return;
    // A Photo CD has no gallery file to bring up to date, so it ends with the same message as a
    // file that cannot be read.
    const std::optional<std::vector<Page>> pages =
        gallery->isPhotoCd() ? std::nullopt : readPages(gallery->path);
    if (!pages) {
        tell("Cannot open gallery file.");
        return;
    }
    std::vector<bool> marked(gallery->entries.size());
    std::vector<bool> changed(gallery->entries.size());
    const int count = int(gallery->entries.size());
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        const Entry& entry = gallery->entries[i];
        showStatus(formatText("Checking(%d of %d): %s", int(i + 1), count, entry.path.c_str()));
        if (!pathExists(entry.path)) {
            // While a statement plays nobody is asked, and the entry of a missing file stays, its
            // page copied as it stands.
            marked[i] =
                !playing() && ask(formatText("%s not found. Remove from Gallery?", entry.path.c_str()),
                                  "Gallery", MB_YESNO | MB_ICONQUESTION) == IDYES;
        } else {
            changed[i] = stampOf(entry.path) != stampOfPage(*pages, entry.page);
        }
    }
    if (std::ranges::none_of(marked, std::identity{}) && std::ranges::none_of(changed, std::identity{})) {
        if (!playing())
            ask("All gallery images are up to date.", "Update Gallery", MB_OK | MB_ICONINFORMATION);
        recordStatement("QvGalUpdate()");
        return;
    }
    std::vector<PageSource> sources;
    // Owns the loaded images until the end of the function. The sources hold bare pointers to
    // them, so they must outlive the rewrite.
    std::vector<OwnedImage> fresh(gallery->entries.size());
    std::vector<std::optional<Entry>> remade(gallery->entries.size());
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        const Entry& entry = gallery->entries[i];
        if (marked[i])
            continue;
        if (changed[i])
            fresh[i] = loadQuietly(entry.path, true).image;
        // A changed file that cannot be loaded leaves fresh[i] empty and falls back to a copy of
        // its old page. If it loads but no entry can be made of it, the update stops here, before
        // the gallery file has been touched.
        if (fresh[i] && !(remade[i] = entryOf(fresh[i].get(), entry.path, gallery->side))) {
            tell("Insufficient disk space.");
            return;
        }
        showStatus(formatText(fresh[i] ? "Updating: %s" : "Copying: %s", entry.path.c_str()));
        sources.push_back(
            fresh[i] ? PageSource{.image = fresh[i].get(), .path = entry.path, .stamp = stampOf(entry.path)}
                     : copied(entry, entry.path));
    }
    if (!replaced(rewrite(gallery->path, sources, IFFCOMP_DEFAULT, gallery->side)))
        return;
    std::vector<Entry> kept;
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        Entry& entry = gallery->entries[i];
        if (marked[i])
            continue;
        if (remade[i]) {
            // A remade entry comes from the image alone, so the tag and the selection have to be
            // taken from the old one.
            remade[i]->tagged = entry.tagged;
            remade[i]->selected = entry.selected;
            kept.push_back(std::move(*remade[i]));
        } else {
            kept.push_back(std::move(entry));
        }
    }
    keepOrClose(*gallery, std::move(kept));
    recordStatement("QvGalUpdate()");
}

void removeTagged(bool fromDisk)
{
    Gallery* gallery = shelf().active();
    if (!gallery || gallery->isPhotoCd() || !gallery->anyTagged())
        return;
    const kit::WaitCursor busy;
    // The questions are all asked before the rewrite, as the sources depend on the answers.
    std::vector<Removal> removals(gallery->entries.size());
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        if (gallery->entries[i].tagged)
            removals[i] = removalOf(gallery->entries[i], fromDisk);
    }
    std::vector<PageSource> sources;
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        if (!removals[i].dropped) {
            showStatus(formatText("Processing: %s", gallery->entries[i].path.c_str()));
            sources.push_back(copied(gallery->entries[i], gallery->entries[i].path));
        }
    }
    // Deleting an image cannot be undone, so it waits until the new gallery file is in place.
    if (!replaced(rewrite(gallery->path, sources, IFFCOMP_LZW, gallery->side)))
        return;
    std::vector<Entry> kept;
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        if (removals[i].deleted)
            removeFile(gallery->entries[i].path);
        if (!removals[i].dropped)
            kept.push_back(std::move(gallery->entries[i]));
    }
    keepOrClose(*gallery, std::move(kept));
    recordStatement(fromDisk ? "QvGalRemove(1)" : "QvGalRemove(0)");
}

void sortGallery()
{
    Gallery* gallery = shelf().active();
    if (!gallery)
        return;
    const std::vector<size_t> order = sortedOrder(gallery->entries, sortChoice());
    recordStatement(formatText("QvGalSort(%d, %d)", int(sortChoice().key), int(sortChoice().order)));
    std::vector<Entry> sorted;
    if (!gallery->isPhotoCd()) {
        const kit::WaitCursor busy;
        std::vector<PageSource> sources;
        for (size_t i = 0; i < order.size(); ++i) {
            const Entry& entry = gallery->entries[order[i]];
            showStatus(
                formatText("Sorting(%d of %d): %s", int(i + 1), int(order.size()), entry.path.c_str()));
            sources.push_back(copied(entry, entry.path));
        }
        // Failures to open the gallery or the scratch file pass without a message here; the sort
        // is then simply not done.
        if (!replaced(rewrite(gallery->path, sources, IFFCOMP_LZW, gallery->side), true))
            return;
    }
    sorted.reserve(order.size());
    // The entries are moved out only now, because until the rewrite succeeded the gallery had to
    // stay usable as it was.
    for (const size_t i : order)
        sorted.push_back(std::move(gallery->entries[i]));
    // Only the order changes for a Photo CD: keep would number its entries as pages, and they must
    // stay at -1.
    if (gallery->isPhotoCd())
        gallery->entries = std::move(sorted);
    else
        keep(*gallery, std::move(sorted));
    refreshGrid();
}

// Copies the tagged files into drafts, rewrites the gallery with the new paths, then commits the
// drafts and removes the old files. A return before the commits leaves the old files in place.
void moveTagged()
{
    Gallery* gallery = shelf().active();
    if (!gallery || !gallery->anyTagged())
        return;
    const std::optional<std::string> directory = askForDirectory(kMove);
    if (!directory)
        return;
    std::vector<MovedFile> moves;
    for (size_t i = 0; i < gallery->entries.size(); ++i) {
        const Entry& entry = gallery->entries[i];
        const std::string target = targetIn(*directory, entry.path);
        // A file that is already in the directory is passed over: its target is the file itself,
        // which would be removed at the end of the move.
        if (!entry.tagged || samePath(target, entry.path))
            continue;
        if (pathExists(target)) {
            const int answer = ask(formatText("File %s Exists! Overwrite?", target.c_str()), "Gallery",
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
            // Cancel gives up the whole move, including drafts made so far, while No leaves out
            // this one file.
            if (answer == IDCANCEL)
                return;
            if (answer != IDYES)
                continue;
        }
        auto draft = std::make_unique<FileReplacement>(target);
        if (!copyIntoDraft(entry.path, *draft)) {
            tell(pathExists(entry.path) ? "Error opening new file." : "Error opening source file.");
            return;
        }
        moves.push_back({i, target, std::move(draft)});
    }
    if (moves.empty())
        return;
    if (!gallery->isPhotoCd()) {
        // A separate list of paths, since the entries must keep the old ones until their files
        // have moved. If entry 1 of 3 moves, only paths[1] becomes its target.
        std::vector<std::string> paths;
        for (const Entry& entry : gallery->entries)
            paths.push_back(entry.path);
        for (const MovedFile& move : moves)
            paths[move.entry] = move.target;
        std::vector<PageSource> sources;
        for (size_t i = 0; i < gallery->entries.size(); ++i)
            sources.push_back(copied(gallery->entries[i], paths[i]));
        if (!replaced(rewrite(gallery->path, sources, IFFCOMP_LZW, gallery->side)))
            return;
        std::vector<Entry> entries = std::move(gallery->entries);
        keep(*gallery, std::move(entries));
    }
    for (MovedFile& move : moves) {
        Entry& entry = gallery->entries[move.entry];
        if (!move.draft->commit()) {
            tell("Error opening new file.");
            continue;
        }
        // The old file goes only once its copy stands at the target. The entry's path changes
        // after that, because it still names the file to remove.
        removeFile(entry.path);
        entry.path = move.target;
    }
    refreshGrid();
}

} // namespace qv::gallery
