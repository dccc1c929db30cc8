/*
 * Brings the host up in the constructor and takes it down in the destructor, with `app()` giving
 * the rest of the program access in between. Starting goes from configuration and profile to the
 * main window, and then to the extensions that need its handle. Closing first cuts off outside
 * callers, then ends recording, tools, panels and documents while the extensions are still loaded,
 * and only then destroys the window and unloads them. The pointer behind `app()` is set first and
 * cleared last, because the steps between may use it.
 */
#include "standins/host/application.h"

#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/machine/power.h"
#include "standins/host/failures.h"
#include "standins/host/files/default_profile.h"
#include "standins/host/protocol/modules.h"
#include "standins/host/window/main_window.h"

namespace qv::host {
namespace {

Application* running = nullptr;

/// Screen capture watches the keyboard for its hot key for as long as the host runs.
void installCaptureHook(Extensions& extensions, HWND frame)
{
    if (const auto install = extensions.optionalEntry<int16_t(HWND)>(kScreenCapture, "INSTALLFILTERHOOK"))
        install(frame);
}

/// Outside programs drive the host through the automation library, which knows the host by its window.
void registerWithAutomation(Extensions& extensions, HWND frame)
{
    if (const auto initialise = extensions.optionalEntry<int16_t(HWND, uint32_t)>(kAutomation, "INITTELVANE"))
        initialise(frame, 0);
}

void unregisterFromAutomation(Extensions& extensions, OutsideCalls& calls, HWND frame)
{
    // If the library is not in the process there is no registration to undo, and the frame's calls
    // are left alone.
    if (!GetModuleHandle(kAutomation))
        return;
    if (const auto close = extensions.optionalEntry<int16_t()>(kAutomation, "CLOSETELVANE"))
        close();
    calls.drop(frame);
}

void removeCaptureHook(Extensions& extensions)
{
    if (!GetModuleHandle(kScreenCapture))
        return;
    if (const auto remove = extensions.optionalEntry<int16_t()>(kScreenCapture, "REMOVEFILTERHOOK"))
        remove();
}

} // namespace

Application::Application(Settings chosen) : settings(std::move(chosen)), keys_(handleKeys)
{
    running = this;
    // The simulated machine under the drivers is configured beside the profile.
    machine::useConfiguration(joinPath(directoryOf(settings.profilePath), "machine.ini"));
    // Must precede the filling in of defaults, since a batch run may change no profile.
    keepProfilesInMemory(settings.batch);
    fillDefaultProfile(settings.profilePath);
    treatMessageBoxesAsFailures(settings.batch);
    createMainWindow();
    installCaptureHook(extensions, frame);
    registerWithAutomation(extensions, frame);
}

Application::~Application()
{
    unregisterFromAutomation(extensions, outsideCalls, frame);
    recorder.stop();
    // Releases an extension's tool through its entry point and forgets that pointer, so it has to
    // come before the extensions are unloaded.
    tools.select(ARZSHAPE_NONE);
    floating.discard();
    clients.notify(HOSTN_CLOSING, frame);
    panels.closeAll();
    // Asks for the active document anew each time, so the loop ends only if closing one leads on
    // to another or to none.
    while (Document* document = workspace.active())
        workspace.close(*document);
    extensions.saveState();
    removeCaptureHook(extensions);
    DestroyWindow(frame);
    extensions.unloadAll();

    treatMessageBoxesAsFailures(false);
    keepProfilesInMemory(false);
    machine::endSession();
    // The members are destroyed after this body, so their destructors must not call `app()`.
    running = nullptr;
}

Application& app()
{
    // Valid only from the constructor's first statement to the destructor's last; there is no
    // check for null.
    return *running;
}

} // namespace qv::host
