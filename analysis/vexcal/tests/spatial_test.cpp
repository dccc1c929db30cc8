/*
 * Checks spatial calibrations through their exported functions: naming and list order, the link
 * between scale, pixel size and area, and attachment to images. The list belongs to the module and
 * outlives a test, so the first two tests own what they create, while the last leaves the freeing
 * to WEP.
 */
#include "analysis/vexcal/vexcal.h"
#include "testing/images.h"

#include <gtest/gtest.h>

// vexcal.h does not declare the exit procedure.
QV_EXPORT int16_t WEP(int16_t reason);

namespace qv::test {
namespace {

using OwnedCal = Owned<SpatialCal*, SCALDESTROY>;

std::string textOf(const OwnedCal& cal, SpatialControl code)
{
    std::array<char, kCalTextSize> text{};
    SCALCONTROL(cal.get(), code, 0, 0, text.data());
    return text.data();
}

SpatialCal* after(SpatialCal* cal)
{
    // cal is both the calibration asked about and the place for the answer.
    EXPECT_EQ(SCALCONTROL(cal, SCALC_NEXT, 0, 0, &cal), IMG_OK);
    return cal;
}

TEST(Spatial, NewOnesTakeTheLowestFreeNumberAndAreListedFirst)
{
    OwnedCal first(SCALCREATE());
    const OwnedCal second(SCALCREATE());
    EXPECT_EQ(textOf(second, SCALC_GETNAME), "Spatial Cal 1");
    // Ownership is given up so that the same address can be destroyed twice by hand; the second
    // time it is no longer in the list.
    SpatialCal* gone = first.take();
    EXPECT_EQ(SCALDESTROY(gone), IMG_OK);
    EXPECT_EQ(SCALDESTROY(gone), IMGERR_BADARG);

    const OwnedCal third(SCALCREATE());
    EXPECT_EQ(textOf(third, SCALC_GETNAME), "Spatial Cal 0");
    EXPECT_EQ(after(nullptr), third.get());
    EXPECT_EQ(after(third.get()), second.get());
    EXPECT_EQ(after(second.get()), nullptr);

    // 127 characters and the terminator fill the buffer.
    SCALCONTROL(third.get(), SCALC_SETNAME, 0, 0, std::string(200, 'n').data());
    EXPECT_EQ(textOf(third, SCALC_GETNAME), std::string(127, 'n'));
    EXPECT_EQ(textOf(third, SCALC_GETUNIT), "Pixels");
}

TEST(Spatial, ScalesSizesAndAreaFollowEachOther)
{
    const OwnedCal cal(SCALCREATE());
    const auto set = [&](int16_t code, int16_t axis, double value) {
        return SCALCONTROL(cal.get(), code, axis, 0, &value);
    };
    set(SCALC_SETSCALE, 0, 2);
    set(SCALC_SETPIXELSIZE, 7, 0.25);
    set(SCALC_SETORIGIN, 1, 9);
    set(SCALC_SETANGLE, 0, 30);
    // Zero is refused as a scale and as a pixel size, and 14 and -1 are no codes.
    for (const int16_t code : std::array<int16_t, 4>{SCALC_SETSCALE, SCALC_SETPIXELSIZE, 14, -1})
        EXPECT_EQ(set(code, 0, 0), IMGERR_BADARG);

    // Axis 7 counted as y, so its pixel size of 0.25 reads back as a scale of 4, and the area is 1
    // / (2 * 4).
    const std::vector<std::tuple<SpatialControl, int16_t, double>> answers{
        {SCALC_GETSCALE, 1, 4},  {SCALC_GETPIXELSIZE, 0, 0.5}, {SCALC_GETPIXELAREA, 0, 0.125},
        {SCALC_GETORIGIN, 0, 0}, {SCALC_GETORIGIN, 1, 9},      {SCALC_GETANGLE, 0, 30}};
    for (const auto& [code, axis, expected] : answers) {
        double value = -1;
        SCALCONTROL(cal.get(), code, axis, 0, &value);
        EXPECT_EQ(value, expected) << code;
    }
}

TEST(Calibrations, AnImageKeepsFourApartAndTheExitProcedureFreesThemAll)
{
    const OwnedImage image = createImage(1, 1, IMT_GRAY);
    const OpenInstance instance(image.get(), IMA_READ);
    const std::tuple cals{SCALCREATE(), SCALCREATE(), ICALCREATE(), ICALCREATE()};
    SCALSETHANDLE(image.get(), std::get<0>(cals));
    SCALSETHANDLEINST(instance.id(), std::get<1>(cals));
    ICALSETHANDLE(image.get(), std::get<2>(cals));
    ICALSETHANDLEINST(instance.id(), std::get<3>(cals));

    const OpenInstance other(image.get(), IMA_READ);
    // Instance calibrations are stored on the image, so another instance finds them too.
    EXPECT_EQ(std::tuple(SCALGETHANDLE(image.get()), SCALGETHANDLEINST(other.id()),
                         ICALGETHANDLE(image.get()), ICALGETHANDLEINST(other.id())),
              cals);
    EXPECT_EQ(SCALSETHANDLE(image.get(), nullptr), IMG_OK);
    EXPECT_EQ(SCALGETHANDLE(image.get()), nullptr);
    EXPECT_EQ(WEP(0), 1);
}

} // namespace
} // namespace qv::test
