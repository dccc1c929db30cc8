/*
 * Runs the image information dialog on an image of 640 by 480 and checks what it shows and what it
 * stores. The dialog is modal, so a test first registers what the driver shall do in it and then
 * calls STDIMAGEINFO, which returns once that has closed the dialog. Results are read back from
 * the image itself.
 */
#include "common/qvstdfil.h"
#include "platform/controls/controls.h"
#include "testing/driver/dialog_driver.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// These must equal the control numbers in the dialog's own source, which keeps them to itself.
enum Control { kFile = 100, kSize = 101, kType = 102, kResolution = 103, kFirstText = 110 };

class ImageInfo : public testing::Test {
protected:
    ImageInfo()
    {
        const Image shown(image.get());
        shown.setPath("/scans/page one.tif");
        // In dots per metre: 11811 and 3937 are shown as 300 and 100 dpi.
        shown.setResolution({11811, 3937});
        IMCONTROL(image.get(), IMC_SETINFO2, 0, 0, std::string("Second").data());
        // Cleared last, so that the mark later tells only what the dialog did.
        shown.setModified(false);
    }

    std::string info(ImageControl getter) const
    {
        std::vector<char> text(kMaxInfoText);
        IMCONTROL(image.get(), getter, 0, 0, text.data());
        return text.data();
    }

    DialogDriver driver;
    OwnedImage image = createImage(640, 480, IMT_RGB);
};

TEST_F(ImageInfo, ShowsTheImageAndStoresTheDescriptionsThatWereEdited)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetDlgItemText(dialog, kFile), "/scans/page one.tif");
        EXPECT_EQ(GetDlgItemText(dialog, kSize), "640 x 480 pixels");
        EXPECT_EQ(GetDlgItemText(dialog, kType), "RGB");
        EXPECT_EQ(GetDlgItemText(dialog, kResolution), "300 x 100 dpi");
        EXPECT_EQ(GetDlgItemText(dialog, kFirstText + 2), "Second");
        // Only the first text is edited; the third has to survive OK unchanged.
        driver.fillIn(dialog, kFirstText, "A page");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(STDIMAGEINFO({}, image.get(), 1), 1);
    EXPECT_EQ(info(IMC_GETINFO0), "A page");
    EXPECT_EQ(info(IMC_GETINFO2), "Second");
    EXPECT_TRUE(Image(image.get()).modified());
}

TEST_F(ImageInfo, CancelOrNothingEditedLeavesTheImageUnchanged)
{
    driver.whenDialog([&](HWND dialog) {
        driver.fillIn(dialog, kFirstText, "Dropped");
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(STDIMAGEINFO({}, image.get(), 1), 0);
    driver.whenDialog([&](HWND dialog) { driver.clickControl(dialog, IDOK); });
    // OK answers 1 although nothing was edited, so the modified mark is checked separately.
    EXPECT_EQ(STDIMAGEINFO({}, image.get(), 1), 1);
    EXPECT_EQ(info(IMC_GETINFO0), "");
    EXPECT_FALSE(Image(image.get()).modified());
}

TEST_F(ImageInfo, OnlyShowsWhenNotEditable)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kFirstText)));
        // Setting the text from the program works on a disabled field too, so this shows that OK
        // stores nothing without permission.
        SetDlgItemText(dialog, kFirstText, "Typed in");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(STDIMAGEINFO({}, image.get(), 0), 1);
    EXPECT_EQ(info(IMC_GETINFO0), "");
    // An id without an image answers 0.
    EXPECT_EQ(STDIMAGEINFO({}, ImageId{}, 1), 0);
}

} // namespace
} // namespace qv::test
