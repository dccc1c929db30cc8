/*
 * Drives the colour-model and channel commands in a running application. The menu tests work a
 * dialog through `inDialog`, then compare the recorded statement and the pixels with what the
 * image operations library makes of the same input. The failure tests call the exports of
 * CHANMIX.DLL directly to see the returned status. The sample images are built anew on each call
 * with equal content, so a fresh copy stands for the untouched original.
 */
#include "common/command_table.h"
#include "common/extension.h"
#include "common/vexop.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

constexpr int kFromHsi = 201, kToRgb = 401, kToHsi = 402, kToYiq = 404, kNewImage = 304;
constexpr int kValue = 207, kGreen = 413, kRed = 412, kTargets = 110;

// Red depends on x alone and green on y alone, so no two pixels are equal. Nothing wraps: red ends
// at 220, green at 45 and blue at 77 + 77 = 154.
OwnedImage colourful()
{
    return makeImage<Rgb>(IMT_RGB, 12, 8, [](int x, int y) {
        return Rgb{uint8_t(x * 20), uint8_t(255 - y * 30), uint8_t((x * 7 + y * 11) % 256)};
    });
}

// Each pixel has its own level, since y stays below 10; the last is 11 * 10 + 7 = 117.
OwnedImage ramp()
{
    return makeImage<uint8_t>(IMT_GRAY, 12, 8, [](int x, int y) { return uint8_t(x * 10 + y); });
}

/// The pixels in another model, as the image operations library converts them.
std::vector<Rgb> inModel(std::vector<Rgb> pixels, int to, int from = CM_RGB)
{
    OPCONVERTPIXELS(pixels.data(), int16_t(to), pixels.data(), int16_t(from), uint16_t(pixels.size()));
    return pixels;
}

std::vector<uint8_t> channelOf(const std::vector<Rgb>& pixels, int index)
{
    // A converted pixel keeps its three channels in the red, green and blue fields, so index 2 of
    // an HSV pixel, its value, is read from blue.
    std::vector<uint8_t> channel;
    for (const Rgb& pixel : pixels)
        channel.push_back(index == 0 ? pixel.red : index == 1 ? pixel.green : pixel.blue);
    return channel;
}

class Chanmix : public ::testing::Test, protected RunningApp {
protected:
    void inDialog(std::initializer_list<std::string_view> item, const std::function<void(HWND)>& act)
    {
        // The handler has to be in place before `pick`, which opens the dialog. OK is clicked last
        // because it closes the dialog that the picture is taken of.
        whenDialog([&](HWND dialog) {
            expectTidyLayout(dialog);
            act(dialog);
            savePicture(std::string("pictures/chanmix_") + GetWindowText(dialog) + ".png", dialog);
            clickControl(dialog, IDOK);
        });
        EXPECT_TRUE(pick(item));
    }

    MacroResult execute(uint16_t code, const MacroArgBlock& cells)
    {
        const Library module(LoadLibrary("CHANMIX.DLL"));
        return findExport<decltype(MACROEXECFUNCTION)>(module.get(), "MACROEXECFUNCTION")(frame(), code,
                                                                                          &cells, nullptr);
    }
};

TEST_F(Chanmix, ConvertsInPlaceWithUndoAndReplays)
{
    const std::vector<Rgb> before = pixelsOf<Rgb>(colourful().get());
    const std::string recording = expectReplay(
        [&] { open(colourful()); },
        [&] {
            inDialog({"Color", "Color Model..."}, [&](HWND dialog) { clickControl(dialog, kToHsi); });
        });
    // The arguments are the target model, the source model and whether a new image is made; 0
    // converts in place, so the count below stays at 1.
    EXPECT_EQ(recording, "QvCmTransform(CM_HSI, CM_RGB, 0)\n");
    EXPECT_EQ(pixelsOf<Rgb>(activeImage()), inModel(before, CM_HSI));
    EXPECT_EQ(imageCount(), 1U);
}

