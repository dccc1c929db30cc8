#pragma once

#include "common/host.h"
#include "extensions/kit/modeless_dialog.h"

QV_EXPORT LRESULT DLGFILTER(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT FILTERCLIENTPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message,
                                   WPARAM wParam, LPARAM lParam);

namespace qv::sievera {

extern kit::ModelessDialog dialog;

/// Opens it with the options of the profile, or activates it if it is open.
void showDialog();

/// Shows the options anew, if it is open.
void refreshDialog();

/// Applies the options, under the title of the filter's button if the dialog is open.
void apply();

} // namespace qv::sievera
