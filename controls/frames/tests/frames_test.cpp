/*
 * Drives frames through their exported calls and simulated mouse input, then checks coordinates,
 * notifications and screen pixels. The fixture opens a patterned window and keeps a picture of it
 * without a frame. A test shows or creates a frame, usually drags it, and compares its corners in
 * window pixels or its extent in image pixels. Counting the pixels that differ from the first
 * picture shows whether hiding a frame restored what lay under it.
 */
#include "controls/frames/frames.h"

#include "testing/driver/driver.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr RECT kClip{0, 0, 300, 200};
// Both edges belong to the box, which makes it 100 by 50 pixels.
constexpr RECT kBox{100, 60, 199, 109};

/// Top left, bottom left, bottom right and top right.
using Corners = std::array<int, 8>;

// Follows the order of Corners, so each corner's x and y stand together.
constexpr Corners upright(int left, int top, int right, int bottom)
{
    return {left, top, left, bottom, right, bottom, right, top};
}

/// A window with a pattern, which leaves the mouse to its frame.
class Frames : public testing::Test {
protected:
    Frames()
    {
        const WNDCLASS description{.lpfnWndProc = procedure, .lpszClassName = "Framed"};
        RegisterClass(&description);
        window = CreateWindow("Framed", "", WS_POPUP | WS_VISIBLE, 20, 30, 320, 220, {}, {}, {});
        // Has to be taken before a frame is shown, since changedPixels compares with it.
        blank = screen();
        // The list is static and would otherwise still hold the messages of the test before.
        told.clear();
    }

    ~Frames() override
    {
        FRAMEDESTROYHANDLE(window);
        DestroyWindow(window);
    }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message >= FRM_DRAGEND && message <= FRM_DRAGGING)
            told.push_back(message);
        // The pattern is painted first and its paint context closed before FRAMEPROC sees the same
        // message.
        if (message == WM_PAINT) {
            const PaintContext dc(window);
            // 32 by 22 tiles of 10 pixels fill the 320 by 220 window. No colour part exceeds 113,
            // so a black, white or inverted pixel always differs from the pattern.
            for (int i = 0; i < 32 * 22; ++i)
                fillRect(dc, rectAt(i % 32 * 10, i / 32 * 10, 10, 10),
                         RGB(20 + i % 32 * 3, 30 + i / 32 * 3, 90));
        }
        return FRAMEPROC(window, message, wParam, lParam) ? 1
                                                          : DefWindowProc(window, message, wParam, lParam);
    }

    // The mapping is one to one without an offset, so image and window coordinates agree until a
    // test sets another.
    void showFrame(int16_t type, const RECT& extent = kBox)
    {
        FRAMECREATEHANDLE(window, extent);
        FRAMESETMAPPING(window, kClip, 0, 1, 1);
        FRAMESETTYPE(window, type);
        FRAMESETMODE(window, FRMODE_EDIT);
        FRAMESHOW(window);
    }

    void startCreating(int16_t type)
    {
        FRAMECREATEHANDLE(window, kClip);
        FRAMESETTYPE(window, type);
        FRAMESETMODE(window, FRMODE_CREATE);
    }

    // Takes window coordinates. The path is a copy because its points are converted to screen
    // coordinates in place.
    void drag(std::vector<POINT> path)
    {
        for (POINT& point : path)
            ClientToScreen(window, &point);
        driver.moveTo({});
        driver.press(path.front());
        for (const POINT point : std::span(path).subspan(1))
            driver.moveTo(point);
        // The release names no position, so the drag ends at the last point of the path.
        feedButton(VK_LBUTTON, false);
        driver.settle();
    }

    Corners corners() const
    {
        FrameCorners c;
        FRAMEGETCORNERS(window, &c);
        Corners pixels{c.topLeftX,     c.topLeftY,     c.bottomLeftX, c.bottomLeftY,
                       c.bottomRightX, c.bottomRightY, c.topRightX,   c.topRightY};
        // The corners come in ten-thousandths of a pixel and are rounded here: 120.5 arrives as
        // 1205000 and becomes 121.
        for (int& value : pixels)
            value = (value + 5000) / 10000;
        return pixels;
    }

    RECT extent() const
    {
        RECT rect;
        FRAMEGETEXTENT(window, &rect);
        return rect;
    }

    std::vector<COLORREF> screen() { return driver.pixels(windowRect(window)); }

    int changedPixels()
    {
        const std::vector<COLORREF> now = screen();
        int count = 0;
        for (size_t i = 0; i < now.size(); ++i)
            count += now[i] != blank[i];
        return count;
    }

    // Static because the window procedure, which fills it, has no fixture object.
    static inline std::vector<uint16_t> told;
    Driver driver{400, 300};
    HWND window;
    std::vector<COLORREF> blank;
};