TEST_F(Chanmix, ConvertsBetweenTwoOtherModelsThroughRgbIntoANewImage)
{
    const std::vector<Rgb> before = pixelsOf<Rgb>(colourful().get());
    open(colourful(), "leaf");
    const std::string recording = record([&] {
        inDialog({"Color", "Color Model..."}, [&](HWND dialog) {
            clickControl(dialog, kFromHsi);
            clickControl(dialog, kToYiq);
            clickControl(dialog, kNewImage);
        });
    });
    EXPECT_EQ(recording, "QvCmTransform(CM_YIQ, CM_HSI, 1)\n");
    // The stored bytes are taken as HSI although they were made as RGB. The expected pixels go
    // through both steps, HSI to RGB and then RGB to YIQ.
    EXPECT_EQ(pixelsOf<Rgb>(activeImage()), inModel(inModel(before, CM_RGB, CM_HSI), CM_YIQ));
    EXPECT_THAT(GetWindowText(activeWindow()), ::testing::StartsWith("YIQ"));
    EXPECT_THAT(GetWindowText(activeWindow()), ::testing::EndsWith("-leaf"));
    EXPECT_EQ(imageCount(), 2U);
    EXPECT_THAT(scratch.read("qvwin.ini"), HasSubstr("Dest Model=404"));

    // A restart shows that the choices come back from the profile and not from memory.
    restart();
    open(colourful());
    whenDialog([&](HWND dialog) {
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kToYiq));
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kNewImage));
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_TRUE(pick({"Color", "Color Model..."}));
}

TEST_F(Chanmix, ExtractsAChannelIntoANamedGrayImage)
{
    const std::vector<Rgb> before = pixelsOf<Rgb>(colourful().get());
    const std::string recording = expectReplay(
        [&] { open(colourful(), "leaf"); },
        [&] {
            inDialog({"Color", "Extract Channel..."}, [&](HWND dialog) { clickControl(dialog, kValue); });
        });
    EXPECT_EQ(recording, "QvCmChannelExtract(CM_RGB, CM_HSV, 2)\n");
    EXPECT_EQ(bytesOf(activeImage()), channelOf(inModel(before, CM_HSV), 2));
    EXPECT_EQ(GetWindowText(activeWindow()), "Val1-leaf");
}

TEST_F(Chanmix, MergesAGrayImageIntoTheChosenColourImage)
{
    const ImageId first = open(colourful(), "first");
    const ImageId second = open(colourful(), "second");
    open(ramp(), "ramp");
    const std::string recording = record([&] {
        inDialog({"Color", "Merge Channel..."}, [&](HWND dialog) {
            choose(dialog, kTargets, "second");
            clickControl(dialog, kGreen);
        });
    });
    EXPECT_EQ(recording, "QvCmChannelMerge(1, CM_RGB, 1)\n");
    EXPECT_EQ(channelOf(pixelsOf<Rgb>(second), 1), bytesOf(ramp().get()));
    EXPECT_EQ(channelOf(pixelsOf<Rgb>(second), 0), channelOf(pixelsOf<Rgb>(colourful().get()), 0));
    EXPECT_EQ(pixelsOf<Rgb>(first), pixelsOf<Rgb>(colourful().get()));
    EXPECT_TRUE(Image(second).modified());

    // Undo acts on the active image, so the target, number 1, has to be selected first.
    run("QvAppSelectDoc(1)");
    EXPECT_TRUE(pick({"Edit", "Undo Merge Channel"}));
    EXPECT_EQ(pixelsOf<Rgb>(second), pixelsOf<Rgb>(colourful().get()));
}

