#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

/// How wide the rulers are, along the window's top and left edges, where the view keeps room for them.
inline constexpr int kRulerWidth = 16;

/// Draws the rulers in the document's unit: a long tick and its number at each round step, at least
/// `kRulerSpacing` window pixels apart, and a short one halfway. Throws nothing.
inline constexpr int kRulerSpacing = 50;
void drawRulers(HDC dc, const Document& document);

} // namespace qv::host
