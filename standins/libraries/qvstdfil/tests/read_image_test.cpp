/*
 * Checks that STDREADIMAGE turns image files into images with the right pixels, palette,
 * resolution, texts and status. The fixture writes small files with ImageMagick's `convert`, which
 * must be installed, reads them back and holds the results in owners. A tracker callback and a
 * window that answers for a profile play the part of a host program. Both keep their data in
 * variables that outlive a single test, so a test that uses them sets or clears these first.
 */
#include "common/host.h"
#include "common/qvstdfil.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

class ReadImage : public testing::Test {
protected:
    /// A file that ImageMagick makes from a PNM text.
    std::string make(const std::string& name, const std::string& pnm, const std::string& options) const
    {
        const std::string path = scratch / name;
        // `pnm` becomes the format of printf inside single quotes, so a quote, percent sign or
        // backslash in it would not arrive as written. `options` is pasted bare and can carry
        // quotes of its own, and the extension of `name` picks the format that `convert` writes.
        const CommandResult made = runCommand("printf '" + pnm + "\\n' | convert - " + options + " " + path);
        EXPECT_EQ(made.exitCode, 0) << name;
        return path;
    }

    OwnedImage read(const std::string& path, TrackerProc tracker = nullptr) const
    {
        // After a failed read the owner tests false but still carries the status, which the tests
        // take with `get().status()`.
        return OwnedImage(STDREADIMAGE({}, path.c_str(), nullptr, tracker));
    }

    ScratchDirectory scratch;
};

TEST_F(ReadImage, ReadsEachKindOfPixelInItsOwnType)
{
    struct Case {
        const char* name;
        const char* pnm;
        const char* options;
        PixelType type;
        Bytes pixels;
    };
    // In a P1 text 1 is black, so 1 0 1 must come back as 0 255 0, from the TIFF and the BMP
    // alike.
    for (const auto& [name, pnm, options, type, pixels] :
         {Case{"gray.tif", "P2 3 2 255 0 128 255 1 2 3", "-type Grayscale", IMT_GRAY, {0, 128, 255, 1, 2, 3}},
          {"colours.bmp",
           "P3 2 2 255 255 0 0 0 10 250 1 2 3 4 5 6",
           "-type TrueColor",
           IMT_RGB,
           {255, 0, 0, 0, 10, 250, 1, 2, 3, 4, 5, 6}},
          {"bilevel.tif", "P1 3 1 1 0 1", "-type Bilevel", IMT_BILEVEL, {0, 255, 0}},
          {"bilevel.bmp", "P1 3 1 1 0 1", "-type Bilevel", IMT_BILEVEL, {0, 255, 0}}}) {
        const OwnedImage image = read(make(name, pnm, options));
        ASSERT_TRUE(image) << name << " " << image.get().value;
        EXPECT_EQ(Image(image.get()).type(), type) << name;
        // An RGB pixel takes three bytes, so its line is compared as raw bytes; the other types
        // here are compared as one value per pixel, which gives bilevel pixels as 0 or 255.
        EXPECT_EQ(type == IMT_RGB ? bytesOf(image.get()) : pixelsOf<uint8_t>(image.get()), pixels) << name;
        EXPECT_EQ(Image(image.get()).path(), fullPath(scratch / name));
        EXPECT_FALSE(Image(image.get()).modified());
    }
}

TEST_F(ReadImage, KeepsThePaletteTheResolutionAndTheDescriptions)
{
    const OwnedImage image = read(make("palette.bmp", "P3 3 1 255 255 0 0 0 0 255 255 0 0",
                                       "-type Palette -density 300 -units PixelsPerInch"));
    ASSERT_TRUE(image);
    ASSERT_EQ(Image(image.get()).type(), IMT_PALETTE);
    const Palette768 palette = Image(image.get()).palette();
    std::vector<Rgb> colours;
    // Colours are compared through the palette, because the order in which `convert` numbers its
    // entries does not matter.
    for (const uint8_t index : bytesOf(image.get()))
        colours.push_back(palette[index]);
    EXPECT_EQ(colours, (std::vector<Rgb>{{255, 0, 0}, {0, 0, 255}, {255, 0, 0}}));
    // Resolution is kept in dots per metre: 300 / 0.0254 is 11811 after rounding.
    EXPECT_EQ(Image(image.get()).resolution(), (Resolution{11811, 11811}));

    const OwnedImage described = read(make("described.tif", "P2 1 1 255 9", "-set comment 'a slide'"));
    ASSERT_TRUE(described);
    EXPECT_EQ(Image(described.get()).description(0), "a slide");
    EXPECT_FALSE(Image(described.get()).modified());
}

