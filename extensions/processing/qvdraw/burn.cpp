/*
 * Turns a line, the image's current area or its stored outline into pixels of the active image.
 * Each shape becomes a list of segments and a rectangle of what may change; that rectangle is
 * registered for undo before any pixel is written. Strokes are put point by point, while a fill
 * goes through an area object, one image line at a time. Burning an area or outline also clears
 * the area shape; burning a line does not.
 */
#include "extensions/processing/qvdraw/burn.h"

#include "analysis/vexarz/area.h"
#include "extensions/kit/ink.h"
#include "extensions/kit/undo.h"
#include "extensions/processing/qvdraw/outline.h"
#include "platform/gdi/rect.h"

namespace qv::qvdraw {
namespace {

constexpr int kMarginOfLine = 12;
constexpr int kMarginOfShape = 2;

/// The foreground colour as a byte, for any pixels but RGB.
uint8_t byteOf(const ColorBlock& colour, PixelType type)
{
    // Any gray but 0 sets a bilevel pixel, so 40 gives 255.
    if (type == IMT_BILEVEL)
        return colour.gray != 0 ? 255 : 0;
    return static_cast<uint8_t>(type == IMT_PALETTE ? colour.paletteIndex : colour.gray);
}

/// False when none of the rectangle is in the image.
bool prepareUndo(const Image& image, const RECT& changing)
{
    // The margins can push the rectangle past the image edge, so only the part inside is
    // registered.
    const std::optional<RECT> rect = inclusiveOverlap(changing, image.rect());
    if (!rect)
        return false;
    const kit::UndoableChange change("Draw", *rect, kit::activeWindow());
    // A host may save lines only as they are asked for.
    const OpenInstance lines(image.id(), IMA_READWRITE, *rect);
    for (int y = 0; lines && y < lines.height(); ++y)
        lines.line<uint8_t>(y);
    return true;
}

void drawStrokes(std::span<const Segment> strokes, const RECT& changing, bool thick)
{
    const Image image(kit::activeImage());
    const OpenInstance target(image.id(), IMA_READWRITE);
    if (!target || !prepareUndo(image, changing))
        return;
    const ColorBlock colour = kit::foregroundColour();
    const kit::Ink pen(target, colour, colour.gray != 0);
    for (const Segment& stroke : strokes) {
        for (const auto [x, y] : pixelsAlong(stroke)) {
            pen.put(x, y);
            // A thick stroke adds the right and lower neighbours: (5, 5) also sets (6, 5) and (5,
            // 6). The undo rectangle has to allow for that extra column and row.
            if (thick) {
                pen.put(x + 1, y);
                pen.put(x, y + 1);
            }
        }
    }
}

void fillPolygon(std::span<const POINT> points, const RECT& changing)
{
    const Image image(kit::activeImage());
    const OpenInstance target(image.id(), IMA_READWRITE);
    const OwnedArea area = createArea(points);
    // The undo step comes last in the test, so that a failed open or area registers no change.
    if (!target || !area || !prepareUndo(image, changing))
        return;

    // With three equal bytes a pixel, the same line serves the types that have only one.
    const ColorBlock colour = kit::foregroundColour();
    const std::vector<Rgb> line(
        target.width(), target.type() == IMT_RGB ? kit::rgbOf(colour) : rgbOf(byteOf(colour, target.type())));
    for (int y = 0; y < target.height(); ++y)
        ARZPUTLINE(target.id(), area.get(), clampToShort(y), line.data(), IML_BYTES);
}

RECT grownDownRight(const RECT& rect, int margin)
{
    return makeRect(rect.left, rect.top, rect.right + margin, rect.bottom + margin);
}

void burnShape(std::span<const POINT> points, bool closed, const DrawOptions& options)
{
    if (points.size() > 1) {
        const std::vector<Segment> strokes = strokesThrough(points, closed);
        const RECT changing = grownDownRight(boundsOf(strokes), kMarginOfShape);
        options.fill ? fillPolygon(points, changing) : drawStrokes(strokes, changing, options.thick);
    }
    // A single point draws nothing but still clears the area; an empty list leaves it alone.
    if (!points.empty())
        kit::selectAreaShape(ARZSHAPE_CLEAR);
}

} // namespace

void burnLine(const Segment& line, const DrawOptions& options)
{
    const std::vector<Segment> strokes = strokesOfLine(line, options.arrow);
    // The box of the bare line grows by 12 on each side, and is then widened for arrow strokes
    // that reach further, with one more pixel right and down for thickness.
    const RECT around = inflated(boundsOf({&line, 1}), kMarginOfLine, kMarginOfLine);
    drawStrokes(strokes, enclosing(around, grownDownRight(boundsOf(strokes), 1)), options.thick);
}

void burnArea(const DrawOptions& options)
{
    kit::syncArea();
    const ArzHandle area = ARZGETHANDLE(kit::activeImage());
    std::vector<POINT> vertices(askArea<uint16_t>(area, ARZC_GETVERTEXCOUNT));
    if (!vertices.empty() && ARZCONTROL(area, ARZC_GETVERTICES, 0, 0, vertices.data()) == IMG_OK)
        burnShape(vertices, true, options);
}

void burnPolygon(const DrawOptions& options)
{
    burnShape(outlineOf(Image(kit::activeImage())), false, options);
}

} // namespace qv::qvdraw
