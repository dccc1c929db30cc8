/*
 * Carries out the gallery commands on the shelf of open galleries, for the menu and for played
 * statements alike. An operation called without a path asks the user for one, while a given path
 * skips the question. The shelf or its entries change first, and showActive or refreshGrid then
 * brings the window up to date. Commands are recorded as QvGal statements, while a closing that is
 * only a step of another command is not.
 */
#include "extensions/gallery/gallery/commands.h"

#include "extensions/gallery/gallery/adding.h"
#include "extensions/gallery/gallery/dialogs.h"
#include "extensions/gallery/gallery/messages.h"
#include "extensions/gallery/gallery/photo_cd.h"
#include "extensions/gallery/gallery/reading.h"
#include "extensions/gallery/gallery/settings.h"
#include "extensions/gallery/gallery/window.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/drive.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

namespace qv::gallery {
namespace {

/// Makes room for one more gallery, as a played statement may: the active one is closed.
bool roomForAnother()
{
    if (!shelf().full())
        return true;
    if (!playing())
        return false;
    // Goes unrecorded, as playing the same statement again makes the same room.
    closeGallery(false);
    return true;
}

} // namespace

// Paths and lists are passed as nullopt, so the commands that need one ask the user.
void runCommand(uint16_t id)
{
    switch (id) {
    case kNew:
        return newGallery(std::nullopt);
    case kOpen:
        return openGallery(std::nullopt);
    case kPhotoCd:
        return openPhotoCd(std::nullopt, 0);
    case kAdd:
        return addFiles(std::nullopt);
    case kUpdate:
        return updateGallery();
    case kDelete:
        return deleteGallery(std::nullopt);
    case kClose:
        return closeGallery(true);
    case kExit:
        return destroyWindow();
    case kCopy:
        return copySelected();
    case kMove:
        return moveTagged();
    case kRemove:
        return removeTagged(false);
    case kRemoveFromDisk:
        return removeTagged(true);
    case kSort:
        // Without an active gallery the question for the order is not even asked.
        if (shelf().active() && askForSortOrder())
            sortGallery();
        return;
    case kTagAll:
    case kUntagAll:
        return tagAll(id == kTagAll);
    case kInfo:
        return showSelectedInfo();
    default:
        // These ids stand for open galleries by position; setActive still checks that there is one
        // at that place.
        if (id >= kFirstView && id < kFirstView + kMaxGalleries)
            setActive(id);
        return;
    }
}

void newGallery(std::optional<std::string> path)
{
    // A full shelf stops the user before any question, but a played statement goes on and lets
    // roomForAnother close the active gallery.
    if (!playing() && shelf().full())
        return;
    if (!path && !(path = askForNewGallery()))
        return;
    recordStatement(formatText("QvGalNew(\"%s\")", path->c_str()));
    if (!roomForAnother())
        return;
    Gallery& gallery = shelf().add(Gallery{.path = *path, .side = preferences().side});
    showActive();
    // A played statement ends here with an empty gallery; the QvGalAdd statements, recorded
    // separately, fill it.
    if (playing())
        return;
    const std::optional<std::string> files = chooseFiles();
    // Without files nothing is made, and a file of that name is left alone.
    const int result = files ? addToGallery(gallery, *files) : 1;
    if (!files || result <= 0) {
        if (result <= 0) {
            tell(result == -1   ? "Insufficient memory."
                 : result == -2 ? "Insufficient disk space."
                                : "Gallery not created.",
                 "New Gallery");
            // Pages written before the failure go with the file, so no partly filled gallery stays
            // on disk.
            removeFile(*path);
        }
        closeGallery(false);
        return;
    }
    recordAdded(*files);
    showActive();
}

void openGallery(std::optional<std::string> path)
{
    if (shelf().full() || (!path && !(path = askForGallery("Open Gallery File"))))
        return;
    recordStatement(formatText("QvGalOpen(\"%s\")", path->c_str()));
    // A gallery is not opened twice; a played statement passes over the duplicate without a
    // message.
    if (shelf().find(*path)) {
        if (!playing())
            tell("Gallery already loaded.");
        return;
    }
    std::optional<Gallery> gallery = readGallery(*path);
    if (!gallery)
        return;
    shelf().add(std::move(*gallery));
    showActive();
}

void openPhotoCd(std::optional<std::string> path, char drive)
{
    if (shelf().full() || (!path && !(path = askForPhotoCd())))
        return;
    // A drive in the path wins over the argument: D:\photos with drive e opens d. Without one the
    // argument counts, unless it is 0. The cast keeps isalpha defined for characters above 127.
    const bool named =
        path->size() >= 2 && (*path)[1] == ':' && isalpha(static_cast<unsigned char>((*path)[0]));
    const char letter = lowerCase(named || !drive ? driveOf(*path) : drive);
    std::optional<Gallery> gallery = readPhotoCd(letter, photoCdResolution());
    if (!gallery)
        return;
    const Gallery& opened = shelf().add(std::move(*gallery));
    showActive();
    // Recorded only once the disc has been read, with the letter as a number, so drive d appears
    // as 100. The path comes from the shelf because gallery has been moved from.
    recordStatement(formatText("QvGalOpenPhotoCD(%d, \"%s\", %d)", int(letter), opened.path.c_str(),
                               photoCdResolution()));
}

void deleteGallery(std::optional<std::string> path)
{
    // Only a path chosen by the user is confirmed; one that was passed in is deleted without a
    // question.
    if (!path) {
        if (!(path = askForGallery("Delete Gallery File")) ||
            ask(formatText("Ok to delete gallery: %s", path->c_str()), "Delete Gallery",
                MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    removeFile(*path);
    if (const std::optional<size_t> open = shelf().find(*path)) {
        // closeGallery works on the active gallery, so the deleted one has to be made active
        // first.
        shelf().activate(*open);
        closeGallery(false);
    }
    recordStatement(formatText("QvGalDelete(\"%s\")", path->c_str()));
}

void closeGallery(bool recorded)
{
    if (!shelf().active())
        return;
    shelf().close(shelf().activeIndex());
    // Needed even when no gallery is left, so that the window stops showing the closed one.
    showActive();
    if (recorded)
        recordStatement("QvGalClose()");
}

void tagAll(bool tagged)
{
    Gallery* gallery = shelf().active();
    if (!gallery)
        return;
    for (Entry& entry : gallery->entries)
        entry.tagged = tagged;
    refreshGrid();
    // The -1 is what tagEntry reads as all entries, which leads back to this function.
    recordStatement(tagged ? "QvGalTag(-1, 1)" : "QvGalTag(-1, 0)");
}

void tagEntry(int entry, bool tagged)
{
    Gallery* gallery = shelf().active();
    if (!gallery || gallery->entries.empty())
        return;
    if (entry == -1)
        return tagAll(tagged);
    // With five entries -2 becomes 4, the last one. Other numbers outside the entries change
    // nothing.
    if (entry == -2)
        entry = int(gallery->entries.size()) - 1;
    if (entry >= 0 && size_t(entry) < gallery->entries.size())
        gallery->entries[size_t(entry)].tagged = tagged;
}

void setActive(int id)
{
    // The id is the position plus kFirstView. A smaller id wraps to a huge index, which the next
    // line rejects by testing the id first.
    const size_t index = size_t(id - kFirstView);
    // Choosing the gallery that is already active records nothing.
    if (id < kFirstView || index >= shelf().count() || index == shelf().activeIndex())
        return;
    shelf().activate(index);
    showActive();
    recordStatement(formatText("QvGalSetActive(%d)", id));
}

} // namespace qv::gallery
