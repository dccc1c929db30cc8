/*
 * Writes images with the host's file functions, reads them back and compares the two, without a
 * running program. Other readers and writers serve as a check from outside: the standard file
 * library reads the host's files, and the `convert` command makes files for the host to read. The
 * last tests cover saves and loads that are refused or fail midway, with attention to what is left
 * on the disk.
 */
#include "common/qvstdfil.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "standins/host/files/file_formats.h"
#include "standins/host/files/image_files.h"
#include "standins/host/user_error.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace host;
using ::testing::HasSubstr;

// Turns a `UserError` into its message, and success into an empty text. Any other exception goes
// through and fails the test.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
        return "";
    } catch (const UserError& error) {
        return error.what();
    }
}

class Files : public ::testing::Test {
protected:
    // The file stays in the scratch directory, and some tests use it again under the same name.
    // The caller owns the new image.
    OwnedImage savedAndLoaded(const OwnedImage& image, const std::string& name) const
    {
        writeImageFile(Image(image.get()), scratch / name, "", nullptr);
        return readImageFile(scratch / name, "", nullptr).image;
    }

    /// Calls `check(format, image)` with a random image of each of the four common types that a readable
    /// format holds, for every format but those named.
    template <class Check>
    static void forEveryReadableFormat(std::initializer_list<std::string_view> skipped, Check check)
    {
        for (const FileFormat& format : fileFormats()) {
            const std::string name = format.name;
            if (!format.readable || std::ranges::find(skipped, name) != skipped.end())
                continue;
            for (const PixelType type : {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB}) {
                if (!format.holds(type))
                    continue;
                SCOPED_TRACE(name + " " + pixelTypeName(type));
                // A width of 37 fills no whole number of bytes at one bit a pixel, nor of 4-byte
                // groups at one or three bytes a pixel, so mistakes in the padding of rows show.
                check(format, randomImage(type, 37, 19));
            }
        }
    }

    // The test framework makes a new fixture for each test, so none sees another's files.
    ScratchDirectory scratch;
};

TEST_F(Files, EveryLosslessFormatGivesBackTheColoursOfEveryTypeThatItHolds)
{
    // JPG loses detail, and RAW needs a separate description file, so neither can take part.
    forEveryReadableFormat({"JPG", "RAW"}, [&](const FileFormat& format, const OwnedImage& image) {
        const OwnedImage loaded = savedAndLoaded(image, "image" + std::string(format.extension()));
        EXPECT_EQ(Image(loaded.get()).type(), Image(image.get()).type());
        // Colours are compared instead of stored bytes, so a format is free to arrange its palette
        // differently.
        EXPECT_EQ(coloursOf(loaded.get()), coloursOf(image.get()));
    });
}

TEST_F(Files, TiffKeepsDeepPixelsAndTheResolutionAtAnyWidth)
{
    for (const PixelType type : {IMT_GRAY12, IMT_FLOAT}) {
        // At 9000 pixels a float row takes 36,000 bytes, more than a signed 16-bit count can hold.
        const OwnedImage image = randomImage(type, 9000, 2);
        // The two directions differ, so that a swap would be noticed.
        Image(image.get()).setResolution({11811, 5906});
        const OwnedImage loaded = savedAndLoaded(image, "deep.tif");
        EXPECT_EQ(Image(loaded.get()).type(), type);
        EXPECT_EQ(bytesOf(loaded.get()), bytesOf(image.get()));
        EXPECT_EQ(Image(loaded.get()).resolution(), (Resolution{11811, 5906}));
    }
    // 40000 is beyond the 4095 that 12 bits can hold. The image comes back with float pixels,
    // which keep both values.
    const OwnedImage wide = savedAndLoaded(makeImage<uint16_t>(IMT_GRAY12, 2, {7, 40000}), "wide.tif");
    EXPECT_EQ(pixelsOf<float>(wide.get()), (std::vector<float>{7, 40000}));
}

