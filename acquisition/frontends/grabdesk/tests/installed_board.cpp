/*
 * Builds a scratch directory of links to the modules in which one board's driver stands in as
 * acquire.so, writes the card's section to machine.ini and loads Grabdesk from there. The links
 * must exist before the load, because Grabdesk binds to its driver then.
 */
#include "acquisition/frontends/grabdesk/tests/installed_board.h"

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

void linkModules(const std::string& directory, const std::string& build)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(moduleDirectory())) {
        const std::string name = entry.path().filename().string();
        // The link below takes this name, and create_symlink throws if it already exists.
        if (name.ends_with(".so") && name != "acquire.so")
            fs::create_symlink(entry.path(), fs::path(directory) / name);
    }
    fs::create_symlink(fs::path(moduleDirectory()) / ("acq" + build + ".so"),
                       fs::path(directory) / "acquire.so");
}

} // namespace

InstalledBoard::InstalledBoard(const std::string& build, const std::string& section,
                               const std::string& profileDirectory)
{
    linkModules(modules_.path(), build);
    writeWholeFile(joinPath(profileDirectory, "machine.ini"), "[Grabber]\n" + section);
    grabdesk_ = Library(LoadLibrary(modules_ / "grabdesk.so"));
    EXPECT_TRUE(grabdesk_) << "Grabdesk over acq" << build;
}

} // namespace qv::test
