/*
 * Drives Filemill inside the running application and judges it by the files it leaves. Pictures
 * are saved through a format plug-in and converted by a played QvWsConvertFile statement or
 * through the batch dialog; the results are then opened again through the target's plug-in and
 * checked for colours, class or size. Message boxes are caught in a log, so a test can demand that
 * none appeared, or a certain one. The last test needs no application and reads a small profile
 * into a format registry.
 */
#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/kit/format_registry.h"
#include "formats/testing/files.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Source {
    const char* plugIn;
    const char* name;
    Picture picture;
};

// Matches case exactly, so the table of conversions has to give its destination formats in
// capitals.
const char* plugInOf(std::string_view extension)
{
    constexpr std::pair<const char*, const char*> kPlugIns[] = {{"TIF", "FMTTIFF.DLL"},
                                                                {"BMP", "FMTBMP.DLL"},
                                                                {"TGA", "FMTTGA.DLL"},
                                                                {"GIF", "FMTGIF.DLL"},
                                                                {"PCX", "FMTPCX.DLL"}};
    for (const auto& [name, plugIn] : kPlugIns) {
        if (name == extension)
            return plugIn;
    }
    return "";
}

// The helpers steer the base fixture through plugIn_ and path_, so store and loaded each leave
// those two set to the file they handled last.
class Filemill : public FormatTest, protected RunningApp {
protected:
    Filemill() : FormatTest("FMTTIFF.DLL", "source.tif") {}

    std::string pathOf(const char* name) const { return joinPath(directory_.path(), name); }

    void store(const Source& source)
    {
        plugIn_ = source.plugIn;
        path_ = pathOf(source.name);
        ASSERT_EQ(save(source.picture), IFF_OK) << source.name;
    }

    Picture loaded(const char* plugIn, const char* name)
    {
        plugIn_ = plugIn;
        path_ = pathOf(name);
        return load();
    }

    // Plays one statement and returns what play reports. Names are relative to the scratch
    // directory, and halftoning style and screen are fixed at 0.
    std::string convert(const char* source, const char* sourceFormat, const char* destination,
                        const char* destinationFormat, const char* compression, const char* colorClass,
                        int resolution = 300)
    {
        // The log lasts for the whole test, so messages of an earlier conversion would otherwise
        // count against this one.
        messages.texts.clear();
        return play(formatText("QvWsConvertFile(\"%s\",\"%s\",\"%s\",\"%s\",%s, %s, 0, 0, %d)\n",
                               pathOf(destination).c_str(), destinationFormat, pathOf(source).c_str(),
                               sourceFormat, compression, colorClass, resolution));
    }

    MessageLog messages;
};

// The rows cover, among others, 4-bit gray into BMP, a palette widened to RGB, gray into a palette
// with LZW, and bilevel into gray. Comparing colours instead of stored samples lets source and
// result differ in class and still match.
TEST_F(Filemill, EveryClassReachesItsTargetWithTheSameColours)
{
    struct Case {
        Source source;
        const char* sourceFormat;
        const char* destination;
        const char* destinationFormat;
        const char* colorClass;
        // Stays last so that rows can leave it out; only the GIF row gives its own.
        const char* compression = "IFFCOMP_NONE";
    };
    const Case cases[] = {
        {{"FMTTIFF.DLL", "gray4.tif", samplePicture(IFFCL_GRAY, 4)}, "TIF", "gray4.bmp", "BMP", "IFFCL_GRAY"},
        {{"FMTBMP.DLL", "palette.bmp", samplePicture(IFFCL_PALETTE, 8)},
         "BMP",
         "palette.tif",
         "TIF",
         "IFFCL_RGB"},
        {{"FMTTIFF.DLL", "rgb.tif", samplePicture(IFFCL_RGB, 8)}, "TIF", "rgb.tga", "TGA", "IFFCL_RGB"},
        {{"FMTTIFF.DLL", "gray.tif", samplePicture(IFFCL_GRAY, 8)},
         "TIF",
         "gray.gif",
         "GIF",
         "IFFCL_PALETTE",
         "IFFCOMP_LZW"},
        {{"FMTTIFF.DLL", "bilevel.tif", samplePicture(IFFCL_BILEVEL, 1)},
         "TIF",
         "bilevel.pcx",
         "PCX",
         "IFFCL_GRAY"},
        {{"FMTBMP.DLL", "upright.bmp", samplePicture(IFFCL_GRAY, 8)},
         "BMP",
         "upright.tif",
         "TIF",
         "IFFCL_GRAY"},
    };
    for (const Case& conversion : cases) {
        // Names the row in a failure, since all rows run through the same expectations.
        SCOPED_TRACE(conversion.destination);
        store(conversion.source);
        EXPECT_EQ(convert(conversion.source.name, conversion.sourceFormat, conversion.destination,
                          conversion.destinationFormat, conversion.compression, conversion.colorClass),
                  "");
        EXPECT_THAT(messages.texts, ElementsAre());
        EXPECT_EQ(colorsOf(loaded(plugInOf(conversion.destinationFormat), conversion.destination)),
                  colorsOf(conversion.source.picture));
    }
}

