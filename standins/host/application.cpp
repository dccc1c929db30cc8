#include "standins/host/application.h"

#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/machine/power.h"
#include "standins/host/failures.h"
#include "standins/host/window/main_window.h"

namespace qv::host {
namespace {

Application* running = nullptr;

} // namespace

Application::Application(Settings chosen) : settings(std::move(chosen)), keys_(handleKeys)
{
    running = this;
    // The simulated machine under the drivers is configured beside the profile.
    machine::useConfiguration(joinPath(directoryOf(settings.profilePath), "machine.ini"));
    keepProfilesInMemory(settings.batch);
    treatMessageBoxesAsFailures(settings.batch);
    createMainWindow();
}

Application::~Application()
{
    recorder.stop();
    tools.select(ARZSHAPE_NONE);
    clients.notify(HOSTN_CLOSING, frame);
    while (Document* document = workspace.active())
        workspace.close(*document);
    extensions.saveState();
    DestroyWindow(frame);
    extensions.unloadAll();

    treatMessageBoxesAsFailures(false);
    keepProfilesInMemory(false);
    machine::endSession();
    running = nullptr;
}

Application& app()
{
    return *running;
}

} // namespace qv::host
