// The measurements that the user takes of areas of images, and their files.
//
// An outline file is text, a shape a line, in an image's pixels, which all belong to the shape:
//
//     box 10 10 40 30              left, top, right and bottom
//     ellipse 0 0 20 20            the ellipse inside that box
//     outline 5 5 30 5 18 25       the corners of a polygon, x and y in turn
#pragma once

#include "standins/host/areas/selection.h"
#include "standins/host/documents/document.h"
#include "standins/host/panels/region_measures.h"

#include <string>
#include <vector>

namespace qv::host {

struct Measurement {
    int image; ///< its number
    Selection shape;
    Measures values;
    bool tagged = false;
};

class Measurements {
public:
    /// While a tool is chosen, each area that is marked on an image with it is measured. 0 is none.
    void chooseTool(AreaShape tool);
    AreaShape tool() const { return tool_; }
    /// An area was marked on the image.
    void marked(const Document& document);

    /// Throws `UserError` for a shape without a pixel in the image.
    void add(const Document& document, const Selection& shape);
    /// -1 stands for all of them. Those after a deleted one move up.
    void remove(int number);
    void tag(int number, bool tagged);
    /// Whether a measure is shown and saved; all are at first.
    void enable(int measure, bool enabled);

    const std::vector<Measurement>& all() const { return taken_; }
    /// A header, then a line for each: its number, its image's number and the enabled measures,
    /// tab-separated with CR LF.
    std::string dataText() const;
    std::string outlineText() const;
    /// Adds a measurement on the image for each shape of an outline file; throws `UserError`, naming the
    /// line, and adds nothing when one is not usable.
    void loadOutlines(const Document& document, std::string_view text);

private:
    void checkNumber(int number) const;

    std::vector<Measurement> taken_;
    LeftOutMeasures disabled_;
    AreaShape tool_ = ARZSHAPE_NONE;
};

} // namespace qv::host
