// Huemask, the extension that selects the parts of an RGB image by their colour.
#pragma once

#include "common/extension.h"

/// The image's mask, brought up to date: a gray image that is 0 where the colour is selected and 255
/// elsewhere. It stays the image's. Only the active image gets one that it does not have yet; -1 for none.
QV_EXPORT ImageId CSEGGETACTIVEMASK(ImageId image);

QV_EXPORT LRESULT CSEGCLIENTPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message,
                                 WPARAM wParam, LPARAM lParam);
