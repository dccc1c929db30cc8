#include "standins/host/window/progress_display.h"

#include "platform/kernel/text.h"
#include "standins/host/application.h"

namespace qv::host {
namespace {

struct Operation {
    std::string title;
    int firstStep = 0;
    int lastStep = 0;
};

Operation running;

bool cancelled()
{
    app().player.stop();
    app().status.showMessage("Cancelled.");
    return true;
}

/// Other keys are dropped: they were typed at a program that could not answer. An operation that
/// disables its window while it runs, as a scan does, leaves the key no window to go to, so an Esc
/// pressed since the operation began counts too.
bool escapeWasPressed()
{
    for (MSG key; PeekMessage(&key, {}, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);) {
        if (key.message == WM_KEYDOWN && key.wParam == VK_ESCAPE)
            return cancelled();
    }
    return GetAsyncKeyState(VK_ESCAPE) != 0 && cancelled();
}

int16_t report(int16_t code, int16_t a, int16_t b, intptr_t c)
{
    switch (code) {
    case PROGRESS_START:
        running = {std::string(textOrEmpty(pointerFrom<const char>(c)))};
        // An Esc from before, such as the one that closed a dialog, cancels nothing.
        GetAsyncKeyState(VK_ESCAPE);
        return 0;
    case PROGRESS_RANGE:
        running.firstStep = a;
        running.lastStep = b;
        return 0;
    case PROGRESS_STEP: {
        const int steps = std::max(1, running.lastStep - running.firstStep + 1);
        app().status.showProgress(running.title, std::clamp((a - running.firstStep) * 100 / steps, 0, 100));
        return escapeWasPressed() ? 1 : 0;
    }
    default:
        app().status.hideProgress();
        return 0;
    }
}

} // namespace

int16_t showProgress(int16_t code, int16_t a, int16_t b, intptr_t c)
{
    return app().settings.batch ? int16_t{0} : guarded(int16_t{0}, [=] { return report(code, a, b, c); });
}

void showChanges()
{
    if (app().settings.batch)
        return;
    UpdateWindow(app().frame);
    escapeWasPressed();
}

} // namespace qv::host
