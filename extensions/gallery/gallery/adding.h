// Adding image files to a gallery: the list of files and what each one adds.
#pragma once

#include "extensions/gallery/gallery/shelf.h"

#include <string>
#include <vector>

namespace qv::gallery {

/// A directory and names, as the host's file selection and the statement `QvGalAdd` give them: separated
/// by blanks, each in double quotes when it holds one.
struct FileList {
    std::string directory;
    std::vector<std::string> names;
};

FileList parseFileList(std::string_view text);
/// The statements that add the list: each at most 256 characters, each starting with the directory.
std::vector<std::string> addStatements(const FileList& list);

/// The files that the user chooses through the host; nothing when none were chosen.
std::optional<std::string> chooseFiles();

/// Adds the files in order, writing their pages. 1 when at least one was added, 0 when none, -1 when
/// memory or a thumbnail ran out, -2 when a page could not be written.
int addToGallery(Gallery& gallery, const std::string& list);
void recordAdded(const std::string& list);

} // namespace qv::gallery
