// The two dialogs that ask how to convert. Each finds its options through its owner, the host's main
// window, and answers 1 for OK.
#pragma once

#include "extensions/colour/convert/options.h"

QV_EXPORT LRESULT SELECTDITHER(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SELECTCOLORREDUCTION(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::convert {

bool askHalftone();
bool askReduction();

} // namespace qv::convert