TEST_F(Frames, EveryTypeDrawsItsOwnLookAndHidesWithoutATrace)
{
    // A solid border is 584 pixels and a mark adds 16. An outline is 296; a mark inverts 49, 7 of them back.
    constexpr int kDrawn[] = {0, 584, 648, 648, 576, 436, 436, 436, 436, 648, 648};
    // The counts add up as 584 + 4 * 16 = 648 for a solid border with four marks. An inverted mark
    // that turns 7 pixels back gains 49 - 14 = 35, so eight on an outline make 296 + 280 = 576 and
    // four make 436.
    for (int16_t type = FRT_NONE; type <= FRT_POW2; ++type) {
        SCOPED_TRACE(type);
        showFrame(type);
        EXPECT_TRUE(FRAMEDRAWN(window));
        EXPECT_EQ(changedPixels(), kDrawn[type]);
        driver.savePicture("pictures/frames_type" + std::to_string(type) + ".png", window);
        // Turning and zooming the visible frame moves it, so hiding must erase it at its new place
        // and not where it was first drawn.
        FRAMESETROTATION(window, 7000);
        FRAMESETMAPPING(window, {10, 10, 280, 190}, MAKELONG(60, 50), 2, 1);
        FRAMEHIDE(window);
        EXPECT_FALSE(FRAMEDRAWN(window));
        EXPECT_EQ(changedPixels(), 0);
    }
}

TEST_F(Frames, AFrameLargerThanTheScreenIsClippedAndLeavesNoDebris)
{
    showFrame(FRT_RESIZE, {-2000, 50, 2000, 3000});
    // Only the top edge crosses the clip: 300 pixels wide and two rows thick, black above white.
    EXPECT_EQ(changedPixels(), 2 * 300);
    EXPECT_EQ(driver.pixel(at(window, 299, 50)), kBlack);
    EXPECT_EQ(driver.pixel(at(window, 299, 51)), kWhite);

    FRAMESETEXTENT(window, {3000, 3000, 3100, 3100});
    // A frame wholly outside the clip still counts as drawn. Magnified 16 times, 3000 becomes
    // 48000, more than a 16-bit coordinate holds, and the frame is expected to be gone.
    EXPECT_TRUE(FRAMEDRAWN(window));
    FRAMESETMAPPING(window, kClip, 0, 16, 1);
    EXPECT_FALSE(FRAMEDRAWN(window));
    EXPECT_EQ(changedPixels(), 0);
}

TEST_F(Frames, TheFrameStaysOnItsImagePixelsThroughZooms)
{
    showFrame(FRT_QUAD, {10, 10, 19, 19});
    FRAMESETMAPPING(window, {5, 7, 300, 200}, static_cast<int32_t>(MAKELONG(2, -3)), 2, 1);
    // A point lands in the middle of its magnified pixel: x is (10 - 2) * 2 + 5 + 1 = 22 and y is
    // (10 + 3) * 2 + 7 + 1 = 34.
    EXPECT_EQ(corners(), upright(22, 34, 40, 52));
    // Ten reductions in a row must leave no rounding behind: back at one to one, the frame has its
    // first coordinates again.
    for (int16_t reduction = 2; reduction < 12; ++reduction)
        FRAMESETMAPPING(window, {5, 7, 300, 200}, 0, 1, reduction);
    EXPECT_FALSE(FRAMESETMAPPING(window, kClip, 0, 0, 1));
    EXPECT_FALSE(FRAMESETMAPPING(window, kClip, 0, 1, 0));
    FRAMESETMAPPING(window, kClip, 0, 1, 1);
    EXPECT_EQ(corners(), upright(10, 10, 19, 19));
    EXPECT_EQ(extent(), (RECT{10, 10, 19, 19}));
}

