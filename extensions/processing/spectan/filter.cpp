/*
 * Filters the spectrum behind the active display in place, then redraws that display from it. The
 * selected shape supplies the frequencies, and `settings` supplies the kind of filter and its
 * options, packed into one flag word. The matching statement is recorded only after the redraw has
 * succeeded.
 */
#include "analysis/vexarz/area.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/spectan/display.h"
#include "extensions/processing/spectan/geometry.h"
#include "extensions/processing/spectan/operations.h"

namespace qv::spectan {
namespace {

uint16_t flagsOn(ImageId display)
{
    const auto shape = askArea<ArzType>(ARZGETHANDLE(display), ARZC_GETTYPE);
    // The transition is a percentage in the same word as the flag bits, so 50 with `FFTF_HANNING`
    // is simply the two joined. A circle or an ellipse adds its flag; other shapes leave it out.
    return settings.crossSection | settings.reserved | settings.transition |
           (settings.symmetrical ? FFTF_SYMMETRIC : 0) | (settings.boost ? FFTF_BOOST : 0) |
           (settings.preserveNilFrequency ? FFTF_KEEPDC : 0) |
           (shape == ARZ_CIRCLE || shape == ARZ_ELLIPSE ? FFTF_ELLIPSE : 0);
}

void filter(ImageId spectrum, const RECT& shape, uint16_t flags)
{
    const Geometry size(spectrum);
    const Frequency from = size.at(shape.left, shape.top);
    const Frequency to = size.at(shape.right, shape.bottom);
    // The two passes take one corner only: with the frame kept about the centre, it fixes the
    // limit on both axes. A spike can lie elsewhere, so its filter needs both corners.
    if (settings.filter == kLoPass)
        FFT2DLOPASS(spectrum, flags, from.x, from.y, nullptr);
    else if (settings.filter == kHiPass)
        FFT2DHIPASS(spectrum, flags, from.x, from.y, nullptr);
    else
        FFT2DSPIKECUT(spectrum, flags, from.x, from.y, to.x, to.y, nullptr);
}

std::string statement()
{
    const char* edge = constantName(ConstantGroup::FftCrossSection, settings.crossSection);
    if (settings.filter == kLoPass)
        return formatText("QvFftLoPass(%s, %d)", edge, settings.transition);
    if (settings.filter == kHiPass)
        return formatText("QvFftHiPass(%s, %d, %d)", edge, settings.transition,
                          settings.preserveNilFrequency);
    return formatText("%s(%s, %d, %d)", settings.boost ? "QvFftSpikeBoost" : "QvFftSpikeCut", edge,
                      settings.transition, settings.symmetrical);
}

} // namespace

void applyFilter()
{
    const HWND window = kit::activeWindow();
    const ImageId display = kit::imageIn(window);
    const FftDisplayRecord* record = recordOf(display);
    if (!record)
        return;
    filter(record->spectrum, kit::selectedRect(window), flagsOn(display));
    if (redrawSpectrum(window, *record))
        kit::record(statement());
}

} // namespace qv::spectan
