/*
 * Runs the text tool in a real host and checks the masks it places, the settings that shape them
 * and the pixels it burns. A watch on the main window's service messages keeps the latest placed
 * object, so a test can look at its mask or call its apply function directly with a chosen
 * rectangle, without a mouse. The expected pixels are worked out from the mask independently of
 * the burning code. Restarting the host replaces the main window, after which the watch has to be
 * made again.
 */
#include "common/extension.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/application/service_watch.h"

#include <gmock/gmock.h>

#include <cstring>

namespace qv::test {
namespace {

// Control ids within the text window.
constexpr int kFaces = 1000, kSizes = 1002, kText = 1004, kBold = 1005, kItalic = 1007, kUpdate = 1013;
constexpr int kShadow = 1014, kEnclosed = 1015, kSpacing = 1016;

/// Keeps the latest object that an extension places with the host, and lets the host place it too.
struct PlacedObjects {
    // The callback keeps the address of this object, so the object must not move; the fixture
    // therefore builds it in place.
    explicit PlacedObjects(HWND frame)
        : watch(frame, [this](WPARAM service, LPARAM argument) {
              // The block is copied, so it can be read after the message has returned. The mask in
              // it is still just a handle.
              if (service == SVC_PLACEOBJECT)
                  latest = *pointerFrom<PlaceObjectBlock>(argument);
              if (service == SVC_CANCELOBJECT)
                  ++cancels;
          })
    {
    }

    std::optional<PlaceObjectBlock> latest;
    int cancels = 0;
    // Declared last, so that the members its callback writes to exist before it starts and outlive
    // it.
    ServiceWatch watch;
};

/// Which pixels of a mask are white, row by row.
std::vector<std::string> maskArt(HBITMAP mask)
{
    const SIZE size = bitmapSize(mask);
    // The copy has one bit per pixel whatever the format of the mask, which gives the bits below a
    // known layout.
    const OwnedBitmap monochrome(CreateBitmap(size.width, size.height, 1, 1, nullptr));
    BitBlt(BitmapContext(monochrome.get()), 0, 0, size.width, size.height, BitmapContext(mask), 0, 0,
           SRCCOPY);
    // Bitmap rows are padded to whole 16-bit words: a width of 17 takes (17 + 15) / 16 * 2 = 4
    // bytes.
    const size_t stride = (static_cast<size_t>(size.width) + 15) / 16 * 2;
    std::vector<uint8_t> bits(stride * size.height);
    GetBitmapBits(monochrome.get(), bits);
    std::vector<std::string> rows(size.height, std::string(size.width, '.'));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1, shifted down
            // by 5.
            if (bits[y * stride + x / 8] >> (7 - x % 8) & 1)
                rows[y][x] = '#';
        }
    }
    return rows;
}

// Each test gets a running host with a watch already on its main window. The helpers open the
// tool, have it place text, and measure text independently for comparison.
class Textorin : public ::testing::Test, protected RunningApp {
protected:
    HWND openTool()
    {
        pick({"Edit", "Text"});
        const HWND window = findDialog("Text");
        EXPECT_TRUE(window);
        return window;
    }

    /// Types the text and has the tool place it; the mask that the host was given.
    HBITMAP place(HWND window, std::string_view text)
    {
        fillIn(window, kText, text);
        clickControl(window, kUpdate);
        // When nothing new was placed this is still the mask from before; a test that expects no
        // placement must reset latest first.
        return placed->latest ? placed->latest->mask : HBITMAP{};
    }

    // The text's extent without the mask's margins. The font is declared before its selection, so
    // it is deselected before it is deleted.
    SIZE measured(const LOGFONT& font, std::string_view text, int spacing = 0)
    {
        const OwnedContext dc(CreateCompatibleDC({}));
        const OwnedFont made(CreateFontIndirect(font));
        const Selected chosen(dc.get(), made.get());
        SetTextCharacterExtra(dc.get(), spacing);
        return GetTextExtent(dc.get(), text);
    }

    /// To be made again after a restart, which makes a new main window.
    void watchAgain()
    {
        // The old watch ends before the new one starts.
        placed.reset();
        placed.emplace(frame());
    }

    // Optional, so that watchAgain can replace it.
    std::optional<PlacedObjects> placed{std::in_place, frame()};
};

