/*
 * Offers the print queues and a way to send them PDF documents.
 */
#pragma once

#include "platform/gdi/printer.h"

#include <string_view>

namespace qv::printing {

std::vector<PrintQueue> printQueues();
bool sendToQueue(const std::string& queue, const std::string& title, std::string_view document);

} // namespace qv::printing
