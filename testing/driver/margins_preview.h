// The preview of a scanner driver's margins dialog, checked as a person would look at it.
#pragma once

#include "testing/driver/dialog_driver.h"

#include <cstdint>
#include <functional>

namespace qv::test {

/// Clicks the margins dialog's Preview and checks its picture at nine points across the bed of `width` by
/// `height` pixels: each shows the gray value of one of the bed's pixels that its place stands for.
void expectPreviewOfPage(DialogDriver& driver, HWND dialog, int width, int height,
                         const std::function<uint8_t(int i, int j)>& value);

} // namespace qv::test
