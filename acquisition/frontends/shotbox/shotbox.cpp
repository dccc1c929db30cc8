// Shotbox's entries: the hook's installation and release, the settings that the host's menus change, and
// a capture as the current settings say.

#include "acquisition/frontends/shotbox/shotbox.h"

#include "acquisition/frontends/shotbox/capture.h"
#include "acquisition/frontends/shotbox/selection.h"
#include "acquisition/frontends/shotbox/settings.h"
#include "extensions/kit/services.h"
#include "platform/user/hook.h"

using namespace qv;
using namespace qv::shotbox;

namespace {

constexpr int16_t kLastArea = 3;

} // namespace

int16_t LIBMAIN(HINSTANCE /*module*/)
{
    return registerSelectionClass() ? 1 : 0;
}

int16_t WEP(int16_t /*exitCode*/)
{
    return 1;
}

int16_t INSTALLFILTERHOOK(HWND mainWindow)
{
    State& module = state();
    // Only the first user goes through the set-up below; the others just raise the count, so one
    // hook serves them all.
    if (module.hookUsers > 0) {
        ++module.hookUsers;
        return 0;
    }
    const auto procedure = findExport<std::remove_pointer_t<HOOKPROC>>(thisModule(), "keybdFilterFunc");
    if (!procedure || !mainWindow)
        return 0;
    kit::connect(mainWindow);
    module.mainWindow = mainWindow;
    return guarded(int16_t{0}, [&] {
        readSettings();
        module.formats = kit::FormatRegistry::load(kit::profilePath());
        // Counted only once the settings and the formats are read: if either throws, the count
        // stays 0 and the next call starts from the beginning instead of merely counting.
        module.hookUsers = 1;
        module.hook = SetWindowsHookEx(WH_KEYBOARD, procedure, thisModule(), {});
        return int16_t{0};
    });
}

int16_t REMOVEFILTERHOOK()
{
    State& module = state();
    // The zero test comes first so that a release without an installation cannot take the count to
    // -1. After two installations the first release goes from 2 to 1 and returns here; the second
    // reaches 0 and goes on to unhook.
    if (module.hookUsers == 0 || --module.hookUsers > 0)
        return 0;
    UnhookWindowsHookEx(std::exchange(module.hook, HHOOK{}));
    guarded(0, [] {
        writeSettings();
        return 0;
    });
    return 0;
}

int16_t SETCAPTUREFFORMAT(int16_t format)
{
    state().settings.fileFormat = format;
    return 0;
}

int16_t SETCAPTUREAREA(int16_t area)
{
    // A value outside `Area` keeps the area chosen before; the answer is 0 in either case.
    if (area >= 0 && area <= kLastArea)
        state().settings.saveArea = area;
    return 0;
}

int16_t CAPTURESCREEN(const RECT* rect)
{
    return guarded(int16_t{CAPTURE_NOMEMORY}, [&] {
        return static_cast<int16_t>(capture(static_cast<Area>(state().settings.saveArea), rect));
    });
}