TEST_F(Files, DescriptionsTravelInTheFormatsThatKeepTexts)
{
    const std::array<std::string, kDescriptionCount> texts{"a slide", "lab 3", "J. Doe", "plate 7"};
    const OwnedImage image = randomImage(IMT_GRAY, 6, 5);
    for (int field = 0; field < kDescriptionCount; ++field)
        Image(image.get()).setDescription(field, texts[size_t(field)]);
    const auto descriptions = [](const OwnedImage& loaded) {
        std::array<std::string, kDescriptionCount> found;
        for (int field = 0; field < kDescriptionCount; ++field)
            found[size_t(field)] = Image(loaded.get()).description(field);
        return found;
    };
    EXPECT_EQ(descriptions(savedAndLoaded(image, "texts.tif")), texts);
    // GIF keeps just the first of the four texts, and BMP none.
    EXPECT_EQ(descriptions(savedAndLoaded(image, "texts.gif")),
              (std::array<std::string, kDescriptionCount>{"a slide", "", "", ""}));
    EXPECT_EQ(descriptions(savedAndLoaded(image, "texts.bmp")),
              (std::array<std::string, kDescriptionCount>{}));

    // Starts from the BMP that the check above has just saved, so the order matters. The comment
    // that `convert` writes has to arrive as description 0.
    ASSERT_EQ(
        runCommand("cd " + scratch.path() + " && convert texts.bmp -set comment 'from elsewhere' other.tif")
            .exitCode,
        0);
    EXPECT_EQ(Image(readImageFile(scratch / "other.tif", "", nullptr).image.get()).description(0),
              "from elsewhere");
}

TEST_F(Files, TheStandardFileLibraryReadsWhatTheHostReadsAsTheHostDoes)
{
    // The function found below can be called only while this object keeps the library loaded.
    // Inside the lambda the same name means the image that the library read.
    const Library library(LoadLibrary("QVSTDFIL.DLL"));
    const auto readImage = findExport<decltype(STDREADIMAGE)>(library.get(), "STDREADIMAGE");
    ASSERT_TRUE(readImage);
    // JPG can take part here, because two readings of the same file are compared with each other
    // and not with the original pixels.
    forEveryReadableFormat({"RAW"}, [&](const FileFormat& format, const OwnedImage& image) {
        Image(image.get()).setResolution({11811, 5906});
        Image(image.get()).setDescription(0, "a slide");
        const std::string path = scratch / ("image" + std::string(format.extension()));
        writeImageFile(Image(image.get()), path, "", nullptr);
        const OwnedImage byHost = readImageFile(path, "", nullptr).image;
        const OwnedImage byLibrary(readImage({}, path.c_str(), nullptr, nullptr));
        // Leaves only the lambda when it fails, so the remaining formats are still tried.
        ASSERT_TRUE(byLibrary);
        const Image host(byHost.get()), library(byLibrary.get());
        EXPECT_EQ(library.type(), host.type());
        EXPECT_EQ(coloursOf(library.id()), coloursOf(host.id()));
        EXPECT_EQ(library.resolution(), host.resolution());
        EXPECT_EQ(library.description(0), host.description(0));
        EXPECT_EQ(library.path(), host.path());
    });
}

TEST_F(Files, OtherProgramsFilesComeInTheRightLineOrder)
{
    // The rows all differ, so one out of place shows. The largest value, 10 * 20 + 4 = 204, still
    // fits a byte, and 21 rows are enough for all four passes of an interlaced GIF.
    const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, 5, 21, [](int x, int y) { return 10 * y + x; });
    writeImageFile(Image(image.get()), scratch / "ramp.bmp", "", nullptr);
    for (const std::string target :
         {"-interlace GIF gif", "-orient bottom-left -flip tga", "-alpha on tif", "pcx", "sun"}) {
        // The prefix of the target tells `convert` the format, since the name other.data does not.
        // Each round overwrites the file of the one before.
        ASSERT_EQ(
            runCommand("cd " + scratch.path() + " && convert ramp.bmp " + target + ":other.data").exitCode,
            0);
        // A TGA file has no signature at its start, so its format is named.
        EXPECT_EQ(
            coloursOf(readImageFile(scratch / "other.data", target.ends_with("tga") ? "TGA" : "", nullptr)
                          .image.get()),
            coloursOf(image.get()))
            << target;
    }
}

