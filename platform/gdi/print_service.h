// What the printing library, printing.so, does for printer contexts. Its libraries are many, so it is loaded
// only once a program prints or asks for the printers, and a program that never prints does not wait for
// them.
#pragma once

#include "platform/gdi/internal/surface.h"
#include "platform/gdi/printer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::gdi {

/// A PDF document in memory, made of pages that are pictures.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    /// A page as large as the picture at that resolution.
    virtual bool add(const Surface& picture, int pixelsPerInch) = 0;
    /// The whole file; empty when something failed.
    virtual std::string finish() = 0;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    virtual std::unique_ptr<PdfDocument> newDocument() = 0;
    /// The queues that the print server knows; none when there is no server.
    virtual std::vector<PrintQueue> queues() = 0;
    /// Hands a PDF document to the print server as one job.
    virtual bool send(const std::string& queue, const std::string& title, std::string_view document) = 0;
};

/// The export OPENPRINTSERVICE of printing.so: the service, which lives as long as the program.
using OpenPrintService = PrintService*();

/// Loads the printing library the first time; null when it cannot be loaded. It stays loaded.
PrintService* printService();

} // namespace qv::gdi
