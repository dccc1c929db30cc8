/*
 * Compares what a margins preview shows on the screen with the gray values the bed should have.
 * `expectMarginsPreview` scripts the dialog and then opens it; the script calls
 * `expectPreviewOfPage`, which samples a grid of three by three points.
 */
#include "testing/driver/margins_preview.h"

#include "platform/user/window.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr int kPreview = 102, kPicture = 103;
/// The picture's inner area starts 2 pixels inside its client area.
constexpr int kInset = 2;

} // namespace

void expectPreviewOfPage(DialogDriver& driver, HWND dialog, int width, int height,
                         const std::function<uint8_t(int i, int j)>& value)
{
    const HWND picture = GetDlgItem(dialog, kPicture);
    const RECT client = clientRect(picture);
    const int innerWidth = client.right - 2 * kInset, innerHeight = client.bottom - 2 * kInset;
    driver.clickControl(dialog, kPreview);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    for (const int x : {10, innerWidth / 2, innerWidth - 10})
        for (const int y : {10, innerHeight / 3, innerHeight - 10}) {
            // Scales a place in the picture to the bed: with a bed 850 wide and an inner width of
            // 170, x = 10 gives i = 50.
            const int i = x * width / innerWidth, j = y * height / innerHeight;
            const uint8_t shown = GetRValue(driver.pixel(at(picture, x + kInset, y + kInset)));
            // A picture pixel stands for this many bed pixels each way, of which it shows one.
            const int across = width / innerWidth + 1, down = height / innerHeight + 1;
            // The exact pixel chosen by the scaling is left open, so any match nearby will do. In
            // the same example `across` is 6, and columns 44 to 56 are tried.
            bool near = false;
            for (int di = -across; di <= across; ++di)
                for (int dj = -down; dj <= down; ++dj)
                    near = near || shown == value(std::max(i + di, 0), std::max(j + dj, 0));
            EXPECT_TRUE(near) << x << ", " << y << " shows " << int{shown};
        }
}

void expectMarginsPreview(DialogDriver& driver, ScannerDialogEntry margins, int16_t context, int width,
                          int height, const std::function<uint8_t(int i, int j)>& value,
                          const std::string& picture)
{
    ASSERT_NE(margins, nullptr);
    // Scripted before the entry is called, because the entry returns only when the dialog has been
    // closed.
    driver.whenDialog([&](HWND dialog) {
        expectPreviewOfPage(driver, dialog, width, height, value);
        EXPECT_EQ(GetDlgItemText(dialog, IDCANCEL), "Cancel");
        driver.savePicture(picture, dialog);
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(margins({}, context, 0, 0), 1);
}

} // namespace qv::test
