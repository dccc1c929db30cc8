/*
 * Connects the data files with the active image and the user. Loading reads a spectrum and shows
 * it in a window, saving writes the active display's spectrum, and both pass their `Complaint` to
 * `report`, which stays silent when there is none.
 */
#include "extensions/kit/statements.h"
#include "extensions/kit/wait_cursor.h"
#include "extensions/processing/spectan/data_file.h"
#include "extensions/processing/spectan/display.h"
#include "extensions/processing/spectan/operations.h"

namespace qv::spectan {
namespace {

/// The active image stands in for the one that the spectrum came from, if it can take the inverse.
HWND likelySource()
{
    const ImageId image = kit::activeImage();
    return image && !recordOf(image) && Image(image).type() != IMT_RGB ? kit::activeWindow() : HWND{};
}

Complaint loadAndShow(const std::string& path)
{
    auto [spectrum, complaint] = readDataFile(path);
    if (complaint)
        return complaint;
    switch (showSpectrum(std::move(spectrum), likelySource(), kit::progressTitled("FFT Load Data"))) {
    case IMG_OK:
    case IMGERR_CANCELLED:
        return std::nullopt;
    // The reader accepts both element types, so a mismatch with the installed library first shows
    // here.
    case IMGERR_BADARG:
        return "It was saved with the other build of the FFT library";
    default:
        return "Its spectrum cannot be displayed";
    }
}

Complaint save(ImageId spectrum, const std::string& path)
{
    // The cursor is restored on return, before `report` can open a message.
    const kit::WaitCursor busy;
    return writeDataFile(spectrum, path);
}

// The format supplies the full stop, so a complaint is a bare phrase: "Cannot load a.fft: There is
// not enough memory."
void report(const char* action, const std::string& path, const Complaint& complaint)
{
    if (complaint)
        kit::showMessage(kit::mainWindow(),
                         formatText("Cannot %s %s: %s.", action, path.c_str(), complaint->c_str()));
}

} // namespace

void loadSpectrum(const std::string& path)
{
    report("load", path, loadAndShow(path));
    kit::record(formatText("QvFftLoad(\"%s\")", path.c_str()));
}

void saveSpectrum(const std::string& path)
{
    if (const FftDisplayRecord* record = activeRecord())
        report("save", path, save(record->spectrum, path));
}

} // namespace qv::spectan
