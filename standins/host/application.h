#pragma once

#include "standins/host/areas/area_tools.h"
#include "standins/host/documents/floating_object.h"
#include "standins/host/documents/workspace.h"
#include "standins/host/panels/panels.h"
#include "standins/host/protocol/clients.h"
#include "standins/host/protocol/extensions.h"
#include "standins/host/script/calibration_statements.h"
#include "standins/host/script/outside_calls.h"
#include "standins/host/script/player.h"
#include "standins/host/script/print_statements.h"
#include "standins/host/script/recorder.h"
#include "standins/host/window/status_line.h"

namespace qv::host {

inline constexpr const char* kTitle = "Quintavo Plus";

struct Settings {
    bool batch = false; ///< nobody is there: nothing waits, and no profile changes
    std::string profilePath;
    std::string programDirectory; ///< without a final separator
};

/// The running program: its main window and all that hangs on it. There is one at a time.
class Application {
public:
    explicit Application(Settings settings);
    /// Closes everything without asking.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const Settings settings;
    HWND frame;
    HWND activeDialog; ///< the extension's dialog that gets dialog keys
    bool closeRequested = false;
    std::optional<RECT> frameBeforeHiding; ///< while the images fill the screen
    std::optional<ColorBlock> foreground;  ///< the drawing colours, once an extension has set them
    std::optional<ColorBlock> background;
    int loadResolution = 0; ///< dots per inch for images whose files tell none

    Extensions extensions;
    Clients clients;
    Workspace workspace;
    FloatingObject floating;
    AreaTools tools;
    StatusLine status;
    Recorder recorder;
    Player player;
    Calibrations calibrations;
    Panels panels;
    PrintSettings printing;
    OutsideCalls outsideCalls;

private:
    MessageFilter keys_;
};

Application& app();

} // namespace qv::host