// An interlaced GIF delivers rows 0, 8, 16 and so on first, then 4, 12, then 2, 6, and the odd
// rows last. Writing the lines in order of arrival would shuffle the picture and break the
// comparison.
TEST_F(Filemill, InterlacedLinesArePlacedByTheirPass)
{
    const Picture gray = samplePicture(IFFCL_GRAY, 8);
    path_ = pathOf("interlaced.gif");
    makeWith("ppmtogif -interlace", gray);
    EXPECT_EQ(convert("interlaced.gif", "GIF", "upright.tif", "TIF", "IFFCOMP_NONE", "IFFCL_RGB"), "");
    EXPECT_THAT(messages.texts, ElementsAre());
    EXPECT_EQ(colorsOf(loaded("FMTTIFF.DLL", "upright.tif")), colorsOf(gray));
}

// The brightest five-bit sample has to reach full white: 31 becomes 255, not the 248 that its top
// bits alone would give.
TEST_F(Filemill, SixteenBitTgaKeepsTheWholeRangeOfItsFiveBitSamples)
{
    // Five-bit samples, stored by the TGA plug-in as the top bits of these bytes.
    Picture rgb = samplePicture(IFFCL_RGB, 8, IFFCOMP_NONE, 37, 5);
    rgb.bits = 5;
    store({"FMTTGA.DLL", "sixteen.tga", rgb});
    EXPECT_EQ(convert("sixteen.tga", "TGA", "wide.tif", "TIF", "IFFCOMP_NONE", "IFFCL_RGB"), "");
    EXPECT_THAT(messages.texts, ElementsAre());
    // The naive reference: each sample's five bits stretched over 0 to 255.
    Bytes expected = colorsOf(rgb);
    // The shift brings back the five bits, and adding 15 rounds to the nearest value. A byte of
    // 128 holds 16, and (16 * 255 + 15) / 31 gives 132; a byte of 248 holds 31 and gives 255.
    for (uint8_t& sample : expected)
        sample = static_cast<uint8_t>(((sample >> 3) * 255 + 15) / 31);
    EXPECT_EQ(colorsOf(loaded("FMTTIFF.DLL", "wide.tif")), expected);
}

// The size follows the ratio of the two resolutions: 64 by 40 at 300 dots per inch, put out at
// 150, gives 32 by 20.
TEST_F(Filemill, BilevelOutputIsScaledByTheResolutionAndHalftoned)
{
    Picture gray = smoothPicture(IFFCL_GRAY, 64, 40);
    plugIn_ = "FMTTIFF.DLL";
    path_ = pathOf("gray.tif");
    // The source has to carry its own resolution, as the expected size is worked out from it.
    ASSERT_EQ(save(gray, [](OpenFile& file) { file.setResolution(300, 300); }), IFF_OK);
    EXPECT_EQ(convert("gray.tif", "TIF", "half.tif", "TIF", "IFFCOMP_NONE", "IFFCL_BILEVEL", 150), "");
    OpenFile half("FMTTIFF.DLL", pathOf("half.tif"));
    EXPECT_EQ(half.desc.colorClass, IFFCL_BILEVEL);
    EXPECT_EQ(half.desc.width, 32);
    EXPECT_EQ(half.desc.height, 20);
    EXPECT_THAT(half.resolution(), ElementsAre(150, 150));
}

// The destination differs from the source only in case, so a plain comparison of strings would
// miss that both are one file.
TEST_F(Filemill, AFileIsNeverConvertedOntoItself)
{
    store({"FMTTIFF.DLL", "same.tif", samplePicture(IFFCL_GRAY, 8)});
    const std::string before = directory_.read("same.tif");
    convert("same.tif", "TIF", "SAME.TIF", "tif", "IFFCOMP_NONE", "IFFCL_GRAY");
    EXPECT_THAT(messages.texts, ElementsAre("Source and destination directories cannot be the same."));
    // Compares bytes, not colours, so even a rewrite that kept the picture but altered the file
    // would fail.
    EXPECT_EQ(directory_.read("same.tif"), before);
}

