#include "common/utility.h"
#include "platform/controls/controls.h"
#include "testing/driver/driver.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(Utility, LongRectanglesHoldTheirEdgesAndSaturate)
{
    const RECT small{-1, 2, 30, 40};
    LongRect rect;
    UTLRECTTOLONG(&rect, &small);
    UTLINFLATELRECT(&rect, 3, -1);
    UTLOFFSETLRECT(&rect, 10, 20);
    EXPECT_EQ(rect, (LongRect{6, 23, 43, 59}));
    for (const POINT inside : {POINT{6, 23}, POINT{43, 59}})
        EXPECT_TRUE(UTLPTINLRECT(&rect, inside));
    for (const POINT outside : {POINT{5, 23}, POINT{6, 22}, POINT{44, 59}, POINT{43, 60}})
        EXPECT_FALSE(UTLPTINLRECT(&rect, outside));

    UTLOFFSETLRECT(&rect, INT32_MAX - 10, -40000);
    EXPECT_EQ(rect, (LongRect{INT32_MAX - 4, -39977, INT32_MAX, -39941}));
    RECT narrowed;
    UTLRECTFROMLONG(&narrowed, &rect);
    EXPECT_EQ(narrowed, (RECT{INT16_MAX, INT16_MIN, INT16_MAX, INT16_MIN}));
}

TEST(Utility, TheWaitCursorStaysUntilTheOutermostEnd)
{
    const Driver driver;
    SetCursor(LoadCursor({}, IDC_CROSS));
    const uint16_t outer = UTLBEGINBUSY();
    UTLENDBUSY(UTLBEGINBUSY());
    EXPECT_EQ(GetCursor(), LoadCursor({}, IDC_WAIT));
    UTLENDBUSY(outer);
    EXPECT_EQ(GetCursor(), LoadCursor({}, IDC_CROSS));
}

TEST(Utility, AComboBoxGetsAChoiceAndKeepsOne)
{
    const OwnedWindow box(
        CreateWindow("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 99, 24, {}, {}, {}));
    for (const char* item : {"first", "second"})
        SendMessage(box.get(), CB_ADDSTRING, 0, toParam(item));
    UTLCOMBOSETUP(box.get());
    EXPECT_EQ(GetWindowText(box.get()), "first");
    SendMessage(box.get(), CB_SETCURSEL, 1);
    UTLCOMBOSETUP(box.get());
    EXPECT_EQ(GetWindowText(box.get()), "second");
}

} // namespace
} // namespace qv::test