TEST_F(Chanmix, AMergeStatementWritesFromTheTopLeftAndClipsToTheTarget)
{
    const ImageId small = open(makeImage<Rgb>(IMT_RGB, 4, 3, [](int, int) { return Rgb{1, 2, 3}; }));
    open(ramp());
    run("QvCmChannelMerge(0, CM_RGB, 0)");
    const std::vector<uint8_t> levels = bytesOf(ramp().get());
    const std::vector<Rgb> merged = pixelsOf<Rgb>(small);
    // Each image is walked with its own row width, 12 for the ramp and 4 for the target. Pixel (3,
    // 2) is number 11 of the target and takes level 27 of the ramp, which is 3 * 10 + 2 = 32.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(merged[y * 4 + x], (Rgb{levels[y * 12 + x], 2, 3}));
}

TEST_F(Chanmix, StatementsWithUnknownArgumentsTouchNothing)
{
    const ImageId colour = open(colourful());
    const ImageState before = activeState();
    // Each block holds its count of cells, then the cells. In turn they name an unknown target
    // model, an unknown source model, a channel past the third and an unknown model for the
    // channel.
    const std::vector<std::pair<uint16_t, MacroArgBlock>> cases{
        {MC_CM_TRANSFORM, {3, {4, 0, 0}}},      {MC_CM_TRANSFORM, {3, {0, -1, 1}}},
        {MC_CM_CHANNELEXTRACT, {3, {0, 0, 3}}}, {MC_CM_CHANNELEXTRACT, {3, {0, 5, 0}}},
        {MC_CM_CHANNELMERGE, {3, {0, 0, 0}}}, // the source is no gray image
    };
    for (const auto& [code, cells] : cases)
        EXPECT_EQ(execute(code, cells), MACRO_FAILED) << code;
    // With a gray image active the statements fail for other reasons: it has no colour model to
    // convert, and 9 names no open image.
    open(ramp());
    EXPECT_EQ(execute(MC_CM_TRANSFORM, {3, {1, 0, 0}}), MACRO_FAILED);
    EXPECT_EQ(execute(MC_CM_CHANNELMERGE, {3, {9, 0, 0}}), MACRO_FAILED);
    EXPECT_EQ(execute(MC_CM_CHANNELMERGE, {3, {1, 0, 0}}), MACRO_FAILED); // into itself, which is gray
    EXPECT_EQ(execute(MC_CM_CHANNELMERGE - 1, {}), MACRO_BADCODE);
    EXPECT_EQ(imageCount(), 2U);
    EXPECT_EQ(ImageState(colour), before);
}

TEST_F(Chanmix, WithoutAnImageThereIsNoDialog)
{
    EXPECT_EQ(execute(MC_CM_TRANSFORM, {3, {1, 0, 0}}), MACRO_NOIMAGE);
    const Library module(LoadLibrary("CHANMIX.DLL"));
    const auto entry = findExport<decltype(INTERFACEFUNCTION)>(module.get(), "INTERFACEFUNCTION");
    EXPECT_EQ(entry(0, frame(), 0, InstanceId{}, 0, 100, nullptr), kCommandHandled);
}

TEST_F(Chanmix, SaysSoWhenThereIsNoColourImageToMergeInto)
{
    open(ramp());
    // The answer is registered ahead of the menu pick that brings up the message. The empty
    // recording shows that the refused command leaves no statement.
    answerMessageBox(IDOK, "No Color Image To Merge Into");
    EXPECT_EQ(record([&] { EXPECT_TRUE(pick({"Color", "Merge Channel..."})); }), "");
}

TEST_F(Chanmix, HandsTheToolBarItsBitmaps)
{
    const Library module(LoadLibrary("CHANMIX.DLL"));
    const auto entry = findExport<decltype(RESSOURCEFUNCTION)>(module.get(), "RESSOURCEFUNCTION");
    // Both handles start out empty and are filled in by the call; the caller then has to delete
    // them.
    ToolBitmapRequest request{{}, {}, "CMEXTRACTUP", "CMEXTRACTDN"};
    EXPECT_EQ(entry(0, 0, kLoadToolBitmaps, 0, 0, &request), 1);
    EXPECT_TRUE(request.up);
    EXPECT_TRUE(request.down);
    DeleteObject(request.up);
    DeleteObject(request.down);
}

} // namespace
} // namespace qv::test
