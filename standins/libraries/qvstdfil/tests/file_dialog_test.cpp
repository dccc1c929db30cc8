/*
 * Answers the file dialog through a driver and checks what STDFILEDIALOG leaves in the caller's
 * two buffers, first on cancel and then on a choice.
 */
#include "common/qvstdfil.h"
#include "platform/kernel/path.h"
#include "testing/driver/dialog_driver.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(FileDialog, SplitsTheChoiceAndLeavesTheBuffersAloneOnCancel)
{
    DialogDriver driver;
    const ScratchDirectory scratch;
    char directory[kMaxPath] = ".";
    char name[kMaxPath] = "color";

    // An empty answer stands for Cancel.
    driver.answerFileDialog("");
    EXPECT_EQ(STDFILEDIALOG({}, directory, name, "Load Ranges", "Color Segment Files (*.RGE)", 1), 0);
    EXPECT_STREQ(name, "color");

    driver.answerFileDialog(scratch / "a name of some length");
    EXPECT_NE(STDFILEDIALOG({}, directory, name, "Save Ranges", "Color Segment Files (*.RGE)", 0), 0);
    EXPECT_EQ(directory, scratch.path());
    // The name was given without an extension; it comes from the filter's pattern, in lower case.
    EXPECT_STREQ(name, "a name of some length.rge");
}

} // namespace
} // namespace qv::test
