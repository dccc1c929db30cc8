// The pseudo-colour dialog and its division attributes. Every change shows at once and is recorded.
#pragma once

#include "extensions/kit/services.h"

QV_EXPORT LRESULT DLGPSEUDOCOLOR(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGPSEUDOCOLOROPT(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::tintara {

enum MainControl { kLoad = 115, kSave = 114 };

/// The open dialog, or none.
HWND openDialog();
/// Runs the dialog, with the host's window disabled meanwhile.
void runDialog();

/// The attributes of one division after another.
void runAttributes(HWND owner);

/// What "Load..." and "Save..." do, with an owner for the message box of a failure.
void loadFrom(HWND owner, const std::string& path);
void saveTo(HWND owner, const std::string& path);

/// Fills a control's client area with a colour, as the display shows it.
void paintSwatch(HDC dc, const RECT& area, Rgb colour);

} // namespace qv::tintara
