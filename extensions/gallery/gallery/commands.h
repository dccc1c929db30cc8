// The gallery's commands. Outside a playing statement they ask through dialogs and record what they did;
// while one plays, they take its arguments and ask nothing.
#pragma once

#include <optional>
#include <string>

namespace qv::gallery {

/// A menu command of the window.
void runCommand(uint16_t id);

/// No path: the user names it.
void newGallery(std::optional<std::string> path);
void openGallery(std::optional<std::string> path);
/// No path: the user chooses the disc and the resolution. Otherwise the drive is the path's own when it
/// starts with one, else `drive`.
void openPhotoCd(std::optional<std::string> path, char drive);
void deleteGallery(std::optional<std::string> path);
/// `recorded` is false where another command closes a gallery on its way.
void closeGallery(bool recorded);

/// No list: the user chooses the files.
void addFiles(std::optional<std::string> list);
void updateGallery();
void removeTagged(bool fromDisk);
/// Orders the entries as the sort choice says and writes the file in that order.
void sortGallery();
void moveTagged();

void tagAll(bool tagged);
/// -1 all, -2 the last; the window is not repainted.
void tagEntry(int entry, bool tagged);
/// The View command of that id.
void setActive(int id);

/// -1 every entry, -2 the last, -3 the tagged ones, another number that entry or the last.
void openEntries(int entry);
void copySelected();
void showSelectedInfo();
/// Field 0 to 3 of the selected entry's image.
void changeDescription(int field, const std::string& text);

} // namespace qv::gallery
