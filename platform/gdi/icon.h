// Icons: small pictures with clear parts, drawn where a program or a minimised window wants them.
#pragma once

#include "platform/gdi/types.h"
#include "platform/kernel/resource.h"

#include <vector>

/// With the standard icon a minimised window shrinks to its caption. With another it keeps a client area,
/// `SM_CYICON` high, which shows the icon; with none it paints that area itself.
using HICON = Handle<struct IconTag>;
inline constexpr HICON kStandardIcon{1};

inline constexpr int IDI_APPLICATION = 32512;

/// A module's `IconArt`, or for no module the standard icon for IDI_APPLICATION. The handle is the same
/// every time, needs no destroying and does not count as a live object. No handle when there is no such
/// icon.
QV_PLATFORM HICON LoadIcon(HINSTANCE module, qv::ResourceId id);

/// Puts the icon's top left corner at the point; its clear pixels leave what was there. The standard icon
/// draws nothing.
QV_PLATFORM bool DrawIcon(HDC dc, int x, int y, HICON icon);

namespace qv {

/// 32 by 32 pixels, row by row; CLR_INVALID where the icon is clear. Null for the standard icon and for
/// a stale handle.
QV_PLATFORM const std::vector<COLORREF>* iconPixels(HICON icon);

} // namespace qv
