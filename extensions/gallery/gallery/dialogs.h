// The gallery's dialogs. Each answers nothing, or false, when the user cancels.
#pragma once

#include "platform/dialogs/dialog.h"

#include <optional>
#include <string>

QV_EXPORT LRESULT SORTDLGFN(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT MOVECOPYDLGFN(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT PCDOPENHOOKPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::gallery {

/// A gallery file that exists; `title` says what for.
std::optional<std::string> askForGallery(const char* title);
/// The path of a new gallery file, which ends in ".gal".
std::optional<std::string> askForNewGallery();
/// The overview file of a disc; the resolution chosen becomes the Photo CD choice.
std::optional<std::string> askForPhotoCd();
/// Changes the sort choice.
bool askForSortOrder();
/// The directory into which the Copy (1100) or Move command puts the tagged files.
std::optional<std::string> askForDirectory(int command);

/// The name as a gallery file's: ".gal" added, or put in place of another extension.
std::string galleryFileName(const std::string& chosen);

} // namespace qv::gallery
