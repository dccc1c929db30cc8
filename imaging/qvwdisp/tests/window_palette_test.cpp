/*
 * Checks which palette DISPLAYSETWINDOWPALETTE realises and when it asks for a repaint. The calls
 * form one sequence, as each result depends on the kind and colours left by the calls before it.
 */
#include "common/properties.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/gdi/screen.h"
#include "testing/driver/driver.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

bool graysAreRealised()
{
    PALETTEENTRY firstFree;
    // Windows keeps the first ten system entries for its static colours. Black is among them, so
    // the gray ramp's first new colour is its second level, 4.
    GetSystemPaletteEntries(WindowContext({}), 10, {&firstFree, 1});
    return firstFree == PALETTEENTRY{4, 4, 4};
}

TEST(WindowPalette, FollowsTheKindOfImageAndSaysWhenToRepaint)
{
    const Driver driver;
    const AtScopeEnd restoreDepth([] { setScreenDepth(24); });
    const auto realise = [](PixelType type, bool background, ImageId image = {}) {
        return DISPLAYSETWINDOWPALETTE({}, type, background, image);
    };
    EXPECT_EQ(realise(IMT_RGB, false), 0);

    setScreenDepth(8);
    EXPECT_EQ(realise(IMT_BILEVEL, false), 0);
    EXPECT_EQ(realise(IMT_GRAY, false), 1);
    EXPECT_EQ(realise(IMT_FLOAT, false), 0);
    EXPECT_TRUE(graysAreRealised());

    const OwnedImage image = createImage(1, 1, IMT_GRAY);
    DisplayLut colours{};
    Image(image.get()).setProperty(PROP_DISPLAYLUT, &colours);
    EXPECT_EQ(realise(IMT_GRAY, false, image.get()), 1);
    EXPECT_FALSE(graysAreRealised());
    EXPECT_EQ(realise(IMT_RGB, false), 0);

    EXPECT_EQ(realise(IMT_GRAY, true), 0) << "no entry is free";
    // The background call before this one returned 0 but still recorded gray as the latest kind.
    // Going back to colour is therefore a change of kind.
    EXPECT_EQ(realise(IMT_RGB, false), 1) << "no colour changes, but the kind does";
}

} // namespace
} // namespace qv::test
