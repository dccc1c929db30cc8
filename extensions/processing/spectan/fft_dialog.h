#pragma once

#include "common/host.h"
#include "extensions/kit/modeless_dialog.h"

QV_EXPORT LRESULT DLGFFT(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT FFTCLIENTPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                                LPARAM lParam);

namespace qv::spectan {

extern kit::ModelessDialog dialog;

/// Opens it, or activates it if it is open. The first call reads the profile.
void showDialog();

/// Brings its controls and the selection frame in line with the settings and the active image, if it is open.
void refreshDialog();

enum class FileUse { Load, Save };

/// Nothing when the user cancels.
std::optional<std::string> askForDataFile(FileUse use);

} // namespace qv::spectan