TEST_F(Frames, ANewExtentMultipliesThePointsByWholeFactors)
{
    showFrame(FRT_QUAD, {10, 10, 19, 19});
    FRAMESETEXTENT(window, {0, 0, 24, 8});
    // The old extent is 10 by 10 and the new one 25 by 9, which gives the whole factors 2 and 0.
    // So x 10 and 19 become 20 and 38, and each y becomes 0.
    EXPECT_EQ(corners(), upright(20, 0, 38, 0));
    // This extent is 0 pixels wide and high, so no factor can be taken from it; the next one is
    // expected to apply as given.
    FRAMESETEXTENT(window, {5, 5, 4, 4});
    FRAMESETEXTENT(window, kBox);
    EXPECT_EQ(corners(), upright(100, 60, 199, 109));
}

TEST_F(Frames, RotationsAddUpAndSettingTheTypeDropsThem)
{
    showFrame(FRT_ROTATE);
    int32_t angle = 0;
    // Angles are in ten-thousandths of a radian, so the two calls together turn the frame by one
    // radian about its top left corner.
    FRAMESETROTATION(window, 5000);
    FRAMESETROTATION(window, 5000);
    FRAMEGETROTATION(window, &angle);
    EXPECT_NEAR(angle, 10000, 1);
    EXPECT_EQ(corners(), (Corners{100, 60, 59, 86, 112, 170, 153, 143}));
    FRAMESETTYPE(window, FRT_ROTATE);
    // Setting the type makes the frame upright again on the bounds of the turned one, with
    // fractions cut off: 58.8 becomes 58.
    EXPECT_EQ(corners(), upright(58, 60, 153, 169));

    const std::array<int32_t, 10> given{15000, 900000, 500000, 900000, 500000, 25000, 15000, 7, 7, 25000};
    // The two sevens match those in the given array, so the comparison holds whether or not the
    // call writes these elements.
    std::array<int32_t, 10> read{0, 0, 0, 0, 0, 0, 0, 7, 7, 0};
    FRAMESETCORNERS(window, reinterpret_cast<const FrameCorners*>(given.data()));
    FRAMEGETCORNERS(window, reinterpret_cast<FrameCorners*>(read.data()));
    EXPECT_EQ(read, given);
    FRAMEGETROTATION(window, &angle);
    // Minus a quarter turn is -1.57079 radians, cut to whole ten-thousandths.
    EXPECT_EQ(angle, -15707);
}

TEST_F(Frames, CreatingDrawsFromThePressAndEndsInEditMode)
{
    startCreating(FRT_RESIZE);
    // Right of x 296 the clip has too little room for the least side of a frame, and the press is
    // expected to start nothing.
    drag({{296, 50}, {298, 90}});
    EXPECT_THAT(told, IsEmpty());

    drag({{50, 40}, {120, 90}, {10, 100}});
    // The first move is the jump of the pointer to the new corner.
    EXPECT_THAT(told, ElementsAre(FRM_CREATEBEGIN, FRM_DRAGGING, FRM_DRAGGING, FRM_DRAGGING, FRM_DRAGEND));
    // The pointer ends left of the press, yet the right edge stays 9 beyond it, at 59, while the
    // bottom follows to 100.
    EXPECT_EQ(extent(), (RECT{50, 40, 59, 100}));
    EXPECT_EQ(FRAMEGETMODE(window), FRMODE_EDIT);
    EXPECT_TRUE(FRAMEDRAWN(window));
    EXPECT_FALSE(GetCapture());

    startCreating(FRT_POW2);
    drag({{0, 0}, {40, 25}});
    // 41 by 26 pixels are lowered to 32 by 16.
    EXPECT_EQ(extent(), (RECT{0, 0, 31, 15}));

    startCreating(FRT_SKEW);
    FRAMESETMAPPING(window, kClip, 0, 3, 1);
    drag({{11, 12}, {62, 90}});
    // At three to one, the press at 11 falls on image pixel 3, whose middle is 3 * 3 + 1 = 10 in
    // the window.
    EXPECT_EQ(corners(), upright(10, 13, 61, 91));
    EXPECT_EQ(extent(), (RECT{3, 4, 20, 30}));
    FRAMEHIDE(window);
    EXPECT_EQ(changedPixels(), 0);
}

