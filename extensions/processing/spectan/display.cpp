/*
 * Turns a spectrum into a grey picture, hands it to the host as a window and links the two by an
 * `FftDisplayRecord` kept as a property of the picture. The record also remembers the source
 * window, which is the first destination of the inverse. `redrawSpectrum` later uses that record
 * to draw into the same picture once the spectrum has changed.
 */
#include "extensions/processing/spectan/display.h"

#include "analysis/vexfft/vexfft.h"
#include "common/image_memory.h"
#include "common/properties.h"
#include "extensions/kit/services.h"
#include "platform/user/window.h"

namespace qv::spectan {
namespace {

constexpr double kScale = 70;

uint16_t flagsFor(DisplayKind kind)
{
    return kind | FFTS_LOG;
}

/// "Untitled3", made from "cells.bmp", becomes "FFT3-cells.bmp".
void nameAfterSource(HWND window, HWND source)
{
    constexpr size_t kStem = std::string_view("Untitled").size();
    constexpr size_t kLongestOwn = 32;
    constexpr size_t kLongestSource = 64;
    // `erase` stops at the end of a title shorter than eight characters, which leaves the number
    // empty.
    const std::string number = GetWindowText(window).substr(0, kLongestOwn).erase(0, kStem);
    SetWindowText(window, "FFT" + number + "-" + GetWindowText(source).substr(0, kLongestSource));
}

} // namespace

Status showSpectrum(OwnedImage spectrum, HWND source, const ProgressBlock& progress)
{
    OwnedImage display(
        FFT2DSPECTRUM(spectrum.get(), IMT_GRAY, flagsFor(settings.displayKind), kScale, &progress));
    if (!display)
        return display.get().status();

    auto record = makeInImageMemory<FftDisplayRecord>(settings);
    record->displayMode = settings.displayKind;
    record->source = record->destination = source;
    record->spectrum = spectrum.get();
    if (const Status status = Image(display.get()).setProperty(PROP_FFTDISPLAY, record.get()))
        return status;

    const HWND window = showUnmodified(std::move(display));
    if (!window)
        return IMGERR_CANCELLED;
    // From here the picture's record holds both, so the local owners let go without freeing. The
    // early returns come before this, while the spectrum still has its local owner.
    spectrum.take();
    static_cast<void>(record.release());
    if (source)
        nameAfterSource(window, source);
    return IMG_OK;
}

bool redrawSpectrum(HWND window, const FftDisplayRecord& record)
{
    const OpenInstance display(kit::imageIn(window), IMA_READWRITE);
    if (!display)
        return false;
    // The kind comes from the display's own record, so a later change of the setting does not turn
    // a phase picture into a magnitude one.
    FFT2DSPECTRUMINST(record.spectrum, display.id(), flagsFor(record.displayKind), kScale, nullptr);
    kit::redisplay(window);
    return true;
}

HWND showUnmodified(OwnedImage image)
{
    const Image shown(image.get());
    const HWND window = kit::showImage(std::move(image));
    shown.setModified(false);
    return window;
}

} // namespace qv::spectan