// Copies at most LF_FACESIZE - 1 characters of the face name.
LOGFONT fontOf(const char* face, int height, int weight = FW_NORMAL, bool italic = false)
{
    LOGFONT font;
    font.lfHeight = static_cast<int16_t>(height);
    font.lfWeight = static_cast<int16_t>(weight);
    font.lfItalic = italic ? 1 : 0;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

TEST_F(Textorin, TheMaskHasABandForEachLineAndGrowsWithItsMargins)
{
    scratch.write("qvwin.ini", "[FONTLIB]\nlfHeight=20\nlfFaceName=Liberation Sans\n");
    open(randomImage(IMT_GRAY, 200, 100));
    const HWND window = openTool();
    EXPECT_EQ(GetWindowText(GetDlgItem(window, kFaces)), "Liberation Sans");
    // Sizes are listed padded with spaces, so choosing one by its text needs the space too.
    EXPECT_EQ(GetWindowText(GetDlgItem(window, kSizes)), " 20");
    const SIZE one = measured(fontOf("Liberation Sans", 20), "Xx");

    const HBITMAP single = place(window, "Xx");
    ASSERT_TRUE(single);
    // One line gets margins of 15 across and 5 down. Several lines get 30 across, and each band is
    // 10 higher than the text: with a text height of 23, one line makes 28 and three make 99.
    EXPECT_EQ(bitmapSize(single).width, one.width + 15);
    EXPECT_EQ(bitmapSize(single).height, one.height + 5);
    EXPECT_EQ(placed->latest->transparent, 1);

    // The empty middle line counts as a band of its own.
    const HBITMAP two = place(window, "Xx\n\nXx");
    EXPECT_EQ(bitmapSize(two).width, one.width + 30);
    EXPECT_EQ(bitmapSize(two).height, 3 * (one.height + 10));
    // The second placement took back the first; the first had nothing to take back.
    EXPECT_EQ(placed->cancels, 1);
    savePicture("pictures/textorin_window.png", window);

    // Without text nothing is placed; the one before is taken back.
    placed->latest.reset();
    place(window, "");
    EXPECT_FALSE(placed->latest);
    EXPECT_EQ(placed->cancels, 2);
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPrivateProfileString("FONTLIB", "lfFaceName", "", scratch / "qvwin.ini"), "Liberation Sans");
}

TEST_F(Textorin, FacesSizesStylesAndSpacingEachChangeTheMask)
{
    scratch.write("qvwin.ini", "[FONTLIB]\nlfHeight=16\nlfFaceName=Liberation Sans\n");
    open(randomImage(IMT_GRAY, 300, 100));
    const HWND window = openTool();
    std::vector<std::vector<std::string>> masks{maskArt(place(window, "Quill"))};
    // Compares the latest mask with every mask so far, not just the previous one, so a setting
    // that undid an earlier one would fail. The controls place a new mask by themselves, without
    // the update button.
    const auto changed = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<std::string> art = maskArt(placed->latest->mask);
        for (const auto& before : masks)
            EXPECT_NE(art, before);
        masks.push_back(art);
    };
    clickControl(window, kBold);
    changed("bold");
    clickControl(window, kItalic);
    changed("italic");
    choose(window, kSizes, " 30");
    changed("size");
    choose(window, kFaces, "Liberation Serif");
    changed("face");
    fillIn(window, kSpacing, "9");
    changed("spacing");
    // The settings add up: by now the font is bold, italic, 30 high and serif, with 9 extra pixels
    // after each of the five characters.
    EXPECT_EQ(bitmapSize(placed->latest->mask).width,
              measured(fontOf("Liberation Serif", 30, FW_BOLD, true), "Quill", 9).width + 15);

    // A raster face offers its own sizes only, and is chosen by them.
    const auto faces = [&] {
        std::vector<std::string> names;
        const HWND list = GetDlgItem(window, kFaces);
        for (int i = 0; i < SendMessage(list, CB_GETCOUNT); ++i) {
            // The length leaves out the terminator, which the list box writtoo; it lands on the
            // string's own terminating zero.
            std::string name(static_cast<size_t>(SendMessage(list, CB_GETLBTEXTLEN, i)), '\0');
            SendMessage(list, CB_GETLBTEXT, i, toParam(name.data()));
            names.push_back(name);
        }
        return names;
    }();
    EXPECT_THAT(faces, testing::Contains("Liberation Mono"));
    choose(window, kFaces, "Helvetica");
    changed("raster face");
    const HWND sizes = GetDlgItem(window, kSizes);
    EXPECT_LT(SendMessage(sizes, CB_GETCOUNT), 20);
    EXPECT_EQ(SendMessage(sizes, CB_GETCURSEL), 0) << "30 is not among its sizes, so its smallest is chosen";
    SendMessage(window, WM_CLOSE, 0, 0);
}

