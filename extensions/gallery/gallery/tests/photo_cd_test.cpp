/*
 * Drives a running application through its menus and recorded statements to check that a Photo
 * CD's overview opens as a gallery. The fixture builds a three-picture disc, puts it in drive D
 * and opens the gallery window, so each test starts with an empty gallery window. The tests then
 * compare window titles, menu states, recorded statements and single pixels of the painted
 * thumbnails.
 */
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"
#include "testing/application/running_app.h"
#include "testing/photo_cd.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};
// kArea has to equal the control id of the thumbnail area in the gallery window's own declaration,
// since shown() finds the area by it.
constexpr int kArea = 101, kLarge = 203;

class PhotoCd : public ::testing::Test, protected RunningApp {
protected:
    PhotoCd()
    {
        makePhotoCd(disc_, "KODAK DISC 0042 7",
                    {{"IMG0001.PCD", kRed, kBlue, 0},
                     {"IMG0002.PCD", kBlue, kRed, 1},
                     {"IMG0003.PCD", kRed, kRed, 0}},
                    true);
        insertDisc(disc_, 'D');
        pick({"File", "Gallery"});
        window_ = findDialog("Gallery");
    }

    /// The colour at a point of the thumbnail area.
    COLORREF shown(int x, int y) { return pixel(at(findControl(window_, kArea), x, y)); }

    ScratchDirectory disc_;
    HWND window_;
};

// The limits leave room for colours that are not exact, and green is not looked at: (200, 90, 40)
// still counts as red.
bool reddish(COLORREF colour)
{
    return GetRValue(colour) > 128 && GetBValue(colour) < 64;
}

bool bluish(COLORREF colour)
{
    return GetBValue(colour) > 128 && GetRValue(colour) < 64;
}

TEST_F(PhotoCd, TheDiscsOverviewBecomesAGalleryWhoseImagesOpen)
{
    // The answers are set up first, because the dialog appears while pickMenu below is still
    // running.
    whenDialog([this](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Photo CD");
        savePicture("pictures/photo_cd_dialog.png", dialog);
        choose(dialog, kFileDriveId, "d:");
        clickControl(dialog, kLarge);
        clickControl(dialog, IDOK);
    });
    const std::string recorded = record([&] { pickMenu(window_, {"File", "PhotoCD..."}); });
    EXPECT_EQ(recorded, "QvGalOpenPhotoCD(100, \"\\Photo CD #KODAK DISC 0\", 1)\n");
    EXPECT_EQ(GetWindowText(window_), "Gallery - Photo CD #KODAK DISC 0");
    savePicture("pictures/photo_cd_gallery.png", window_);
    // 192 x 128 pixels, red on the left and blue on the right, in the middle of a 192-pixel square.
    EXPECT_TRUE(reddish(shown(20 + 10 + 40, 10 + 10 + 96)));
    // The picture's 128 rows start 32 below the top of its square, so 96 is their middle, and 150
    // lies right of the colour change at 96.
    EXPECT_TRUE(bluish(shown(20 + 10 + 150, 10 + 10 + 96)));
    // The second is turned upright: 128 x 192, its left half at the top.
    EXPECT_TRUE(reddish(shown(20 + 212 + 10 + 96, 10 + 10 + 40)));
    // The second cell starts 212 pixels further right, which is the 192-pixel square and 10 pixels
    // of border on either side.
    EXPECT_TRUE(bluish(shown(20 + 212 + 10 + 96, 10 + 10 + 150)));
    // A Photo CD takes no files and loses none.
    EXPECT_FALSE(pickMenu(window_, {"File", "Add..."}));
    EXPECT_FALSE(pickMenu(window_, {"Edit", "Remove"}));

    run("QvGalImageOpen(0)");
    EXPECT_EQ(imageCount(), 1U);
    EXPECT_THAT(GetWindowText(activeWindow()), ::testing::HasSubstr("IMG0001"));

    // Played, the drive is the statement's, since the gallery's name has none.
    run("QvGalClose()\nQvGalOpenPhotoCD(100, \"\\Photo CD #KODAK DISC 0\", 0)");
    EXPECT_EQ(GetWindowText(window_), "Gallery - Photo CD #KODAK DISC 0");
    EXPECT_TRUE(reddish(shown(20 + 10 + 30, 10 + 10 + 48)));
}

TEST_F(PhotoCd, AFifthGalleryIsRefusedAndACancelledLoadingOpensNone)
{
    for (int i = 0; i < 4; ++i)
        run("QvGalOpenPhotoCD(100, \"D:\\\\\", 0)");
    EXPECT_FALSE(pickMenu(window_, {"File", "PhotoCD..."}));
    EXPECT_FALSE(pickMenu(window_, {"File", "New..."}));
    run("QvGalOpenPhotoCD(100, \"D:\\\\\", 0)");
    // The View menu holds one item for each open gallery, so a count of four shows that the fifth
    // statement added none.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(window_), 2)), 4);

    run("QvGalClose()\nQvGalClose()\nQvGalClose()\nQvGalClose()");
    EXPECT_EQ(GetWindowText(window_), "Gallery");
    // The log has to exist before the statement runs to collect its message.
    const MessageLog messages;
    run("QvGalOpenPhotoCD(101, \"E:\\\\\", 0)");
    EXPECT_THAT(messages.texts, ::testing::ElementsAre("Unable to read gallery file."));
    EXPECT_EQ(GetWindowText(window_), "Gallery");
}

} // namespace
} // namespace qv::test
