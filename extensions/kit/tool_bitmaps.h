#pragma once

#include "platform/gdi/art.h"

namespace qv::kit {

/// A tool button's two bitmaps from one drawing: the pressed one has a tinted face. The host's tool bar
/// takes them 20 pixels square.
struct ToolBitmaps {
    ToolBitmaps(const char* upName, const char* downName, std::initializer_list<const char*> rows)
        : up(upName, rows, {{'#', kInk}}), down(downName, rows, {{'#', kInk}, {' ', kPressedFace}})
    {
    }

    static constexpr COLORREF kInk = RGB(60, 64, 72);
    static constexpr COLORREF kPressedFace = RGB(208, 226, 247);

    BitmapArt up;
    BitmapArt down;
};

} // namespace qv::kit