/// The text "I" burnt with its mask's top left at (2, 1) of an image of that type, as the image's samples.
struct Burnt {
    std::vector<std::string> mask;
    ImageId image;
};

TEST_F(Textorin, BurnsTheDroppedTextIntoEveryPixelTypeAsItsStyleSays)
{
    scratch.write("qvwin.ini", "[FONTLIB]\nlfHeight=12\nlfFaceName=Liberation Sans\n");
    // Every pixel type is burnt plain, with a shadow and with a box, each in a freshly started
    // host.
    for (const PixelType type : kAllPixelTypes) {
        for (const int style : {0, kShadow, kEnclosed}) {
            SCOPED_TRACE(testing::Message() << type << " " << style);
            restart();
            // Needed before the tool places anything, because the restart made a new main window.
            watchAgain();
            // The first argument 1 sets the foreground and 0 the background. Distinct values for
            // gray, RGB and palette images show which of them the burn used.
            run("QvPalSetGrayBrush(1, 200)\nQvPalSetGrayBrush(0, 51)\nQvPalSetRGBBrush(1, 250, 20, 10)\n"
                "QvPalSetRGBBrush(0, 5, 6, 7)\nQvPalSetPaletteBrush(1, 9)\nQvPalSetPaletteBrush(0, 4)");
            const ImageId image = open(createImage(40, 30, type));
            const std::vector<uint8_t> blank = bytesOf(image);
            const HWND window = openTool();
            if (style)
                clickControl(window, style);
            const std::vector<std::string> mask = maskArt(place(window, "IT"));
            ASSERT_TRUE(placed->latest);
            const int width = static_cast<int>(mask[0].size());
            const int height = static_cast<int>(mask.size());
            // Dropped partly beyond the left and top edges.
            const RECT drop = makeRect(-3, -2, width - 4, height - 3);
            EXPECT_EQ(placed->latest->apply(drop, 1), 0);

            const OpenInstance lines(image, IMA_READ);
            const FloatRange range = Image(image).range();
            // A bilevel image takes no box.
            const bool boxed = style == kEnclosed && type != IMT_BILEVEL;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const int mx = x + 3;
                    const int my = y + 2;
                    // The last row of the mask is left out for text and box.
                    const bool inDrop = mx < width && my < height - 1;
                    const bool text = inDrop && mask[my][mx] == '#';
                    // A pixel is shaded when the mask pixel up and to the left of it is text. Text
                    // at mask (4, 3) shades mask (5, 4), which is image (2, 2). The shadow of the
                    // last text row may therefore reach the mask's last row.
                    const bool shade = style == kShadow && mx - 1 < width && my - 1 < height - 1 && mx >= 1 &&
                                       my >= 1 && mx < width && mask[my - 1][mx - 1] == '#';
                    const bool box = boxed && inDrop;
                    int level = 0;
                    // Text wins where it meets shadow or box, as burnMask writes it last.
                    if (text)
                        level = 2;
                    else if (shade || box)
                        level = 1;
                    switch (type) {
                    case IMT_BILEVEL:
                        // Shadow pixels look like untouched ones here: just the text sets bits.
                        ASSERT_EQ((lines.line<uint8_t>(y)[x / 8] >> (7 - x % 8) & 1) != 0, level == 2)
                            << x << "," << y;
                        break;
                    case IMT_RGB:
                        ASSERT_EQ(lines.line<Rgb>(y)[x], (level == 2 ? Rgb{250, 20, 10}
                                                          : level    ? Rgb{5, 6, 7}
                                                                     : Rgb{}))
                            << x << "," << y;
                        break;
                    case IMT_PALETTE:
                        ASSERT_EQ(lines.line<uint8_t>(y)[x], level == 2 ? 9 : level ? 4 : 0) << x << "," << y;
                        break;
                    case IMT_GRAY12:
                        // The gray levels are scaled by 16 to 12 bits: 200 becomes 3200 and 51
                        // becomes 816.
                        ASSERT_EQ(lines.line<uint16_t>(y)[x], level == 2 ? 3200
                                                              : level    ? 816
                                                                         : 0)
                            << x << "," << y;
                        break;
                    case IMT_FLOAT: {
                        // Gray levels are spread over the image's range in 255 steps, so 51 lies
                        // one fifth of the way up. Untouched samples stay 0, whatever the minimum
                        // is.
                        const double step = (range.maximum - range.minimum) / 255;
                        const double want = level == 2 ? range.minimum + step * 200
                                            : level    ? range.minimum + step * 51
                                                       : 0;
                        ASSERT_NEAR(lines.line<float>(y)[x], want, 1e-5) << x << "," << y;
                        break;
                    }
                    default:
                        ASSERT_EQ(lines.line<uint8_t>(y)[x], level == 2 ? 200
                                                             : level    ? 51
                                                                        : 0)
                            << x << "," << y;
                    }
                }
            }
            // Without this a mask that held no text would pass the comparison above.
            EXPECT_NE(bytesOf(image), blank);
            if (type == IMT_RGB && style == kShadow)
                savePicture("pictures/textorin_shadow.png", activeWindow());
            SendMessage(window, WM_CLOSE, 0, 0);
        }
    }
}

