/*
 * Checks that an icon made from text art loads by name, is painted with its clear parts left
 * alone, and stands for a minimised window whose class names it. Both tests load the same art
 * through its module and then read single pixels back from the screen. The expected colours follow
 * the art, so a shape moved there needs new coordinates here.
 */
#include "platform/user/tests/fixture.h"

namespace qv::test {
namespace {

// One character is one pixel of a 32 by 32 icon, and a space is clear. The tests expect '#' as
// black, '.' as white, 'B' as dark blue and 'r' as red. Counting from 0, the frame starts at
// column 5, row 2, and the red patch fills columns 18 to 23 of rows 24 to 27.
const IconArt quill{"QUILL", {"                                ", "                                ",
                              "     ######################     ", "     #....................#     ",
                              "     #....................#     ", "     #....................#     ",
                              "     #....................#     ", "     #...BBBBBBBBBBBBBB...#     ",
                              "     #....................#     ", "     #....................#     ",
                              "     #....................#     ", "     #...BBBBBBBBBBBBBB...#     ",
                              "     #....................#     ", "     #....................#     ",
                              "     #....................#     ", "     #...BBBBBBBBBBBBBB...#     ",
                              "     #....................#     ", "     #....................#     ",
                              "     #....................#     ", "     #...BBBBBBBBBBBBBB...#     ",
                              "     #....................#     ", "     #....................#     ",
                              "     #....................#     ", "     #...BBBBBBBBBBBBBB...#     ",
                              "     #............rrrrrr..#     ", "     #............rrrrrr..#     ",
                              "     #............rrrrrr..#     ", "     #............rrrrrr..#     ",
                              "     #....................#     ", "     ######################     ",
                              "                                ", "                                "}};

TEST_F(Windows, IconsAreLoadedOnceAndDrawnWithTheirClearParts)
{
    const HICON icon = LoadIcon(moduleAt(&quill), "QUILL");
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(moduleAt(&quill), "QUILL"), icon);
    EXPECT_FALSE(LoadIcon(moduleAt(&quill), "NONE"));
    EXPECT_EQ(LoadIcon({}, IDI_APPLICATION), kStandardIcon);

    const HWND window = make(WS_POPUP, {0, 0, 60, 60}, {}, kBlue);
    driver.settle();
    {
        const WindowContext dc(window);
        EXPECT_TRUE(DrawIcon(dc, 10, 10, icon));
        EXPECT_FALSE(DrawIcon(dc, 10, 10, HICON{}));
    }
    // The icon is drawn at (10, 10), so the art's column and row are added to that: (5, 2) lies on
    // the frame and (20, 25) in the red patch.
    EXPECT_EQ(driver.pixel(at(window, 10 + 5, 10 + 2)), kBlack);
    EXPECT_EQ(driver.pixel(at(window, 10 + 20, 10 + 25)), RGB(255, 0, 0));
    EXPECT_EQ(driver.pixel(at(window, 10 + 1, 10 + 1)), kBlue) << "a clear pixel";
}

TEST_F(Windows, AMinimisedWindowShowsTheIconOfItsClass)
{
    const WNDCLASS description{.lpfnWndProc = DefWindowProc,
                               .hIcon = LoadIcon(moduleAt(&quill), "QUILL"),
                               .hbrBackground = GetSysColorBrush(COLOR_WINDOW),
                               .lpszClassName = "Quill"};
    ASSERT_TRUE(RegisterClass(&description));
    const OwnedWindow window(CreateWindow("Quill", "Macro Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                          300, 200, {}, {}, {}));
    ShowWindow(window.get(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window.get()));
    EXPECT_EQ(clientRect(window.get()).bottom, GetSystemMetrics(SM_CYICON));
    // The icon fills the minimised window from its corner, so the art's columns and rows need no
    // offset: (12, 7) is on the first blue line.
    EXPECT_EQ(driver.pixel(at(window.get(), 6, 3)), kWhite);
    EXPECT_EQ(driver.pixel(at(window.get(), 20, 25)), RGB(255, 0, 0));
    EXPECT_EQ(driver.pixel(at(window.get(), 12, 7)), RGB(0, 0, 128));
    driver.savePicture("pictures/minimised_icon.png");
}

} // namespace
} // namespace qv::test
