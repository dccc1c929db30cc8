// A small outside program: a window that runs the requests posted to it, in its own task, and notes their
// answers. It ends when its window closes.
#include "automation/telvane/tests/programs/outsider.h"
#include "platform/kernel/program.h"
#include "platform/user/user.h"

namespace qv::test::outsider {
namespace {

LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kRun: {
        Request& request = *pointerFrom<Request>(lParam);
        request.answer = request.call(window);
        request.done = true;
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace
} // namespace qv::test::outsider

int16_t WINMAIN(HINSTANCE instance, HINSTANCE previous, const char* /*commandLine*/, int16_t show)
{
    using namespace qv::test::outsider;
    const WNDCLASS description{.lpfnWndProc = procedure, .hInstance = instance, .lpszClassName = kClass};
    if (!previous && !RegisterClass(&description))
        return 1;
    const HWND window = CreateWindow(kClass, "Outsider", WS_POPUP, 0, 0, 60, 40, {}, {}, instance);
    ShowWindow(window, show);
    MSG message;
    while (GetMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return 0;
}
