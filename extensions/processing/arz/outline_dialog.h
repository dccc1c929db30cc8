// The dialog that steers the outline tool's tracing.
#pragma once

#include "extensions/kit/modeless_dialog.h"
#include "extensions/processing/arz/tracing.h"

namespace qv::arz {

extern kit::ModelessDialog outlineDialog;

/// Opens it unless it is open, and unticks "Auto.". The keyboard stays with the image.
void showOutlineDialog();

bool tracesAutomatically();
const TraceOptions& traceOptions();

} // namespace qv::arz
