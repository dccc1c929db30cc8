#include "common/command_table.h"
#include "extensions/gallery/file/gallery_file.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/gdi/rect.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/window.h"
#include "testing/application/running_app.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr int kArea = 101;

/// Image files of every format that the host writes, and a gallery window to show them.
class Gallery : public ::testing::Test, protected RunningApp {
protected:
    /// The host's file selection starts in the current directory.
    Gallery() { changeDirectory(scratch.path()); }
    ~Gallery() override { changeDirectory(home_); }

    /// Saves an image through the host under that name in the scratch directory.
    std::string saved(OwnedImage image, const std::string& name)
    {
        open(std::move(image));
        const std::string path = scratch / name;
        run(formatText("QvWsSaveAs(\"%s\", \"\")\nQvDocClose()", path.c_str()));
        return name;
    }

    HWND area() { return findControl(shown_, kArea); }

    void showGallery()
    {
        EXPECT_EQ(record([&] { pick({"File", "Gallery"}); }), "QvGalShow(1)\n");
        shown_ = findDialog();
        ASSERT_TRUE(shown_);
    }

    /// Names files of the scratch directory in the host's file selection.
    void chooseFiles(const std::vector<std::string>& names)
    {
        std::string typed;
        for (const std::string& name : names)
            typed += (typed.empty() ? "" : " ") + name;
        whenDialog([this, typed](HWND dialog) {
            SetDlgItemText(dialog, kFileNameId, typed);
            clickControl(dialog, IDOK);
        });
    }

    std::string galleryPath(const char* name) const { return scratch / name; }

    /// Makes a gallery through the window's New command.
    void makeGallery(const char* name, const std::vector<std::string>& files)
    {
        answerFileDialog(galleryPath(name));
        chooseFiles(files);
        pickMenu(shown_, {"File", "New..."});
    }

    POINT onCell(int column, int row, int side = 128)
    {
        return at(area(), column * (side + 20) + 20 + (side + 20) / 2, row * (side + 40) + 10 + side / 2);
    }

    /// Pictures land beside the test program's others, whatever the current directory.
    void picture(const std::string& name, HWND window = {})
    {
        savePicture(joinPath(home_, "pictures/" + name), window);
    }

    HWND shown_;

private:
    std::string home_ = currentDirectory();
};

std::vector<std::string> pagePaths(const std::string& gallery)
{
    std::vector<std::string> paths;
    const std::vector<qv::gallery::Page> pages =
        qv::gallery::readPages(gallery).value_or(std::vector<qv::gallery::Page>{});
    for (const qv::gallery::Page& page : pages)
        paths.push_back(page.items.path);
    return paths;
}

TEST_F(Gallery, ANewGalleryShowsItsFilesAndTiffinfoReadsIt)
{
    const std::vector<std::string> files = {
        saved(randomImage(IMT_GRAY, 300, 100), "gray.tif"),
        saved(randomImage(IMT_RGB, 80, 120), "colour.bmp"),
        saved(randomImage(IMT_PALETTE, 40, 40), "palette.gif"),
        saved(randomImage(IMT_BILEVEL, 64, 32), "bilevel.pcx"),
    };
    showGallery();
    const std::string recorded = record([&] { makeGallery("photos.tif", files); });
    const std::string gallery = galleryPath("photos.gal");
    EXPECT_THAT(recorded, HasSubstr(formatText("QvGalNew(\"%s\")\n", gallery.c_str())));
    EXPECT_THAT(recorded, HasSubstr("QvGalAdd(\""));
    std::vector<std::string> expected;
    for (const std::string& name : files)
        expected.push_back(scratch / name);
    EXPECT_THAT(pagePaths(gallery), ElementsAreArray(expected));
    EXPECT_EQ(GetWindowText(shown_), "Gallery - photos.gal");
    picture("gallery_window.png", shown_);
    const CommandResult info = runCommand("tiffinfo '" + gallery + "' 2>&1");
    EXPECT_EQ(info.exitCode, 0) << info.output;
}

} // namespace
} // namespace qv::test