TEST_F(Filemill, TheDialogConvertsTheChosenFilesAndRecordsEach)
{
    constexpr int kConvert = 1, kSources = 101, kClasses = 106, kFormats = 112;
    // Puts the subdirectory in place for the plug-in; store then writes the real picture over the
    // empty file.
    directory_.write("in/gray.tif", "");
    store({"FMTTIFF.DLL", "in/gray.tif", samplePicture(IFFCL_GRAY, 8)});
    store({"FMTBMP.DLL", "in/palette.bmp", samplePicture(IFFCL_PALETTE, 8)});
    const std::string profile = joinPath(scratch.path(), "qvwin.ini");
    // The dialog takes its directories from the profile, so they have to be written before the
    // menu opens it.
    WritePrivateProfileString("Batch", "SourcePath", pathOf("in"), profile);
    WritePrivateProfileString("Batch", "DestPath", directory_.path(), profile);
    // Registered ahead of pick, which is what brings the dialog up.
    whenDialog([&](HWND dialog) {
        expectTidyLayout(dialog);
        choose(dialog, kSources, "gray.tif");
        choose(dialog, kSources, "palette.bmp");
        choose(dialog, kFormats, "TIFF");
        choose(dialog, kClasses, "Gray Scale");
        clickControl(dialog, kConvert);
    });
    const std::string recording = record([&] { EXPECT_TRUE(pick({"File", "Batch Conversion..."})); });
    const std::string in = pathOf("in") + "\\", out = directory_.path() + "\\";
    // One statement for each file, destination first. The name is kept and its extension follows
    // the chosen format, so palette.bmp becomes palette.tif.
    EXPECT_EQ(recording, formatText("QvWsConvertFile(\"%sgray.tif\",\"TIF\",\"%sgray.tif\",\"TIF\",IFFCOMP_"
                                    "NONE, IFFCL_GRAY, 0, 0, 300)\n"
                                    "QvWsConvertFile(\"%spalette.tif\",\"TIF\",\"%spalette.bmp\",\"BMP\","
                                    "IFFCOMP_NONE, IFFCL_GRAY, 0, 0, 300)\n",
                                    out.c_str(), in.c_str(), out.c_str(), in.c_str()));
    EXPECT_EQ(colorsOf(loaded("FMTTIFF.DLL", "gray.tif")), colorsOf(samplePicture(IFFCL_GRAY, 8)));
    // The palette source arrives as gray, since the class chosen in the dialog holds for both
    // files.
    EXPECT_EQ(loaded("FMTTIFF.DLL", "palette.tif").colorClass, IFFCL_GRAY);
    // The chosen format is remembered as a number, not by its name.
    EXPECT_EQ(GetPrivateProfileString("Batch", "DestFormat", "", profile), "0");
}

// Enter on a directory in the list has to open it and not close the dialog, which the window check
// right after the key confirms.
TEST_F(Filemill, EnterInTheDestinationListEntersTheDirectoryAndEscapeStillCancels)
{
    constexpr int kDestinationPath = 102, kDestinations = 103;
    directory_.write("in/gray.tif", "");
    directory_.write("out/deeper/keep", "");
    const std::string profile = joinPath(scratch.path(), "qvwin.ini");
    WritePrivateProfileString("Batch", "SourcePath", pathOf("in"), profile);
    WritePrivateProfileString("Batch", "DestPath", pathOf("out"), profile);
    whenDialog([&](HWND dialog) {
        choose(dialog, kDestinations, "[deeper]");
        key(VK_RETURN);
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_THAT(GetDlgItemText(dialog, kDestinationPath), HasSubstr("deeper"));
        key(VK_ESCAPE);
    });
    EXPECT_EQ(record([&] { EXPECT_TRUE(pick({"File", "Batch Conversion..."})); }), "");
    // Cancelling records no statement, yet the directory that was entered is kept in the profile.
    EXPECT_THAT(GetPrivateProfileString("Batch", "DestPath", "", profile), HasSubstr("deeper"));
}

TEST(FormatRegistry, ReadsTheProfileInKeyOrder)
{
    const ScratchDirectory scratch;
    // Only TIFF has a section of its own; the second format has just a plug-in, and a .bmp name
    // finds nothing below.
    const std::string profile = scratch.write(
        "host.ini", "[FORMATS]\nTIFF=fmttiff.dll\nA very long format name of forty characters=fmtbmp.dll\n"
                    "[TIFF]\nExt=*.TIF\nOptions= 0 \t3 -2 16x 5\n");
    const kit::FormatRegistry formats = kit::FormatRegistry::load(profile);
    ASSERT_EQ(formats.entries().size(), 2U);
    const kit::FormatEntry& tiff = formats.entries()[0];
    EXPECT_EQ(tiff.pattern, "*.tif");
    // Blanks and tabs separate the numbers, 16x counts as 16, and the five values given are filled
    // up with zeros to eight.
    EXPECT_THAT(tiff.options, ElementsAre(0, 3, -2, 16, 5, 0, 0, 0));
    EXPECT_EQ(tiff.extensionName(), "TIF");
    // The longer name is cut to 31 characters.
    EXPECT_EQ(formats.entries()[1].name.size(), 31U);
    EXPECT_EQ(formats.findByExtension("tif"), 0U);
    // What follows the last dot counts, so the extension here is tif and not 2.tif.
    EXPECT_EQ(formats.findByFileName("scan.2.tif"), 0U);
    EXPECT_EQ(formats.findByFileName("scan.bmp"), std::nullopt);
    std::vector<std::string> gray;
    for (const kit::CompressionBit& bit : kit::compressionsOf(tiff.compressionMask(IFFCL_GRAY)))
        gray.push_back(bit.label);
    EXPECT_THAT(gray, ElementsAre("None", "RLE"));
    // The plug-in is looked for beside the profile, and its path comes out in capitals.
    EXPECT_EQ(formats.plugInPath(tiff), upperCase(joinPath(lowerCase(scratch.path()), "fmttiff.dll")));
}

} // namespace
} // namespace qv::test
