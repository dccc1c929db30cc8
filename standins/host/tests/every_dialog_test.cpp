// The extensions of image processing, all at once: their dialogs outlive neither the images nor the host.

#include "testing/application/running_app.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr int kLineTool = 108, kSelectColour = 109;

class EveryDialog : public ::testing::Test, protected RunningApp {
protected:
    /// A colour image with a mask shown over it, and a gray one with its spectrum, which is left active.
    void openImages()
    {
        open(randomImage(IMT_RGB, 32, 32), "colours");
        run("r.left=2\nr.top=2\nr.right=20\nr.bottom=20\nQvArzCreateBox(r)\n"
            "QvSegSelect(SEG_SELNEW, 4)\nQvSegPreview(1)");
        open(randomImage(IMT_GRAY, 32, 32), "levels");
        run("QvFftForward(FFT_SPECTRUM, 0)");
    }

    /// Each modeless dialog and tool window of the extensions. Of the prompts that wait for a right click in
    /// an image, the latest is open; the outline tool's dialog is on the active image.
    std::vector<HWND> openAll()
    {
        std::vector<HWND> dialogs;
        for (const std::string_view item : {"Filter...", "Operations...", "Background...", "FFT..."})
            dialogs.push_back(openDialog({"Process", item}));
        dialogs.push_back(openDialog({"Area", "Manager..."}));
        const HWND palette = openDialog({"Edit", "Draw..."});
        dialogs.push_back(palette);
        clickControl(palette, kLineTool);
        const HWND linePrompt = findDialog("Line Drawing");
        EXPECT_TRUE(linePrompt);

        const HWND segmentation = openDialog({"Process", "Color Segmentation..."});
        dialogs.push_back(segmentation);
        run("QvAppSelectDoc(0)");
        EXPECT_TRUE(pick({"Area", "Outline"}));
        dialogs.push_back(findDialog("Outline"));
        clickControl(segmentation, kSelectColour);
        dialogs.push_back(findDialog("Select Color"));
        EXPECT_FALSE(IsWindow(linePrompt));
        for (size_t i = 0; i < dialogs.size(); ++i)
            EXPECT_TRUE(IsWindow(dialogs[i])) << i;
        return dialogs;
    }
};

TEST_F(EveryDialog, ClosingTheImagesOrTheHostLeavesNothingBehind)
{
    openImages();
    const std::vector<HWND> dialogs = openAll();
    while (imageCount() > 0) {
        run("QvDocClose()");
        for (const HWND dialog : dialogs) {
            if (IsWindow(dialog))
                InvalidateRect(dialog, nullptr, true);
        }
        settle();
    }

    restart();
    openImages();
    openAll();
    restart();
    EXPECT_FALSE(findDialog());
}

} // namespace
} // namespace qv::test
