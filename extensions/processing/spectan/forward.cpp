/*
 * Transforms the selected part of the active image, shows the spectrum in a new window and then
 * records the statement. A failure on the way returns a macro code and records nothing.
 */
#include "analysis/vexfft/vexfft.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/spectan/display.h"
#include "extensions/processing/spectan/operations.h"

namespace qv::spectan {

MacroResult transformForward()
{
    const HWND window = kit::activeWindow();
    const ImageId image = kit::imageIn(window);
    if (!window || !image)
        return MACRO_NOIMAGE;
    const OpenInstance source(image, IMA_READ, kit::selectedRect(window));
    if (!source)
        return MACRO_NOFFTDATA;

    const ProgressBlock progress = kit::progressTitled("Forward FFT");
    OwnedImage spectrum(FFT2DFORWARD(source.id(), settings.half, &progress));
    if (!spectrum ||
        showSpectrum(std::move(spectrum), window, kit::progressTitled("Displaying Spectrum")) != IMG_OK)
        return MACRO_OPFAILED;

    // The statement's second argument asks for the full form, so it is the reverse of
    // `settings.half`: a half transform is recorded as 0.
    kit::record(formatText("QvFftForward(%s, %d)",
                           constantName(ConstantGroup::FftDisplay, settings.displayKind),
                           settings.half ? 0 : 1));
    return MACRO_OK;
}

} // namespace qv::spectan
