/*
 * Ties a selection to its image and frees what hangs on the image when the document goes. A new
 * selection is built into an area first, then stored, hung on the image, copied to the image's
 * point list and shown.
 */
#include "standins/host/documents/document.h"

#include "standins/host/application.h"

#include "common/image_memory.h"
#include "common/properties.h"
#include "platform/user/paint.h"

namespace qv::host {
namespace {

/// Where the record of a spectrum's display holds the id of the spectrum, in words.
constexpr size_t kSpectrumWord = 4;

template <class T>
T* pointerOn(const Image& image, int16_t tag)
{
    return image.property<T*>(tag).value_or(nullptr);
}

} // namespace

Document::Document(OwnedImage image, int number) : image_(std::move(image)), number_(number)
{
    // The list stays owned here until the image has its address. A throw therefore frees it, and
    // the release hands it to the destructor.
    auto points = makeInImageMemory<std::array<POINT, kMaxOutlinePoints>>();
    if (this->image().setProperty(PROP_ARZPOINTCOUNT, uint16_t{0}) != IMG_OK ||
        ARZSETHANDLE(image_.get(), nullptr) != IMG_OK ||
        this->image().setProperty(PROP_ARZPOINTS, points->data()) != IMG_OK)
        throw std::bad_alloc();
    static_cast<void>(points.release());
}

Document::~Document()
{
    // The spectrum goes before the loop frees the record that holds its id. The image itself still
    // exists here, since members are destroyed after this body.
    if (const ImageId* record = pointerOn<ImageId>(image(), PROP_FFTDISPLAY))
        IMDESTROY(record[kSpectrumWord]);
    IMDESTROY(image().property<ImageId>(PROP_MASKIMAGE).value_or(ImageId{}));
    for (const int16_t tag : {PROP_ARZPOINTS, PROP_DISPLAYLUT, PROP_FFTDISPLAY})
        IMFREE(pointerOn<void>(image(), tag));
}

bool Document::select(Selection selection)
{
    OwnedArea area;
    if (selection.shape != ARZSHAPE_NONE && !(area = selection.buildArea(image().rect())))
        return false;

    // Nothing is changed before this point, so a refused shape leaves the old selection whole.
    // Replacing the area must be followed by attachArea, as the image still refers to the former
    // one.
    selection_ = std::move(selection);
    area_ = std::move(area);
    attachArea();
    storeOutline(selection_.vertices);
    repaint();
    return true;
}

RECT Document::selectedRect() const
{
    const RECT whole = image().rect();
    return area_ ? inclusiveOverlap(selection_.bounds, whole).value_or(whole) : whole;
}

std::span<const POINT> Document::outline() const
{
    const POINT* points = pointerOn<POINT>(image(), PROP_ARZPOINTS);
    const size_t count = points ? image().property<uint16_t>(PROP_ARZPOINTCOUNT).value_or(0) : 0;
    // The count is read back from the image, so it is capped at the list's capacity.
    return {points, std::min(count, kMaxOutlinePoints)};
}

void Document::storeOutline(std::span<const POINT> points) const
{
    if (POINT* stored = pointerOn<POINT>(image(), PROP_ARZPOINTS)) {
        // buildArea's limit on vertices keeps an accepted polygon within the list. Other shapes
        // have no vertices and set the count to 0.
        std::ranges::copy(points, stored);
        image().setProperty(PROP_ARZPOINTCOUNT, static_cast<uint16_t>(points.size()));
    }
}

void Document::changed() const
{
    image().setModified(true);
    repaint();
}

void Document::repaint() const
{
    InvalidateRect(window, nullptr, false);
    app().panels.repaintLive();
}

} // namespace qv::host
