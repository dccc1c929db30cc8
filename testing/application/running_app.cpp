/*
 * Runs the whole host inside the test process and lets a test act on it through scripts, menus and
 * recorded actions. The work is done by the player, workspace and recorder of the one
 * host::Application that restart() builds, and settle() follows the steps that change something,
 * so that a test sees their result. A script's failure comes back as text. Window handles and
 * image ids taken before a restart belong to the program that has ended.
 */
#include "testing/application/running_app.h"

#include "standins/host/application.h"
#include "standins/host/user_error.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Only a UserError becomes text; any other exception passes on to the test. An empty answer means
// success.
std::string failureOf(std::string_view script, host::PlayMode mode)
{
    try {
        host::app().player.play(script, "script", mode);
        return "";
    } catch (const host::UserError& error) {
        return error.what();
    }
}

} // namespace

ImageState::ImageState(ImageId image)
    : type(Image(image).type()),
      rect(Image(image).rect()),
      bytes(bytesOf(image)),
      palette(Image(image).palette()),
      table(Image(image).displayLut()),
      range(Image(image).range())
{
}

// GoogleTest calls this when a comparison fails. The palette and the display table are compared
// but not printed, so two states that print alike may still differ there.
void PrintTo(const ImageState& state, std::ostream* out)
{
    *out << "type " << state.type << ", " << inclusiveWidth(state.rect) << " x "
         << inclusiveHeight(state.rect) << ", range " << state.range.minimum << " to " << state.range.maximum
         << ", bytes " << ::testing::PrintToString(state.bytes);
}

RunningApp::RunningApp()
{
    restart();
}

// Defined here because the header only declares host::Application, and destroying the unique_ptr
// needs the full type.
RunningApp::~RunningApp() = default;

void RunningApp::restart()
{
    // The old program must be gone before the new one is built; the assignment alone would
    // construct the second while the first still lived.
    application_.reset();
    application_ = std::make_unique<host::Application>(
        host::Settings{.profilePath = scratch / "qvwin.ini", .programDirectory = scratch.path()});
    settle();
}

bool RunningApp::wantsToExit() const
{
    return application_->closeRequested;
}

HWND RunningApp::frame() const
{
    return application_->frame;
}

HWND RunningApp::activeWindow() const
{
    const host::Document* document = application_->workspace.active();
    return document ? document->window : HWND{};
}

ImageId RunningApp::activeImage() const
{
    const host::Document* document = application_->workspace.active();
    return document ? document->image().id() : ImageId{};
}

size_t RunningApp::imageCount() const
{
    return application_->workspace.documents().size();
}

ImageId RunningApp::open(OwnedImage image, const std::string& title)
{
    Image(image.get()).setModified(false);
    const ImageId shown = application_->workspace.open(std::move(image), title).image().id();
    settle();
    return shown;
}

POINT RunningApp::onImage(int x, int y) const
{
    const host::Document& document = application_->workspace.requireActive();
    const POINT point = document.view.toWindow(makePoint(x, y));
    return at(document.window, point.x, point.y);
}

std::string RunningApp::selection() const
{
    std::string text;
    for (const std::string& line : application_->workspace.requireActive().selection().statements())
        text += line + "\n";
    return text;
}

HWND RunningApp::openDialog(std::initializer_list<std::string_view> path)
{
    EXPECT_TRUE(pick(path));
    const HWND dialog = findDialog();
    EXPECT_TRUE(dialog) << "No dialog has opened.";
    expectTidyLayout(dialog);
    return dialog;
}

std::string RunningApp::play(std::string_view script)
{
    std::string failure = failureOf(script, host::PlayMode::Direct);
    settle();
    return failure;
}

std::string RunningApp::playInteractively(std::string_view script)
{
    std::string failure = failureOf(script, host::PlayMode::Interactive);
    settle();
    return failure;
}

void RunningApp::run(std::string_view script)
{
    EXPECT_EQ(play(script), "") << script;
}

std::string RunningApp::record(const Step& action)
{
    application_->recorder.start();
    action();
    application_->recorder.stop();
    return application_->recorder.text();
}

std::string RunningApp::expectReplay(const Step& openImages, const Step& action)
{
    restart();
    openImages();
    std::string recording = record(action);
    // Taken before the restart ends the program that holds the image. The images were opened
    // before recording began, so the second run must open them itself.
    const ImageState result = activeState();

    restart();
    openImages();
    run(recording);
    EXPECT_EQ(activeState(), result) << recording;
    return recording;
}

} // namespace qv::test
