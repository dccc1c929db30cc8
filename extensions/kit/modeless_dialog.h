#pragma once

#include "platform/dialogs/dialogs.h"

namespace qv::kit {

/// Moves a dialog to the right edge of the main window, that many caption heights below its top.
void placeAtRightEdge(HWND dialog, int captionsDown);
/// As `placeAtRightEdge`, unless the dialog would cover another window of the program's there or the active
/// image: then to the nearest place on the screen that covers none of them, if there is one.
void placeInTheClear(HWND dialog, int captionsDown);

/// The title under which a change can be undone: the text of the control that chose it, or the fallback
/// without a dialog.
std::string undoTitleIn(HWND dialog, int control, const char* fallback);

/// An extension's dialog, of which there is at most one. Its procedure reports its life through the
/// three `on` functions.
class ModelessDialog {
public:
    HWND window() const { return window_; }
    bool isOpen() const { return static_cast<bool>(window_); }

    /// Creates it, owned by the main window; false when that fails.
    bool open(const ui::Dialog& declaration, DLGPROC procedure, LPARAM parameter = 0);
    /// False when it is not open.
    bool activate() const;

    /// These do nothing when it is not open. Closing acts as its Close button does.
    void enable(bool enabled) const { EnableWindow(window_, enabled); }
    void close() const { SendMessage(window_, WM_COMMAND, IDCANCEL); }
    void destroy() const { DestroyWindow(window_); }

    /// Hides and disables it while a prompt takes its place, and brings it back.
    void stepAside() const;
    void comeBack() const;

    void onInitDialog(HWND dialog) { window_ = dialog; }
    /// These two tell the host where dialog keys go.
    void onActivate(WPARAM state) const;
    void onDestroy();

private:
    HWND window_;
};

} // namespace qv::kit
