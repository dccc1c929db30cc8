// The picture of a spectrum, in a window of its own.
#pragma once

#include "common/image.h"
#include "extensions/processing/spectan/record.h"

namespace qv::spectan {

/// Opens the window, whose image owns the spectrum from then on. `source` may be no window. The status is
/// the FFT library's, or `IMGERR_CANCELLED` when the host has refused the window and said why.
Status showSpectrum(OwnedImage spectrum, HWND source, const ProgressBlock& progress);

/// Draws a display anew after its spectrum has changed; false when it cannot be opened.
bool redrawSpectrum(HWND window, const FftDisplayRecord& record);

/// Hands the host an image that need not be saved, since it can be made again. No window when it refuses.
HWND showUnmodified(OwnedImage image);

} // namespace qv::spectan
