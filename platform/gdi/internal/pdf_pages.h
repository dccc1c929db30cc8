#pragma once

#include "platform/gdi/internal/surface.h"

#include <memory>
#include <string>

struct _cairo_surface;

namespace qv::gdi {

/// A PDF document in memory, made of pages that are pictures.
class PdfPages {
public:
    PdfPages();
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    /// A page as large as the picture at that resolution.
    bool add(const Surface& picture, int pixelsPerInch);
    /// The whole file; empty when something failed.
    std::string finish();

private:
    std::string bytes_;
    bool failed_ = false;
    std::unique_ptr<_cairo_surface, void (*)(_cairo_surface*)> document_;
};

} // namespace qv::gdi
