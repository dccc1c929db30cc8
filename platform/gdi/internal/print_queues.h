#pragma once

#include "platform/gdi/printer.h"

#include <string_view>

namespace qv::gdi {

/// Hands a PDF document to the print server as one job.
bool sendToQueue(const std::string& queue, const std::string& title, std::string_view document);

} // namespace qv::gdi
