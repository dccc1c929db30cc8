// The batch conversion dialog: files of a source directory converted into a destination directory.
#pragma once

#include "common/progress.h"
#include "extensions/kit/format_registry.h"
#include "platform/user/messages.h"

namespace qv::filemill {

/// Runs the dialog; true when a batch ran to its end.
bool runBatchDialog(HWND mainWindow, const kit::FormatRegistry& formats, ProgressProc progress);

} // namespace qv::filemill

QV_EXPORT LRESULT BATCHDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
/// The destination list's procedure in front of its own: Enter there enters the chosen directory.
QV_EXPORT LRESULT DLGCOLORBAR(HWND list, uint16_t message, WPARAM wParam, LPARAM lParam);
