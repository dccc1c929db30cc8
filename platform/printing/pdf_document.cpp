/*
 * Builds a PDF in memory through cairo, with one page for each picture added. Cairo hands its
 * output to append, which gathers it in the string that finish gives away. A failure on one page
 * is remembered, so later pages answer false too and finish answers an empty string. Call finish
 * once, after the last add.
 */
#include "platform/printing/pdf_document.h"

#include <cairo-pdf.h>
#include <cstring>

namespace qv::printing {

using gdi::Pixel;
using gdi::Surface;
namespace {

constexpr double kPointsPerInch = 72;

using OwnedSurface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using OwnedDrawing = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

/// Appends to the string; a failure is the document's.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    // No exception may unwind through cairo, which is C, so running out of memory becomes a
    // status.
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

/// A copy, since the document may read the pixels only when it is finished.
OwnedSurface imageOf(const Surface& picture)
{
    OwnedSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height),
                       cairo_surface_destroy);
    // A failed image is returned as it is: used as a source it puts the drawing in error, which
    // add then reports.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return image;
    // Both hold 0x00RRGGBB in native words.
    static_assert(sizeof(Pixel) == 4);
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    // Copied row by row, since the two may differ in stride.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(data + ptrdiff_t{y} * stride, picture.row(y), size_t(picture.width) * sizeof(Pixel));
    cairo_surface_mark_dirty(image.get());
    return image;
}

class CairoDocument : public gdi::PdfDocument {
public:
    CairoDocument()
        : document_(cairo_pdf_surface_create_for_stream(append, &bytes_, kPointsPerInch, kPointsPerInch),
                    cairo_surface_destroy)
    {
    }

    bool add(const Surface& picture, int pixelsPerInch) override
    {
        // A picture 2550 pixels wide at 300 to the inch has a scale of 0.24 and a page 612 points
        // wide.
        const double scale = kPointsPerInch / pixelsPerInch;
        // Must come before anything is drawn on the page; the size given in the constructor is
        // only a start.
        cairo_pdf_surface_set_size(document_.get(), picture.width * scale, picture.height * scale);
        const OwnedSurface image = imageOf(picture);
        const OwnedDrawing drawing(cairo_create(document_.get()), cairo_destroy);
        cairo_scale(drawing.get(), scale, scale);
        cairo_set_source_surface(drawing.get(), image.get(), 0, 0);
        // Pixels stay sharp however far a reader zooms in.
        cairo_pattern_set_filter(cairo_get_source(drawing.get()), CAIRO_FILTER_NEAREST);
        cairo_paint(drawing.get());
        cairo_show_page(drawing.get());
        failed_ = failed_ || cairo_status(drawing.get()) != CAIRO_STATUS_SUCCESS;
        return !failed_;
    }

    std::string finish() override
    {
        // Finishing writes the rest of the document through append, so it comes before the status
        // check and the move.
        cairo_surface_finish(document_.get());
        if (failed_ || cairo_surface_status(document_.get()) != CAIRO_STATUS_SUCCESS)
            return {};
        return std::move(bytes_);
    }

private:
    // Declared before document_ and so destroyed after it, because destroying an unfinished
    // surface still writes here.
    std::string bytes_;
    bool failed_ = false;
    OwnedSurface document_;
};

} // namespace

std::unique_ptr<gdi::PdfDocument> newPdfDocument()
{
    return std::make_unique<CairoDocument>();
}

} // namespace qv::printing
