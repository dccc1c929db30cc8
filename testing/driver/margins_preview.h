// The preview of a scanner driver's margins dialog, checked as a person would look at it.
#pragma once

#include "testing/driver/dialog_driver.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv::test {

/// Clicks the margins dialog's Preview and checks its picture at nine points across the bed of `width` by
/// `height` pixels: each shows the gray value of one of the bed's pixels that its place stands for.
void expectPreviewOfPage(DialogDriver& driver, HWND dialog, int width, int height,
                         const std::function<uint8_t(int i, int j)>& value);

/// A scanner driver's dialog entry, such as "InitMarginsDlg": (parent, context, flag, reserved).
using ScannerDialogEntry = int16_t (*)(HWND, int16_t, int16_t, int32_t);

/// Opens the margins dialog through its entry on the context, checks its preview of the whole bed as
/// `expectPreviewOfPage` does and its Cancel button, saves its picture there and cancels; the entry must
/// answer 1.
void expectMarginsPreview(DialogDriver& driver, ScannerDialogEntry margins, int16_t context, int width,
                          int height, const std::function<uint8_t(int i, int j)>& value,
                          const std::string& picture);

} // namespace qv::test
