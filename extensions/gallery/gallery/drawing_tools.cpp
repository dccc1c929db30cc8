/*
 * Holds one shared set of GDI objects for the gallery's drawing. makeDrawingTools must run before
 * tools is called, because tools does not check that the set exists. deleteDrawingTools releases
 * the whole set at once, after which a reference got from tools is no longer valid.
 */
#include "extensions/gallery/gallery/drawing_tools.h"

#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/gdi/font.h"

#include <cstring>
#include <optional>

namespace qv::gallery {
namespace {

std::optional<DrawingTools> made;

OwnedFont labelFont()
{
    LOGFONT description;
    description.lfHeight = 6;
    description.lfWidth = 6;
    description.lfWeight = 0;
    description.lfCharSet = 0;
    description.lfPitchAndFamily = FF_SWISS;
    std::strcpy(description.lfFaceName, "Helv");
    return OwnedFont(CreateFontIndirect(description));
}

} // namespace

void makeDrawingTools()
{
    made.emplace();
    made->bluePen = OwnedPen(CreatePen(PS_SOLID, 1, kBlue));
    made->blueBrush = OwnedBrush(CreateSolidBrush(kBlue));
    made->grayBrush = OwnedBrush(CreateSolidBrush(kLightGray));
    // Width 0 gives a line one pixel wide whatever the mapping mode.
    made->darkPen = OwnedPen(CreatePen(PS_SOLID, 0, kDarkGray));
    made->redPen = OwnedPen(CreatePen(PS_SOLID, 1, kRed));
    made->grayPen = OwnedPen(CreatePen(PS_SOLID, 1, kLightGray));
    made->framePen = OwnedPen(CreatePen(PS_SOLID, 1, kLightGray));
    made->labelFont = labelFont();
    made->palette = OwnedPalette(CREATE332PALETTE());
}

void deleteDrawingTools()
{
    made.reset();
}

const DrawingTools& tools()
{
    return *made;
}

} // namespace qv::gallery
