// A timed series of frame files, as the status dialog runs it.
#pragma once

#include "platform/user/messages.h"

#include <cstdint>
#include <string>

namespace qv::grabdesk {

struct Series {
    std::string directory;
    std::string prefix;
    int16_t baseNumber;
    int16_t frames;
    int32_t interval; ///< seconds
};

/// Runs the status dialog, which runs the driver's time lapse, until the series has ended.
void runSeries(HWND owner, const Series& series);

/// The directory and the prefix, as the driver takes them and the files are named.
std::string seriesPrefix(const Series& series);

} // namespace qv::grabdesk
