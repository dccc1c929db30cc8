#include "standins/host/window/sign_on.h"

#include "common/extension.h"
#include "platform/gdi/bitmap.h"
#include "standins/host/application.h"
#include "standins/host/protocol/modules.h"

namespace qv::host {
namespace {

constexpr const char* kClassName = "QvSignOn";
constexpr uint16_t kTimer = 1;
constexpr uint32_t kShownFor = 2500;

LRESULT signOnProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintContext dc(window);
        drawBitmap(dc, 0, 0, handleFrom<HBITMAP>(GetWindowLong(window, 0)));
        return 0;
    }
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kTimer);
        DeleteObject(handleFrom<HBITMAP>(GetWindowLong(window, 0)));
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

void showSignOn()
{
    const auto resources =
        app().extensions.optionalEntry<decltype(RESSOURCEFUNCTION)>(kSignOn, "RESSOURCEFUNCTION");
    if (!resources)
        return;
    ToolBitmapRequest request{{}, {}, "SIGNONBMP", nullptr};
    resources(0, 0, kLoadToolBitmaps, 0, 0, &request);
    OwnedBitmap picture(request.up);
    if (!picture)
        return;

    const WNDCLASS description{
        .lpfnWndProc = signOnProc, .cbWndExtra = sizeof(intptr_t), .lpszClassName = kClassName};
    RegisterClass(&description);
    const SIZE size = bitmapSize(picture.get());
    const RECT frame = windowRect(app().frame);
    const RECT place = centredIn(frame, size.width, size.height);
    const HWND window = CreateWindow(kClassName, "", WS_POPUP | WS_BORDER | WS_VISIBLE, place.left, place.top,
                                     size.width, size.height, app().frame, {}, {});
    if (!window)
        return;
    SetWindowLong(window, 0, picture.take().value);
    SetTimer(window, kTimer, kShownFor);
}

} // namespace qv::host
