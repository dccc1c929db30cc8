// QVDRAW, the extension that draws shapes into an image, and shows the objects that an image carries.
#pragma once

#include "common/extension.h"

/// Named after the letters of their labels.
enum DrawObjectKind : int16_t { DRAWKIND_A, DRAWKIND_G, DRAWKIND_L, DRAWKIND_R, DRAWKIND_T };

/// Kind A is a closed outline, kind T one segment, and the others are open lines through all points.
struct DrawObject {
    int16_t number; ///< the label shows one more
    DrawObjectKind kind;
    std::array<uint8_t, 32> reserved;
    const POINT* points; ///< in the image
    uint16_t pointCount; ///< at most `kMaxOutlinePoints`
    RECT bounds;
    int16_t variant; ///< 1 for a segment between the third and the fourth point
};

/// What `PROP_DRAWOBJECTS` points to. It stays with whoever attached it. The colours count from 0: red,
/// green, blue, yellow, cyan, magenta, white, black.
struct DrawObjectList {
    const DrawObject* objects;
    int16_t count;
    uint16_t capacity;
    uint16_t penColour;
    uint16_t labelColour;
    uint16_t reserved;
};

/// The procedures of the palette, of the prompts, and for the host.
QV_EXPORT LRESULT DRAWMAINDLGPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DRAWINTERDLGPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DRAWCLIENTPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message,
                                 WPARAM wParam, LPARAM lParam);
