// Plays the example macros as their comments say, and has ImageMagick count what they make.

#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Plays the macro from within the examples directory, so bare file names resolve there, then lets
// `convert` measure the output. The first number printed is the result; std::stod throws if the
// output does not begin with one.
double measure(const std::string& macro, const std::string& image, const std::string& measurement)
{
    const ScratchDirectory scratch;
    const std::string program = joinPath(directoryOf(GetModuleFileName({})), "../bin/qvwin");
    const CommandResult result = runCommand("cd " + projectFile("examples") + " && " + program + " --batch " +
                                            macro + " " + image + " --output " + scratch / "out.tif" +
                                            " && convert " + scratch / "out.tif" + " " + measurement);
    EXPECT_EQ(result.exitCode, 0);
    return std::stod(result.output);
}

// The listing has a line for each connected area, and grep counts the white ones. With
// 4-connectivity, areas that touch only at a corner count as two.
const std::string kWhiteShapes =
    "-define connected-components:verbose=true -connected-components 4 null: | grep -c 'gray(255)'";

TEST(Examples, TheSixtyCellsComeApart)
{
    EXPECT_NEAR(measure("separate_cells.scr", "cells.bmp", kWhiteShapes), 60, 1);
}

TEST(Examples, TheElevenRedBeadsAreFound)
{
    // 42 beads take four colours in turn, so the red ones have the indices 0, 4, up to 40: eleven.
    EXPECT_EQ(measure("red_beads.scr", "beads.tif", kWhiteShapes), 11);
}

TEST(Examples, TheClothIsFreeOfStripes)
{
    // The stripes alone, a sine of amplitude 28, would deviate by about 20 gray levels.
    EXPECT_LT(measure("remove_stripes.scr", "stripes.bmp",
                      "-crop 16x12+110+96 -format '%[fx:255*standard_deviation]' info:"),
              3);
}

TEST(Examples, TheLibraryExampleOfTheReadmeCompilesAsItStands)
{
    const std::string readme = readWholeFile(projectFile("README.md")).value_or("");
    // A missing fence gives npos, and npos + 7 wraps round to 6, which the assertion catches.
    const size_t start = readme.find("```cpp\n") + 7;
    ASSERT_GT(start, 7U);
    const ScratchDirectory scratch;
    scratch.write("sharpen.cpp", readme.substr(start, readme.find("```", start) - start));
    const CommandResult result =
        runCommand("g++ -std=c++20 -fsyntax-only -I" + projectFile("") + " " + scratch / "sharpen.cpp 2>&1");
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace
} // namespace qv::test
