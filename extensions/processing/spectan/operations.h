// What the buttons and the statements do to the active image, with the settings in force. Those that need
// a spectrum do nothing without one.
#pragma once

#include "common/macro.h"

#include <string>

namespace qv::spectan {

/// The destinations of the inverse transform that are no image numbers.
inline constexpr int16_t kIntoSource = -1;
inline constexpr int16_t kIntoNewImage = -2;

/// Transforms the selected rectangle and shows the spectrum.
MacroResult transformForward();

/// Writes into the record's destination, and uses the spectrum up unless the data are to be preserved.
void transformBack();

/// Filters the spectrum with the shape that is selected on its display.
void applyFilter();

/// Both tell the user of a failure. Saving is the one operation that leaves the recording to its caller.
void loadSpectrum(const std::string& path);
void saveSpectrum(const std::string& path);

} // namespace qv::spectan