TEST_F(Frames, EachTypeReshapesByItsOwnRule)
{
    const Corners unchanged = upright(100, 60, 199, 109);
    // The points between matter, as each is a step of its own. In the second resize, x 191 leaves
    // 9 pixels and is taken; 192 would leave 8, so the edge stays at 191.
    const struct {
        int16_t type;
        std::vector<POINT> path;
        Corners expected;
    } cases[] = {
        {FRT_NONE, {{150, 80}, {160, 85}}, unchanged},
        {FRT_MOVE, {{100, 60}, {90, 50}, {110, 65}}, upright(110, 65, 209, 114)},
        {FRT_RESIZE, {{202, 57}, {250, 20}}, upright(100, 20, 250, 109)},
        {FRT_RESIZE, {{101, 70}, {191, 20}, {192, 20}}, upright(191, 60, 199, 109)},
        {FRT_RESIZE, {{120, 110}, {0, 290}}, upright(100, 60, 199, 199)},
        {FRT_ASPECT, {{100, 60}, {60, 58}}, upright(60, 40, 199, 109)},
        {FRT_ASPECT, {{199, 109}, {200, 140}}, upright(100, 60, 260, 140)},
        {FRT_ASPECT, {{199, 60}, {240, 60}}, upright(100, 39, 240, 109)},
        {FRT_ASPECT, {{100, 109}, {100, 130}}, upright(59, 60, 199, 130)},
        {FRT_ASPECT, {{100, 60}, {99, 60}, {98, 60}, {97, 59}, {96, 59}}, upright(96, 58, 199, 109)},
        {FRT_ASPECT, {{150, 60}, {150, 20}}, unchanged},
        {FRT_ROTATE, {{199, 109}, {51, 159}}, {100, 60, 51, 60, 51, 159, 100, 159}},
        {FRT_SKEW, {{149, 60}, {170, 10}, {170, 11}}, {121, 60, 100, 109, 199, 109, 220, 60}},
        {FRT_SKEW, {{199, 84}, {250, 100}}, {100, 60, 100, 109, 199, 125, 199, 76}},
        {FRT_QUAD, {{100, 60}, {120, 70}, {190, 100}}, {120, 70, 100, 109, 199, 109, 199, 60}},
        {FRT_KEYSTONEH, {{199, 109}, {209, 0}}, {100, 60, 90, 109, 209, 109, 199, 60}},
        {FRT_KEYSTONEH, {{100, 60}, {180, 60}}, {150, 60, 100, 109, 199, 109, 150, 60}},
        {FRT_KEYSTONEV, {{199, 60}, {0, 70}}, {100, 60, 100, 109, 199, 99, 199, 70}},
        {FRT_CENTRED, {{199, 84}, {80, 10}}, upright(80, 60, 219, 109)},
        {FRT_CENTRED, {{100, 60}, {140, 50}, {149, 50}}, upright(140, 50, 159, 119)},
        {FRT_POW2, {{100, 60}, {60, 70}, {190, 70}}, upright(72, 78, 199, 109)},
    };
    for (const auto& [type, path, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << type << " to x " << path.back().x);
        showFrame(type);
        drag(path);
        EXPECT_EQ(corners(), expected);
        FRAMEHIDE(window);
        EXPECT_EQ(changedPixels(), 0);
    }
}