std::string tracked;

int16_t track(int16_t code, int16_t a, int16_t b, const char* text)
{
    tracked += formatText("%d %d %d %s|", code, a, b, text);
    return code == TRACK_STEP && a == 16 ? 1 : 0;
}

TEST_F(ReadImage, TellsATrackerEverySixteenLinesAndStopsWhenItAsks)
{
    const std::string tall =
        make("tall.tif", "P2 1 20 255 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9 10", "-type Grayscale");
    tracked.clear();
    EXPECT_EQ(read(tall, track).get().status(), IMGERR_CANCELLED);
    EXPECT_EQ(tracked, "0 0 0 Reading tall.tif|2 0 20 |3 0 0 |3 16 0 |1 0 0 |");

    const std::string short_ = make("short.tif", "P2 1 3 255 1 2 3", "-type Grayscale");
    tracked.clear();
    EXPECT_TRUE(read(short_, track));
    // Three lines never reach a multiple of sixteen after 0, so the other step is the one at the
    // end, with 3.
    EXPECT_EQ(tracked, "0 0 0 Reading short.tif|2 0 3 |3 0 0 |3 3 0 |1 0 0 |");
}

/// A main window that names a profile with a table of formats.
class Owner {
public:
    explicit Owner(const std::string& profile)
    {
        // `path` is static because the window procedure has no object to ask; a second Owner would
        // therefore change the answer of the first. It is set before the window exists, so no
        // message can find it stale.
        path = profile;
        const WNDCLASS description{.lpfnWndProc = procedure, .lpszClassName = "ProfileOwner"};
        RegisterClass(&description);
        window = OwnedWindow(CreateWindow("ProfileOwner", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}));
    }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_HOSTSERVICE && wParam == SVC_GETINIPATH) {
            // `lParam` carries the address of the asker's buffer, which is taken to hold kMaxPath
            // characters. Returning 1 says that the path was filled in.
            copyText({reinterpret_cast<char*>(lParam), kMaxPath}, path);
            return 1;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    static inline std::string path;
    OwnedWindow window;
};

TEST_F(ReadImage, AFileThatItsContentsDoNotNameIsFoundInTheOwnersTableOfFormats)
{
    // The exclamation mark makes `convert` ignore the proportions, so one pixel becomes exactly
    // 768 by 512.
    const std::string photo = make("photo.pcd", "P3 1 1 255 200 100 50", "-scale 768x512!");
    EXPECT_EQ(read(photo).get().status(), IMGERR_NOACCESS);

    const Owner owner(scratch.write("host.ini", "[FORMATS]\nTIFF=fmttiff.dll\nPhoto CD=fmtpcd.dll\n"
                                                "[TIFF]\nExt=*.tif\n[Photo CD]\nExt=*.PCD\n"));
    STDSETOWNER(owner.window.get());
    const OwnedImage image = read(photo);
    // The owner is taken back before the first assertion, since a failed ASSERT leaves the test at
    // once and would leave the library with a window that is gone.
    STDSETOWNER({});
    ASSERT_TRUE(image);
    EXPECT_EQ(Image(image.get()).type(), IMT_RGB);
    EXPECT_EQ(Image(image.get()).width(), 768);

    EXPECT_EQ(read(scratch / "missing.tif").get().status(), IMGERR_NOACCESS);
    EXPECT_EQ(STDREADIMAGE({}, nullptr, nullptr, nullptr).status(), IMGERR_BADARG);
}

TEST_F(ReadImage, RunningOutOfMemoryLeavesNoImageBehind)
{
    const std::string path =
        make("colours.bmp", "P3 2 2 255 255 0 0 0 10 250 1 2 3 4 5 6", "-type TrueColor");
    // The file is made outside the loop, so that only the reading meets failing allocations. An
    // image must come back exactly when no allocation failed.
    failEach(Fault::Allocation, [&](Failure& failure) {
        const OwnedImage image = failure.during([&] { return read(path); });
        EXPECT_EQ(static_cast<bool>(image), !failure.happened());
    });
}

TEST(LoadOption, IsTakenByOneLoading)
{
    STDSETLOADOPTION(STDLOAD_QUIET);
    // Taking the option also puts it back to normal, so the second call no longer sees
    // STDLOAD_QUIET.
    EXPECT_EQ(STDTAKELOADOPTION(), STDLOAD_QUIET);
    EXPECT_EQ(STDTAKELOADOPTION(), STDLOAD_NORMAL);
}

} // namespace
} // namespace qv::test