TEST_F(Files, RefusalsGiveTheirReason)
{
    const OwnedImage floats = randomImage(IMT_FLOAT, 40, 40);
    const auto saving = [&](const char* name, const char* format) {
        return failureOf([&] { writeImageFile(Image(floats.get()), scratch / name, format, nullptr); });
    };
    EXPECT_THAT(saving("a.bmp", ""), HasSubstr("BMP cannot hold float pixels"));
    EXPECT_THAT(saving("a.xyz", ""), HasSubstr("no known format"));
    EXPECT_THAT(saving("a.tif", "XYZ"), HasSubstr("no format \"XYZ\""));
    EXPECT_THAT(saving("nowhere/a.tif", ""), HasSubstr("No such file or directory"));
    // Counts on there being no fmtflat.des in the current directory.
    const std::string described = failureOf(
        [&] { writeImageFile(Image(randomImage(IMT_GRAY, 40, 40).get()), scratch / "a.raw", "", nullptr); });
    EXPECT_THAT(described,
                HasSubstr("The description of raw data, " + fullPath("fmtflat.des") + ", is missing"));
    // None of the refused saves may leave even an empty file. This has to come before the next
    // save, which does leave one.
    EXPECT_TRUE(scratch.names().empty());

    savedAndLoaded(randomImage(IMT_GRAY, 40, 40), "whole.bmp");
    const auto loading = [&](const std::string& path) {
        return failureOf([&] { readImageFile(path, "", nullptr); });
    };
    // The cut keeps the headers but loses part of the pixels.
    EXPECT_THAT(loading(scratch.write("cut.bmp", scratch.read("whole.bmp").substr(0, 2000))),
                HasSubstr("damaged or incomplete"));
    EXPECT_THAT(loading(scratch.write("text", "Dear reader")), HasSubstr("not an image of a known format"));
    std::string wide = scratch.read("whole.bmp");
    // A BMP keeps its width in bytes 18 to 21, lowest first, so a 1 in byte 20 adds 65,536 to the
    // 40 that is there.
    wide[20] = 0x01; // 65,576 pixels wide
    EXPECT_THAT(loading(scratch.write("wide.bmp", wide)),
                HasSubstr("too large: a side may have at most 32767"));
    EXPECT_THAT(loading(scratch / "missing.bmp"), HasSubstr("No such file or directory"));
}

TEST_F(Files, AFailedSaveLeavesTheExistingFileAndNothingElse)
{
    const OwnedImage image = randomImage(IMT_GRAY, 300, 300);
    for (const std::string name : {"kept.bmp", "kept.tif"}) {
        // Written once, ahead of the failing saves, so the old content must survive all of them.
        scratch.write(name, "old");
        failEach(Fault::Write, [&](Failure& fault) {
            std::string failure;
            // The fault is confined to the save; the checks after it read the file undisturbed.
            fault.during([&] {
                failure = failureOf([&] { writeImageFile(Image(image.get()), scratch / name, "", nullptr); });
            });
            // Both ways are checked: a message and the old content when a write failed, no message
            // and new content when none did.
            EXPECT_EQ(failure.empty(), !fault.happened()) << failure;
            EXPECT_EQ(scratch.read(name) == "old", fault.happened());
        });
    }
    // Whatever the saves wrote on the way must be gone, after failures and successes alike.
    EXPECT_THAT(scratch.names(), ::testing::UnorderedElementsAre("kept.bmp", "kept.tif"));
}

} // namespace
} // namespace qv::test
