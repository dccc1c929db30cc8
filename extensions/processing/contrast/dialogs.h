// The two modal dialogs. Each shows its table on the active image without touching a pixel, applies and
// records it on OK, and keeps its settings in the profile either way.
#pragma once

#include "extensions/kit/modeless_dialog.h"
#include "extensions/kit/services.h"

QV_EXPORT LRESULT DLGBINARY(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGSTRETCH(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::contrast {

inline constexpr const char* kProfileSection = "CONTRAST";

void binarizeAsking();
void stretchAsking();

/// Lets the user change the settings; true for OK. An `Editor` fills the controls, takes their commands over,
/// answering whether its preview must change, and takes the preview away when it is destroyed.
template <class Editor, class Settings>
bool askWithPreview(const ui::Dialog& declaration, DLGPROC procedure, Settings& settings)
{
    Editor editor(settings);
    return runDialog(declaration, kit::mainWindow(), procedure, toParam(&editor)) == IDOK;
}

/// What the procedure of such a dialog does.
template <class Editor>
LRESULT previewProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    constexpr int kCaptionsDown = 2;
    if (message == WM_INITDIALOG)
        SetWindowLong(dialog, DWL_USER, lParam);
    auto* editor = pointerFrom<Editor>(GetWindowLong(dialog, DWL_USER));

    if (message == WM_INITDIALOG) {
        kit::placeAtRightEdge(dialog, kCaptionsDown);
        editor->fill(dialog);
        editor->preview();
    } else if (message != WM_COMMAND) {
        return 0;
    } else if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(dialog, wParam);
    } else if (editor->take(wParam, lParam)) {
        editor->preview();
    }
    return 1;
}

} // namespace qv::contrast
