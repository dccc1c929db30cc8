// Spectan, the FFT extension: its entry points.

#include "analysis/vexfft/vexfft.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/spectan/fft_dialog.h"
#include "extensions/processing/spectan/operations.h"
#include "extensions/processing/spectan/record.h"

using namespace qv;
using namespace qv::spectan;

namespace {

constexpr int16_t kShowDialog = 100;

int16_t flagIn(const MacroArgBlock& cells, size_t index)
{
    return cells.integer(index) != 0 ? 1 : 0;
}

MacroResult playForward(const MacroArgBlock& cells)
{
    settings.chooseDisplay(cells.integer(0));
    // The statement's flag asks for the full spectrum while the setting asks for half of it, so a
    // 1 in the macro is stored as 0.
    settings.half = flagIn(cells, 1) ? 0 : 1;
    return transformForward();
}

// Stores the choices before it looks for a spectrum, so they change even when the answer is
// MACRO_NOFFTDATA.
MacroResult playFilter(Filter filter, const MacroArgBlock& cells)
{
    settings.chooseFilter(filter);
    settings.crossSection = flagIn(cells, 0) ? FFTF_HANNING : 0;
    settings.chooseTransition(cells.integer(1));
    // The third cell belongs to a different setting for each kind of filter, and the low pass does
    // not read it.
    if (filter == kHiPass)
        settings.preserveNilFrequency = flagIn(cells, 2);
    else if (filter != kLoPass)
        settings.symmetrical = flagIn(cells, 2);
    if (!activeRecord())
        return MACRO_NOFFTDATA;
    applyFilter();
    return MACRO_OK;
}

void playInverse(const MacroArgBlock& cells)
{
    FftDisplayRecord* record = activeRecord();
    if (!record)
        return;
    // Stored in the display's own record, not in the settings. A number from 0 up that is neither
    // constant names a window, and any other negative number leaves the earlier choice standing.
    const int destination = cells.integer(0);
    if (destination == kIntoSource)
        record->destination = record->source;
    else if (destination == kIntoNewImage)
        record->destination = {};
    else if (destination >= 0)
        record->destination = kit::windowNumbered(destination);
    settings.preserveData = flagIn(cells, 1);
    transformBack();
}

void playFileStatement(FileUse use, const MacroArgBlock& cells)
{
    // Checked first, so that nobody is asked for a file name when there is nothing to save.
    if (use == FileUse::Save && !activeRecord())
        return;
    // When a user is present the dialog's answer replaces the path in the statement. Without a
    // path nothing is loaded or saved.
    if (const auto path = kit::isInteractive() ? askForDataFile(use) : cells.text(0))
        (use == FileUse::Load ? loadSpectrum : saveSpectrum)(*path);
}

MacroResult play(uint16_t code, const MacroArgBlock* cells)
{
    switch (code) {
    case MC_FFT_FORWARD:
        return playForward(*cells);
    case MC_FFT_LOPASS:
        return playFilter(kLoPass, *cells);
    case MC_FFT_HIPASS:
        return playFilter(kHiPass, *cells);
    case MC_FFT_SPIKECUT:
        return playFilter(kSpikeCut, *cells);
    case MC_FFT_SPIKEBOOST:
        return playFilter(kSpikeBoost, *cells);
    case MC_FFT_INVERSE:
        playInverse(*cells);
        return MACRO_OK;
    case MC_FFT_LOAD:
    case MC_FFT_SAVE:
        playFileStatement(code == MC_FFT_LOAD ? FileUse::Load : FileUse::Save, *cells);
        return MACRO_OK;
    case MC_FFT_SHOW:
        // Only 0 acts. Any other value neither opens a dialog nor touches an open one.
        if (cells->integer(0) == 0)
            dialog.close();
        return MACRO_OK;
    default:
        return MACRO_BADCODE;
    }
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/,
                          InstanceId /*active*/, int16_t /*reserved2*/, int16_t subCommand,
                          ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [subCommand] {
        // Other subcommands do nothing but still count as handled.
        if (subCommand == kShowDialog)
            showDialog();
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] {
        const MacroResult result = play(functionCode, args);
        // A statement may change the settings or the active spectrum that an open dialog shows, so
        // this runs whatever the result was.
        refreshDialog();
        return result;
    });
}
