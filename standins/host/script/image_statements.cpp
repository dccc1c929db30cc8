/*
 * Carries out the statements that create an image, edit its palette or display table, set the
 * drawing colours and move the area. A function that can refuse its arguments does so before
 * anything has changed. The changes to a document then follow one order: the undo store is told
 * while the image still has its old state, the new table is set, and the document is marked as
 * changed. The text for the recorder comes last, so a statement that throws leaves no record.
 */
#include "standins/host/script/image_statements.h"

#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/protocol/services.h"

namespace qv::host {
namespace {

// Builds a new selection and leaves the given one alone. A polygon is rebuilt from its shifted
// vertices, because its bounds alone do not give its outline; other shapes are rebuilt from two
// shifted corners. Bounds of 10, 20, 30, 40 moved by 5 and -5 become 15, 15, 35, 35.
Selection movedBy(const Selection& selection, int dx, int dy)
{
    const auto moved = [=](POINT point) { return makePoint(point.x + dx, point.y + dy); };
    if (selection.shape == ARZSHAPE_POLYGON) {
        std::vector<POINT> vertices(selection.vertices.size());
        std::ranges::transform(selection.vertices, vertices.begin(), moved);
        return Selection::polygon(vertices);
    }
    const POINT from = moved({selection.bounds.left, selection.bounds.top});
    const POINT to = moved({selection.bounds.right, selection.bounds.bottom});
    return Selection::within(selection.shape, {from.x, from.y, to.x, to.y});
}

// Tests the range before narrowing, since the cast alone would turn 256 into 0.
uint8_t levelOf(int value)
{
    return value >= 0 && value <= 255 ? static_cast<uint8_t>(value)
                                      : throw UserError("A level or a palette index is 0 to 255.");
}

// Reads the whole colour block, lets `change` alter its part and sends the whole block back, so
// that the fields `change` leaves alone return as they were read.
template <class Change>
void changeBrush(bool foreground, Change change, const std::string& statement)
{
    ColorBlock block{};
    serve(foreground ? SVC_GETFGCOLOR : SVC_GETBGCOLOR, toParam(&block));
    change(block);
    serve(foreground ? SVC_SETFGCOLOR : SVC_SETBGCOLOR, toParam(&block));
    app().recorder.add(statement);
}

} // namespace

void createBlankImage(int width, int height, int type, bool white)
{
    if (width < 1 || height < 1 || type < IMT_BILEVEL || type > IMT_FLOAT)
        throw UserError("An image is 1 to 32767 pixels on a side, of a type from 0 to 5.");
    OwnedImage image = qv::createImage(width, height, static_cast<PixelType>(type));
    if (!image)
        check(IMGERR_NOMEMORY);
    if (white) {
        // The instance lives in this block only, so it is gone before the image moves into the
        // workspace.
        const OpenInstance whole(image.get(), IMA_READWRITE);
        // Three bytes a pixel make room for an RGB line, 300 bytes for a width of 100. The other
        // types except float are given the same buffer.
        const std::vector<uint8_t> line(static_cast<size_t>(width) * 3, 255);
        const std::vector<float> floats(width, 255.0F);
        for (int y = 0; y < height; ++y)
            IMPUTLINE(whole.id(), clampToShort(y),
                      type == IMT_FLOAT ? static_cast<const void*>(floats.data()) : line.data(),
                      type == IMT_FLOAT ? IML_NATIVE : IML_BYTES);
    }
    app().workspace.open(std::move(image), "");
    app().recorder.add(formatText("QvWsCreate(%d, %d, %d, %d)", width, height, type, white ? 1 : 0));
}

void setPaletteColor(Document& document, int index, Rgb color)
{
    const Image image = document.image();
    if (image.type() != IMT_PALETTE)
        throw UserError("Only a palette image has palette colours.");
    if (index < 0 || index > 255)
        throw UserError("A palette index is 0 to 255.");
    Palette768 palette = image.palette();
    palette[index] = color;
    document.undo.remember(image, kNoPixels, "Palette Colour");
    image.setPalette(palette);
    document.changed();
    app().recorder.add(
        formatText("QvPalSetPaletteColor(%d, %d, %d, %d)", index, color.red, color.green, color.blue));
}

void setGrayBrush(bool foreground, int level)
{
    const uint8_t gray = levelOf(level);
    changeBrush(
        foreground, [=](ColorBlock& block) { block.gray = gray; },
        formatText("QvPalSetGrayBrush(%d, %d)", foreground, gray));
}

void setPaletteBrush(bool foreground, int index)
{
    const uint8_t entry = levelOf(index);
    changeBrush(
        foreground, [=](ColorBlock& block) { block.paletteIndex = entry; },
        formatText("QvPalSetPaletteBrush(%d, %d)", foreground, entry));
}

void setRgbBrush(bool foreground, Rgb color)
{
    changeBrush(
        foreground,
        [=](ColorBlock& block) {
            block.red = color.red;
            block.green = color.green;
            block.blue = color.blue;
        },
        formatText("QvPalSetRGBBrush(%d, %d, %d, %d)", foreground, color.red, color.green, color.blue));
}

void resetDisplayTable(Document& document, int first, int last)
{
    const Image image = document.image();
    if (image.type() == IMT_BILEVEL)
        check(IMGERR_BADTYPE);
    if (first < 0 || last > 255 || first > last)
        throw UserError("The levels are 0 to 255, the first no higher than the last.");
    DisplayLut table = image.displayLut();
    // Must come before the loop, while `table` still holds the old levels.
    document.undo.remember(image, kNoPixels, "Reset Display Table", &table);
    // `last` is included, hence the + 1: levels 10 to 20 copy 11 entries into each channel.
    for (GrayLut* channel : {&table.red, &table.green, &table.blue})
        std::copy(kIdentityLut.begin() + first, kIdentityLut.begin() + last + 1, channel->begin() + first);
    image.setDisplayLut(table);
    document.changed();
    app().recorder.add(formatText("QvLutReset(%d, %d)", first, last));
}

void moveArea(Document& document, int dx, int dy)
{
    if (document.selection().shape == ARZSHAPE_NONE)
        throw UserError("The image has no area to move.");
    app().tools.mark(document, movedBy(document.selection(), dx, dy));
}

} // namespace qv::host
