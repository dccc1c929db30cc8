/*
 * Remembers a chosen directory and name, runs the standard file dialog from them and joins them
 * into a path.
 */
#include "extensions/kit/file_choice.h"

#include "common/qvstdfil.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <array>

namespace qv::kit {

std::string FileChoice::path() const
{
    return joinPath(directory, name);
}

bool FileChoice::ask(HWND owner, const char* title, const char* filter, bool open)
{
    // The dialog works on these copies, so a cancel leaves the members as they were.
    std::array<char, kMaxPath> chosenDirectory, chosenName;
    copyText(chosenDirectory, directory);
    copyText(chosenName, name);
    if (!STDFILEDIALOG(owner, chosenDirectory.data(), chosenName.data(), title, filter, open ? 1 : 0))
        return false;
    directory = chosenDirectory.data();
    name = chosenName.data();
    return true;
}

} // namespace qv::kit
