// ABOUT: the device's name.
#include "acquisition/scanners/framework/dialogs.h"
#include "acquisition/scanners/framework/driver.h"

namespace {

constexpr int kDeviceName = 100;

} // namespace

using namespace qv::scanners;

LRESULT ABOUTDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    return qv::guarded(LRESULT{0}, [&]() -> LRESULT {
        if (message == WM_INITDIALOG) {
            centreDialog(dialog);
            setItemText(dialog, kDeviceName, driver().engine.deviceName());
            return 1;
        }
        // The close box and Esc end it as OK does.
        if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
            EndDialog(dialog, 1);
            return 1;
        }
        return 0;
    });
}
