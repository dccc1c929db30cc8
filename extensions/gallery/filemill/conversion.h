// Converting one image file into another format, colour class and compression, line by line.
#pragma once

#include "common/progress.h"
#include "extensions/kit/format_registry.h"
#include "platform/user/messages.h"

namespace qv::filemill {

struct ConversionRequest {
    const kit::FormatRegistry* formats;
    const kit::FormatEntry* source;
    std::string sourcePath;
    const kit::FormatEntry* destination;
    std::string destinationPath;
    Compression compression = IFFCOMP_NONE;
    ColorClass colorClass = IFFCL_GRAY;
    int16_t style = 0;        ///< of halftoning, for bilevel output
    int16_t screen = 0;       ///< likewise
    int16_t resolution = 300; ///< dots per inch of bilevel output, 25 to 5000
};

enum class Outcome {
    Converted, ///< the file is whole and the batch goes on
    Failed,    ///< nothing was written and the batch goes on
    Stop,      ///< nothing was written and the batch ends
};

/// The questions and failures go to message boxes with the caption. A destination that is not whole
/// is removed.
Outcome convertFile(HWND owner, const std::string& caption, const ConversionRequest& request,
                    ProgressProc progress);

} // namespace qv::filemill
