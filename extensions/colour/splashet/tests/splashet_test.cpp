/*
 * Loads the extension as a library and asks its exported function for tool bitmaps, as a host
 * does. The one test covers the requests, then the stored resource, then the picture as drawn on
 * the screen.
 */
#include "common/extension.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/module.h"
#include "testing/driver/driver.h"

#include <gmock/gmock.h>

#include <cstring>

namespace qv::test {
namespace {

class Splashet : public testing::Test {
protected:
    Splashet() : module_(LoadLibrary("SPLASHET.DLL")) {}
    ~Splashet() override { FreeLibrary(module_); }

    int16_t request(int16_t code, ToolBitmapRequest& names) const
    {
        const auto entry = findExport<decltype(RESSOURCEFUNCTION)>(module_, "RESSOURCEFUNCTION");
        return entry ? entry(0, 0, code, 0, 0, &names) : 0;
    }

    Driver driver;
    HINSTANCE module_;
};

TEST_F(Splashet, HandsOutTheSignOnPictureByEitherNameAndNothingElse)
{
    ASSERT_TRUE(module_);
    ToolBitmapRequest none{HBITMAP{7}, HBITMAP{8}, nullptr, nullptr};
    // With no names given, the call still answers 1, but both old handles are replaced by empty
    // ones.
    EXPECT_EQ(request(kLoadToolBitmaps, none), 1);
    EXPECT_FALSE(none.up);
    EXPECT_FALSE(none.down);

    ToolBitmapRequest other{HBITMAP{7}, HBITMAP{8}, "SIGNONBMP", "SIGNONBMP"};
    // Another code also answers 1 and leaves both handles as they were.
    EXPECT_EQ(request(2, other), 1);
    EXPECT_EQ(other.up.value, 7);
    EXPECT_EQ(other.down.value, 8);

    // An unknown name yields an empty handle, and the name in small letters is found as well.
    ToolBitmapRequest named{{}, {}, "NOSUCHBMP", "signonbmp"};
    EXPECT_EQ(request(kLoadToolBitmaps, named), 1);
    EXPECT_FALSE(named.up);
    const OwnedBitmap picture(named.down);
    ASSERT_TRUE(picture);
    EXPECT_EQ(bitmapSize(picture.get()).width, 469);
    EXPECT_EQ(bitmapSize(picture.get()).height, 148);

    // The resource is a run-coded DIB of 8 bits with a full colour table, as other programs store it.
    const HRSRC found = FindResource(module_, "SIGNONBMP", RT_BITMAP);
    ASSERT_TRUE(found);
    const auto* packed =
        static_cast<const RawData*>(Resource::find(module_, ResourceKind::PackedBitmap, "SIGNONBMP"));
    ASSERT_TRUE(packed);
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed->bytes.data(), sizeof header);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, BI_RLE8);
    EXPECT_EQ(header.biClrUsed, 256U);
    // Header, table and runs account for all the bytes, with nothing in between or after.
    EXPECT_EQ(packed->bytes.size(), sizeof header + 256 * sizeof(RGBQUAD) + header.biSizeImage);

    // The picture is more than one colour: the sky darkens upward, the name is light.
    const WindowContext screen({});
    drawBitmap(screen, 10, 10, picture.get());
    // The picture starts at 10, 10, so these points are its rows 1 and 146, both in plain sky.
    // Their green should be about 28 and 119.
    const COLORREF top = driver.pixel({12, 11});
    const COLORREF bottom = driver.pixel({470, 156});
    EXPECT_LT(GetGValue(top), GetGValue(bottom));
    EXPECT_EQ(driver.countPixels(rectAt(10, 10, 469, 148), RGB(240, 245, 245)) > 2000, true);
    driver.savePicture("pictures/splashet_sign_on.png");
}

} // namespace
} // namespace qv::test
