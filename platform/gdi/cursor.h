// The shapes of the mouse pointer.
#pragma once

#include "platform/gdi/types.h"
#include "platform/kernel/resource.h"

#include <vector>

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_UPARROW = 32516;
inline constexpr int IDC_SIZE = 32640; ///< four arrows
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;

/// A module's `CursorArt`, or for no module a standard cursor. The handle is the same every time, needs
/// no destroying and does not count as a live object.
QV_PLATFORM HCURSOR LoadCursor(HINSTANCE module, qv::ResourceId id);

/// The planes are laid out as the bits of `CreateBitmap`.
QV_PLATFORM HCURSOR CreateCursor(HINSTANCE module, int hotX, int hotY, int width, int height,
                                 const void* andPlane, const void* xorPlane);
QV_PLATFORM bool DestroyCursor(HCURSOR cursor);

namespace qv {

using OwnedCursor = Owned<HCURSOR, DestroyCursor>;

/// The AND bit * 2 + the XOR bit.
enum class CursorPixel : uint8_t { Black, White, Clear, Inverted };

struct CursorShape {
    /// The `IDC_` number of a standard cursor, which has no pixels since the desktop supplies it; else 0.
    int standard = 0;
    SIZE size;
    POINT hotSpot;
    /// Row by row from the top.
    std::vector<CursorPixel> pixels;

    bool operator==(const CursorShape&) const = default;
};

/// Null for a stale handle.
QV_PLATFORM const CursorShape* cursorShape(HCURSOR cursor);

} // namespace qv