TEST_F(Frames, TheCursorShowsWhatADragWouldDo)
{
    const struct {
        int16_t type;
        POINT pointer;
        // 0 stands for a cursor that is not a standard one, expected where a drag would move the
        // whole frame.
        int cursor;
    } cases[] = {{FRT_RESIZE, {97, 57}, IDC_SIZENWSE}, {FRT_RESIZE, {96, 58}, IDC_ARROW},
                 {FRT_RESIZE, {202, 100}, IDC_SIZEWE}, {FRT_ASPECT, {202, 100}, IDC_ARROW},
                 {FRT_CENTRED, {199, 100}, IDC_ARROW}, {FRT_SKEW, {152, 112}, IDC_SIZEWE},
                 {FRT_QUAD, {100, 109}, IDC_SIZENESW}, {FRT_KEYSTONEV, {199, 60}, IDC_SIZENS},
                 {FRT_RESIZE, {105, 65}, 0},           {FRT_ROTATE, {110, 63}, 0}};
    for (const auto& [type, pointer, cursor] : cases) {
        showFrame(type);
        // WM_SETCURSOR carries no position, so the move has to come first.
        SendMessage(window, WM_MOUSEMOVE, 0, MAKELONG(pointer.x, pointer.y));
        SendMessage(window, WM_SETCURSOR, window.value, HTCLIENT);
        ASSERT_TRUE(cursorShape(GetCursor()));
        EXPECT_EQ(cursorShape(GetCursor())->standard, cursor) << type << " at x " << pointer.x;
        EXPECT_EQ(FRAMEMOVE(window), cursor == 0);
    }
    EXPECT_FALSE(FRAMEPROC(window, WM_SETCURSOR, window.value, HTCAPTION));
}

TEST_F(Frames, ADragSurvivesLeavingTheImageAndTheWindowsPainting)
{
    showFrame(FRT_RESIZE);
    driver.press(at(window, 199, 109));
    // x 310 lies outside the clip, which ends at 300. The drag must outlast this as well as the
    // hiding and showing that follow.
    SendMessage(window, WM_MOUSEMOVE, 0, MAKELONG(310, 150));
    FRAMEHIDE(window);
    EXPECT_EQ(changedPixels(), 0);
    FRAMESHOW(window);
    driver.release(at(window, 220, 150));
    EXPECT_EQ(extent(), (RECT{100, 60, 220, 150}));
    FRAMEHIDE(window);
    EXPECT_EQ(changedPixels(), 0);
}

TEST_F(Frames, GivingTheFrameUpDuringADragFreesThePointer)
{
    const std::function<void()> endings[] = {[&] { FRAMESETMODE(window, FRMODE_OFF); },
                                             [&] { FRAMEDESTROYHANDLE(window); }};
    for (const auto& end : endings) {
        showFrame(FRT_RESIZE);
        driver.press(at(window, 150, 80));
        ASSERT_EQ(GetCapture(), window);
        end();
        driver.release({1, 1});
        POINT pointer;
        GetCursorPos(&pointer);
        // The pointer reaches (1, 1), outside the clip, only if it is no longer confined.
        EXPECT_EQ(pointer, (POINT{1, 1}));
        EXPECT_FALSE(GetCapture());
    }
}

TEST_F(Frames, CallsWithoutAFrameOrMemoryFail)
{
    EXPECT_EQ(FRAMEGETMODE(window), -1);
    EXPECT_EQ(FRAMEGETTYPE(window), -1);
    EXPECT_FALSE(FRAMESHOW(window) || FRAMESETEXTENT(window, kBox) || FRAMEDESTROYHANDLE(window));
    EXPECT_FALSE(FRAMECREATEHANDLE({}, kBox));
    failEach(Fault::Allocation, [&](Failure& failure) {
        const bool created = failure.during([&] { return FRAMECREATEHANDLE(window, kBox); });
        // Creation succeeds exactly when no allocation failed, and a failed one leaves no frame to
        // destroy.
        EXPECT_EQ(created, !failure.happened());
        EXPECT_FALSE(FRAMESETTYPE(window, FRT_POW2 + 1));
        EXPECT_EQ(FRAMEDESTROYHANDLE(window), created);
    });
}

} // namespace
} // namespace qv::test
