#include "extensions/kit/modeless_dialog.h"

#include "extensions/kit/services.h"

namespace qv::kit {

void placeAtRightEdge(HWND dialog, int captionsDown)
{
    const RECT main = windowRect(mainWindow());
    const RECT own = windowRect(dialog);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int left = std::min<int>(main.right, GetSystemMetrics(SM_CXFULLSCREEN)) - caption - widthOf(own);
    const int top =
        std::min(main.top + captionsDown * caption, GetSystemMetrics(SM_CYSCREEN) - heightOf(own));
    SetWindowPos(dialog, {}, std::max(left, 0), std::max(top, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string undoTitleIn(HWND dialog, int control, const char* fallback)
{
    constexpr size_t kLongest = 32;
    return dialog ? GetDlgItemText(dialog, control).substr(0, kLongest) : fallback;
}

bool ModelessDialog::open(const ui::Dialog& declaration, DLGPROC procedure, LPARAM parameter)
{
    window_ = createDialog(declaration, mainWindow(), procedure, parameter);
    return isOpen();
}

bool ModelessDialog::activate() const
{
    if (isOpen())
        SetActiveWindow(window_);
    return isOpen();
}

void ModelessDialog::stepAside() const
{
    enable(false);
    ShowWindow(window_, SW_HIDE);
}

void ModelessDialog::comeBack() const
{
    enable(true);
    ShowWindow(window_, SW_SHOW);
}

void ModelessDialog::onActivate(WPARAM state) const
{
    if (state != WA_INACTIVE)
        request(SVC_SETDIALOG, window_.value);
}

void ModelessDialog::onDestroy()
{
    window_ = {};
    request(SVC_SETDIALOG, 0);
}

} // namespace qv::kit
