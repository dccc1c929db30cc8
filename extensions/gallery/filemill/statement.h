// The statement that converts one file, as the batch records it and as it plays.
#pragma once

#include "common/macro.h"
#include "extensions/gallery/filemill/conversion.h"

namespace qv::filemill {

void recordConversion(const ConversionRequest& request);

/// Converts the file that the statement names. Classes beyond RGB and formats that the table lacks
/// convert nothing.
void playConversion(HWND owner, const kit::FormatRegistry& formats, const MacroArgBlock& args,
                    ProgressProc progress);

} // namespace qv::filemill