TEST_F(Textorin, DropsOutsideTheImageOrWithoutOneChangeNothing)
{
    open(randomImage(IMT_GRAY, 20, 10));
    const ImageState before = activeState();
    const HWND window = openTool();
    place(window, "A");
    ASSERT_TRUE(placed->latest);
    // Kept as a copy, since the next placement overwrites latest.
    const PlaceObjectBlock block = *placed->latest;
    // The first drop lies wholly beyond the lower right of the 20 by 10 image, the second wholly
    // beyond its upper left. Both return 0, just as a drop that writes does, so the image's state
    // is what tells.
    EXPECT_EQ(block.apply({100, 100, 140, 130}, 1), 0);
    EXPECT_EQ(block.apply({-50, -40, -10, -5}, 1), 0);
    EXPECT_EQ(activeState(), before);
    // A text larger than the image is cut to it, and stays where it was dropped.
    place(window, "WWWWWWWWWW");
    EXPECT_EQ(placed->latest->apply({-5, -5, 300, 300}, 1), 0);
    EXPECT_NE(activeState().bytes, before.bytes);
    SendMessage(window, WM_CLOSE, 0, 0);
}

TEST_F(Textorin, TheTextFloatsOverTheImageUntilTheUserDropsIt)
{
    scratch.write("qvwin.ini", "[FONTLIB]\nlfHeight=24\nlfFaceName=Liberation Sans\n");
    // White text on a black image lets the burnt pixels be counted by their value.
    run("QvPalSetGrayBrush(1, 255)");
    const ImageId image = open(makeImage<uint8_t>(IMT_GRAY, 120, 60, [](int, int) { return 0; }));
    const HWND window = openTool();
    place(window, "Hi");
    const POINT from = onImage(5, 5);
    const POINT to = onImage(40, 20);
    // The floating text is dropped by a real mouse drag, so this path runs through the host
    // instead of calling apply directly.
    drag(from, to);
    EXPECT_GT(std::ranges::count(pixelsOf<uint8_t>(image), 255), 20);
    savePicture("pictures/textorin_dropped.png", activeWindow());
    // Placing the text again records no statement.
    EXPECT_EQ(record([&] { place(window, "Hi"); }), "");
    // Closing the tool takes the floating text away and unchecks the menu item.
    pick({"Edit", "Text"});
    settle();
    EXPECT_FALSE(findDialog("Text"));
}

TEST_F(Textorin, ThePointerShowsOnceTheWindowIsMadeAndTheMinimisedWindowShowsItsIcon)
{
    const HWND window = openTool();
    // ShowCursor returns the new display count. -1 after one hide means that it stood at 0, so
    // opening the window left no hide or show unbalanced; the next call puts it back.
    EXPECT_EQ(ShowCursor(false), -1);
    ShowCursor(true);
    SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    // The letter T: black in its stem, white beside it.
    EXPECT_EQ(pixel(at(window, 15, 8)), RGB(0, 0, 0));
    EXPECT_EQ(pixel(at(window, 6, 8)), RGB(255, 255, 255));
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE);
    pick({"Edit", "Text"});
    settle();
    EXPECT_FALSE(findDialog("Text"));
}

} // namespace
} // namespace qv::test
