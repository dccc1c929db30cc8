/*
 * Writes the inverse of the active display's spectrum into the destination window's selection, or
 * into a new image when there is no such window. `transformBack` picks the target and deals with
 * the outcome, while `transformInto` checks the target, copies the spectrum if needed and runs the
 * library. A failed attempt ends with a message; one that ran is shown and recorded, even if it
 * was cancelled.
 */
#include "extensions/kit/statements.h"
#include "extensions/kit/undo.h"
#include "extensions/processing/spectan/display.h"
#include "extensions/processing/spectan/geometry.h"
#include "extensions/processing/spectan/operations.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::spectan {
namespace {

constexpr const char* kTitle = "Inverse FFT";

/// A transform that was cancelled has run, if only in part; any other failure has changed nothing.
bool hasRun(Status status)
{
    return status == IMG_OK || status == IMGERR_CANCELLED;
}

/// `window` shows the target, unless that is a new image.
Status transformInto(const Instance& target, HWND window, ImageId spectrum)
{
    if (!target)
        return IMGERR_NOMEMORY;
    // The library would refuse these too, but only after an undo step has been offered.
    if (target.type() == IMT_RGB || target.type() == IMT_BILEVEL)
        return IMGERR_BADTYPE;

    OwnedImage copy;
    // The transform uses up the spectrum it is given, so preserving the data means working on a
    // copy. It is made before the undo step, and a lack of memory here therefore leaves nothing to
    // undo.
    if (settings.preserveData) {
        const OpenInstance original(spectrum, IMA_READ);
        copy.reset(TOVCONVERT(original.id(), original.type(), nullptr));
        if (!copy)
            return IMGERR_NOMEMORY;
    }

    std::optional<kit::UndoableChange> change;
    // A new image has no earlier content to restore, so it gets no undo step.
    if (window)
        change.emplace(kTitle, target.rect(), window);
    const ProgressBlock progress = kit::progressTitled(kTitle);
    return FFT2DINVERSE(target.id(), copy ? copy.get() : spectrum, &progress);
}

std::string destinationText(HWND window, HWND source)
{
    if (window && window != source)
        return std::to_string(kit::numberOf(window));
    return constantName(ConstantGroup::FftDestination, window ? kIntoSource : kIntoNewImage);
}

} // namespace

void transformBack()
{
    const ImageId display = kit::activeImage();
    if (!recordOf(display))
        return;
    // A copy, because `dropSpectrum` may take the display's record away before `source` is read
    // for the statement.
    const FftDisplayRecord record = *recordOf(display);
    // A destination closed since then no longer has an image, and the result goes to a new one.
    const HWND window = kit::imageIn(record.destination) ? record.destination : HWND{};

    const Geometry size(record.spectrum);
    OwnedImage newImage = window ? OwnedImage() : createImage(size.width, size.height, IMT_GRAY);
    const ImageId image = window ? kit::imageIn(window) : newImage.get();
    const RECT rect = window ? kit::selectedRect(window) : Image(image).rect();
    const Status status = transformInto(OpenInstance(image, IMA_READWRITE, rect), window, record.spectrum);
    if (!hasRun(status)) {
        return kit::showMessage(kit::mainWindow(),
                                status == IMGERR_BADTYPE
                                    ? "The inverse FFT cannot be written into an RGB or bilevel image."
                                    : "There is not enough memory for the inverse FFT.");
    }

    if (!settings.preserveData)
        dropSpectrum(display);
    if (window)
        kit::redisplay(window, rect);
    else
        showUnmodified(std::move(newImage));
    kit::record(formatText("QvFftInverse(%s, %d)", destinationText(window, record.source).c_str(),
                           settings.preserveData));
}

} // namespace qv::spectan
