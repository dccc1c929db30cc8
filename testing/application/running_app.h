// The whole application inside a test.
#pragma once

#include "testing/driver/dialog_driver.h"
#include "testing/images.h"
#include "testing/scratch.h"

#include <memory>

namespace qv::host {
class Application;
}

namespace qv::test {

/// All that an operation may change about an image.
struct ImageState {
    explicit ImageState(ImageId image);
    bool operator==(const ImageState&) const = default;

    PixelType type;
    RECT rect;
    std::vector<uint8_t> bytes;
    Palette768 palette;
    DisplayLut table;
    FloatRange range;
};

void PrintTo(const ImageState& state, std::ostream* out);

/// A person at the running program. Its profile is `scratch / "qvwin.ini"`, and `scratch` its directory.
class RunningApp : public DialogDriver {
public:
    RunningApp();
    ~RunningApp() override;

    const ScratchDirectory scratch;

    /// Ends the program without asking, unloads the extensions, and starts it again.
    void restart();
    bool wantsToExit() const;

    HWND frame() const;
    HWND activeWindow() const;
    ImageId activeImage() const;
    ImageState activeState() const { return ImageState(activeImage()); }
    size_t imageCount() const;

    /// Shows an image in a new window, as if it had been loaded. The host owns it from now on.
    ImageId open(OwnedImage image, const std::string& title = {});

    /// Where a pixel of the active image is on the screen.
    POINT onImage(int x, int y) const;
    /// The active image's selection as the statements that would mark it.
    std::string selection() const;

    /// False when the item is greyed.
    bool pick(std::initializer_list<std::string_view> path) { return pickMenu(frame(), path); }
    /// Picks an item that opens a modeless dialog, checks that dialog's layout and answers it.
    HWND openDialog(std::initializer_list<std::string_view> path);

    /// Both answer the failure as "script:line: message", or nothing. An interactive step waits for what
    /// `whenWaiting` has scripted.
    std::string play(std::string_view script);
    std::string playInteractively(std::string_view script);
    /// Plays a script that must work.
    void run(std::string_view script);

    /// The statements that an action records.
    std::string record(const Step& action);

    /// Records an action on the images that `openImages` shows, restarts, plays the recording on them
    /// afresh, and expects the same active image. Answers the recording.
    std::string expectReplay(const Step& openImages, const Step& action);

private:
    std::unique_ptr<host::Application> application_;
};

} // namespace qv::test
