/*
 * Gives out a new, empty PDF document, which the caller owns.
 */
#pragma once

#include "platform/gdi/print_service.h"

namespace qv::printing {

std::unique_ptr<gdi::PdfDocument> newPdfDocument();

} // namespace qv::printing
