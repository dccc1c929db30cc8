/*
 * Turns a text of a directory and file names into pages and entries of a gallery, and the same
 * text into QvGalAdd statements. Each file is loaded, made into an entry, written as a page and
 * only then counted, so the entries in memory keep step with the pages on disk. A failure ends the
 * run while the files added before it stay; a path that is too long is merely skipped.
 */
#include "extensions/gallery/gallery/adding.h"

#include "extensions/gallery/file/gallery_file.h"
#include "extensions/gallery/gallery/commands.h"
#include "extensions/gallery/gallery/messages.h"
#include "extensions/gallery/gallery/settings.h"
#include "extensions/gallery/gallery/window.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/text.h"

namespace qv::gallery {
namespace {

/// The longest directory and name that a gallery takes, as the file's path item holds them.
constexpr size_t kLongestPath = 256;
constexpr size_t kLongestStatement = 256;

std::string quotedIfNeeded(const std::string& name)
{
    return name.find(' ') == std::string::npos ? name : '"' + name + '"';
}

// Keeps to the directory's own separator: img/in gives img/in/a.tif, while C:\pics gives
// C:\pics\a.tif.
std::string pathIn(const std::string& directory, const std::string& name)
{
    if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
        return directory + name;
    return directory + (directory.find('/') != std::string::npos ? "/" : "\\") + name;
}

/// A gray image of the thumbnail's size, white, in place of a file that cannot be read.
OwnedImage placeholder(const std::string& path, int side)
{
    OwnedImage image = createImage(side, side, IMT_GRAY);
    if (!image)
        return image;
    {
        // The inner block ends this instance before the image is used further. If it cannot be
        // opened, the loop does not run.
        const OpenInstance target(image.get(), IMA_READWRITE);
        for (int y = 0; target && y < side; ++y)
            std::ranges::fill(target.line<uint8_t>(y), uint8_t{255});
    }
    Image(image.get()).setPath(path);
    return image;
}

/// 1 added, 0 the adding ends, or a failure of `addToGallery`.
int addOne(Gallery& gallery, const std::string& path)
{
    Loaded loaded = loadQuietly(path);
    // These three end the adding without an error; after other failures a white placeholder stands
    // in for the image.
    if (loaded.failure == LOAD_NOFILE || loaded.failure == LOAD_NOMEMORY || loaded.failure == LOAD_CANCELLED)
        return 0;
    if (!loaded.image)
        loaded.image = placeholder(path, gallery.side);
    if (!loaded.image)
        return -1;
    // Built before the page is written, so that a failure here leaves no page behind in the file.
    std::optional<Entry> entry = entryOf(loaded.image.get(), path, gallery.side);
    if (!entry)
        return -1;
    const AppendResult written =
        appendPage(gallery.path, gallery.pages == 0, loaded.image.get(), path, gallery.side);
    if (written != AppendResult::Done)
        return written == AppendResult::WriteFailed ? -2 : -1;
    // Pages count from 0: the first file gets page 0, and pages becomes 1.
    entry->page = gallery.pages++;
    gallery.entries.push_back(std::move(*entry));
    return 1;
}

} // namespace

FileList parseFileList(std::string_view text)
{
    std::vector<std::string> words;
    while (!(text = trimmed(text)).empty()) {
        const bool quoted = text.front() == '"';
        // For "b c.tif" the end is the closing quote at 8, and the 7 characters from 1 on are
        // taken. Without an end, the word is the rest of the text.
        const size_t end = quoted ? text.find('"', 1) : text.find(' ');
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        words.emplace_back(text.substr(quoted ? 1 : 0, stop - (quoted ? 1 : 0)));
        // Skips the closing quote or blank as well; the minimum keeps the last word from running
        // past the end.
        text.remove_prefix(std::min(text.size(), stop + 1));
    }
    FileList list;
    if (!words.empty()) {
        list.directory = words.front();
        list.names.assign(words.begin() + 1, words.end());
    }
    return list;
}

std::vector<std::string> addStatements(const FileList& list)
{
    const auto statement = [](const std::string& names) {
        return formatText("QvGalAdd(\"%s\")", names.c_str());
    };
    std::vector<std::string> statements;
    const std::string start = quotedIfNeeded(list.directory);
    std::string names = start;
    for (const std::string& name : list.names) {
        const std::string more = names + " " + quotedIfNeeded(name);
        // When the next name would pass the limit, the statement is closed and a new one starts
        // with the directory again. The test against start prevents a statement with the directory
        // alone.
        if (names != start && statement(more).size() > kLongestStatement) {
            statements.push_back(statement(names));
            names = start + " " + quotedIfNeeded(name);
        } else {
            names = more;
        }
    }
    if (names != start)
        statements.push_back(statement(names));
    return statements;
}

std::optional<std::string> chooseFiles()
{
    const HGLOBAL block = handleFrom<HGLOBAL>(kit::request(SVC_SELECTFILES));
    if (!block)
        return std::nullopt;
    std::string text;
    // The text is copied, up to its first null character, while the block is locked, since the
    // block is freed next.
    if (const Locked<char> chars(block); chars)
        text = chars.items().data();
    GlobalFree(block);
    // A directory without names counts as nothing chosen. The raw text is returned because adding
    // and recording each parse it themselves.
    return parseFileList(text).names.empty() ? std::nullopt : std::optional(text);
}

int addToGallery(Gallery& gallery, const std::string& text)
{
    const FileList list = parseFileList(text);
    int result = 0;
    for (size_t i = 0; i < list.names.size(); ++i) {
        const std::string& name = list.names[i];
        showStatus(formatText("Processing(%d of %d): %s", int(i + 1), int(list.names.size()), name.c_str()));
        const std::string path = pathIn(list.directory, name);
        if (path.size() > kLongestPath)
            continue;
        const int added = addOne(gallery, path);
        if (added <= 0) {
            // Ending with 0 keeps the 1 of earlier files, but a failure replaces it: two files
            // added and then a failed write give -2.
            result = added < 0 ? added : result;
            break;
        }
        result = 1;
    }
    refreshGrid();
    return result;
}

void recordAdded(const std::string& list)
{
    for (const std::string& statement : addStatements(parseFileList(list)))
        recordStatement(statement);
}

void addFiles(std::optional<std::string> list)
{
    Gallery* gallery = shelf().active();
    // The file selection opens only when the active gallery can take files and no list was passed.
    if (!gallery || gallery->isPhotoCd() || (!list && !(list = chooseFiles())))
        return;
    const int result = addToGallery(*gallery, *list);
    if (result < 0)
        tell(result == -1 ? "Insufficient memory." : "Insufficient disk space.", "Add Files");
    recordAdded(*list);
}

} // namespace qv::gallery
