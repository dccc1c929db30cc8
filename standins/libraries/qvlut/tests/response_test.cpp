/*
 * Writes calibration texts to a scratch file and checks the tables that the library makes of them.
 * The fixture loads the library by file name and calls its function through the export, so the
 * name under which it is exported is tested too. The table belongs to the fixture and keeps its
 * content between calls; tests fill it with 7 to see which bytes were left alone.
 */
#include "common/qvlut.h"
#include "platform/kernel/module.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Table = std::array<uint8_t, kResponseTableBytes>;

class Response : public testing::Test {
protected:
    /// The library as scanning finds it, by its name in the program's directory.
    explicit Response(const char* name = "QVLUT.DLL") : library(LoadLibrary(moduleDirectory() + name)) {}

    int16_t respond(std::string_view contents, int16_t planes)
    {
        const std::string path = scratch.write("scanner.scf", contents);
        // The declaration in the header gives the export its type, so the call follows its
        // signature.
        return findExport<decltype(LUTGETRESPONSE)>(library.get(), "LUTGETRESPONSE")(path.c_str(),
                                                                                     table.data(), planes);
    }

    ScratchDirectory scratch;
    Library library;
    Table table{};
};

// Also holds what the parser has to skip: a comment line, an empty line, runs of blanks, a comment
// after the points and a leading tab. Blue starts at 10 and ends at 200, which leaves room for
// level stretches at both ends.
constexpr std::string_view kThreePlanes = "# Measured on the step wedge\n"
                                          "\n"
                                          "red   0 0   64 50  128 121   255 255\n"
                                          "green 0 0  255 128   # half as bright\n"
                                          "\tblue 10 3  200 190\n";

TEST_F(Response, PlanesRunStraightBetweenTheirPointsAndLevelBeyondThem)
{
    ASSERT_EQ(respond(kThreePlanes, 3), 3);
    // Blue at 105 lies on a half: 187 * 95 / 190 = 93.5 rounds up to 94, and 3 + 94 = 97. Green at
    // 3 is 384 / 255, about 1.5 and just above the half, so 2.
    for (const auto& [plane, level, expected] : {std::tuple{0, 32, 25},
                                                 {0, 64, 50},
                                                 {0, 96, 86},
                                                 {0, 200, 197},
                                                 {0, 255, 255},
                                                 {1, 1, 1},
                                                 {1, 3, 2},
                                                 {1, 255, 128},
                                                 {2, 0, 3},
                                                 {2, 10, 3},
                                                 {2, 105, 97},
                                                 {2, 201, 190},
                                                 {2, 255, 190}})
        EXPECT_EQ(table[256 * plane + level], expected) << plane << " " << level;
}

TEST_F(Response, AnswersThePlanesItFilledFromTheFirstOn)
{
    table.fill(7);
    ASSERT_EQ(respond(kThreePlanes, 1), 1);
    EXPECT_EQ(table[64], 50);
    // Only one plane was asked for, so green stays out although the file has it.
    EXPECT_EQ(table[256 + 64], 7);

    EXPECT_EQ(respond("gray 0 255 255 0", 3), 1);
    EXPECT_EQ(table[0], 255);
    EXPECT_EQ(table[256], 7);
    // Green is missing, so the count stops after red even though blue is sound.
    EXPECT_EQ(respond("red 0 0 255 255\nblue 0 0 255 255", 3), 1);
    EXPECT_EQ(respond("", 3), 0);
    EXPECT_EQ(respond(kThreePlanes, 0), 0);
    EXPECT_EQ(respond(kThreePlanes, 4), 0);
}

TEST_F(Response, AFileWithAFaultFillsNothing)
{
    table.fill(7);
    // Among these are a single point, an odd number of levels, scanned levels that fall or repeat,
    // levels out of range, an unknown name and a plane named twice. In the last kinds the first
    // line alone would be sound, yet nothing is filled.
    for (const std::string_view contents :
         {"red 0 0", "red 0 0 10", "red 10 0 5 9", "red 0 0 10 20 10 30", "red 0 0 256 1", "red 0 0 255 -1",
          "red 0x1 0 255 255", "purple 0 0 255 255", "red 0 0 255 255\nred 0 0 255 255",
          "red 0 0 255 255\ngray 0 0 255 255", "red 0 0 255 255 green"})
        EXPECT_EQ(respond(contents, 1), 0) << contents;
    EXPECT_EQ(findExport<decltype(LUTGETRESPONSE)>(library.get(), "LUTGETRESPONSE")(
                  (scratch / "missing.scf").c_str(), table.data(), 1),
              0);
    // The rounds share one table, so a single look at the end covers them and the missing file.
    EXPECT_TRUE(std::ranges::all_of(table, [](uint8_t entry) { return entry == 7; }));
}

class ResponseAsLut : public Response {
protected:
    ResponseAsLut() : Response("LUT.DLL") {}
};

TEST_F(ResponseAsLut, TheOtherNameLoadsTheSameLibrary)
{
    // Stops here if the library did not load, before an export is looked up in it.
    ASSERT_TRUE(library);
    EXPECT_EQ(respond(kThreePlanes, 3), 3);
}

} // namespace
} // namespace qv::test
