#pragma once

#include "controls/dorvik/dorvik.h"

#include <string>

namespace qv::dorvik {

/// The directory and pattern of a file box, and what its children show of them. It never changes the
/// program's current directory.
class Browser {
public:
    explicit Browser(HWND box);

    void setDirectory(std::string_view directory);
    void setPattern(std::string_view text);
    /// Selects the first file that begins so, and names it so; false when there is none.
    bool selectFile(const char* start);
    /// Puts what is selected in a list into the name field.
    void nameSelection(FileBoxChild list);
    /// Enters the directory or takes the pattern that the name field holds. A file's name stays there.
    void applyName();

private:
    bool enter(std::string_view name);
    void list(std::string_view text);
    void listFiles(const std::string& directory);

    HWND box_;
    std::string directory_;
    std::string pattern_ = "*.*"; ///< one or more, between semicolons, without a path
};

} // namespace qv::dorvik
