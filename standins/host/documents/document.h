#pragma once

#include "standins/host/areas/selection.h"
#include "standins/host/documents/undo_stack.h"
#include "standins/host/documents/viewport.h"

namespace qv::host {

/// What the rulers of an image window count: pixels, the spatial calibration's units, or lengths on paper
/// at the image's resolution.
enum class RulerUnit : int16_t { Pixels, Calibrated, Inches, Centimetres };

/// An open image with all that the host knows about it. It frees the image and whatever hangs on it.
class Document {
public:
    Document(OwnedImage image, int number);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Image image() const { return Image(image_.get()); }
    /// How statements name it.
    int number() const { return number_; }

    const Selection& selection() const { return selection_; }
    /// Makes the shape the image's area. False, changing nothing, when no area can be built from it.
    bool select(Selection selection);
    /// Hangs the area on the image again: extensions borrow that place.
    void attachArea() const { ARZSETHANDLE(image_.get(), area_.get()); }
    /// The selection's bounds inside the image, or all of it.
    RECT selectedRect() const;

    /// The point list on the image, in which the outline tool works.
    std::span<const POINT> outline() const;

    /// Marks the image as changed and shows it again.
    void changed() const;
    void repaint() const;

    HWND window;
    Viewport view;
    UndoStack undo;
    std::string format;  ///< of the file that it came from or was saved to
    bool rulers = false; ///< shown along the window's top and left edges
    RulerUnit rulerUnit = RulerUnit::Pixels;

private:
    void storeOutline(std::span<const POINT> points) const;

    OwnedImage image_;
    int number_;
    Selection selection_;
    OwnedArea area_;
};

} // namespace qv::host
