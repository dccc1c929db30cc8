/*
 * Realises the gray or colour palette that suits an image on a palette screen and returns 1 when
 * the window needs repainting. The latest kind is remembered across calls and windows.
 */
#include "common/overlays.h"
#include "imaging/qvwdisp/display_class.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/user/paint.h"

using namespace qv;
using namespace qv::disp;

int16_t DISPLAYSETWINDOWPALETTE(HWND window, int16_t type, int16_t background, ImageId image)
{
    static std::optional<PaletteKind> latestKind;
    if (displayClass() != DisplayClass::Palette || type == IMT_BILEVEL)
        return 0;

    const PaletteKind kind =
        isGray(type) && !pseudoColoursOf(Image(image)) ? PaletteKind::Gray : PaletteKind::Colour;
    const bool coloursChanged = realisePalette(WindowContext(window), kind, background != 0);
    // Background calls must record their kind too, so the exchange stands outside the condition,
    // which may stop early.
    const bool kindChanged = std::exchange(latestKind, kind) != kind;
    return coloursChanged || (kindChanged && !background) ? 1 : 0;
}
