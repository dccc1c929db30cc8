// The column at the right of the dialog that gives the periods, in pixels, under the selection.
#pragma once

#include "extensions/processing/spectan/record.h"

namespace qv::spectan {

enum ReadoutControl { kShowReadout = 405, kReadoutTitle, kPeriodX, kPeriodY, kPeriod, kAngle };

/// Widens the dialog to show the column, or narrows it, as the settings say.
void layOutReadout(HWND dialog);

/// For the corner of a shape about the centre, or for the middle of a spike's.
void showPeriods(HWND dialog, ImageId spectrum, const RECT& selection);

} // namespace qv::spectan
