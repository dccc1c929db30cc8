// Filemill: converts image files from one format to another, in a batch or as a played statement.
#include "common/command_table.h"
#include "common/extension.h"
#include "common/status.h"
#include "extensions/gallery/filemill/batch_dialog.h"
#include "extensions/gallery/filemill/statement.h"
#include "extensions/kit/services.h"
#include "platform/kernel/text.h"

using namespace qv;

namespace {

// True while the batch dialog runs; the menu entry point reads it to refuse a second dialog.
bool dialogOpen = false;

// Reads the profile afresh on each call, so no registry outlives the command that it was loaded
// for.
kit::FormatRegistry hostFormats()
{
    return kit::FormatRegistry::load(lowerCase(kit::profilePath()));
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/,
                          InstanceId /*active*/, int16_t /*reserved2*/, int16_t /*subCommand*/,
                          ProgressProc progress)
{
    // A second menu command during the dialog counts as handled and changes nothing, not even the
    // connection set up for the running batch.
    if (dialogOpen)
        return kCommandHandled;
    kit::connect(mainWindow, progress);
    const ScopedValue<bool> open(dialogOpen, true);
    return guarded(kCommandHandled, [=] {
        filemill::runBatchDialog(mainWindow, hostFormats(), progress);
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    if (functionCode != MC_WS_CONVERTFILE || !args)
        return MACRO_BADCODE;
    kit::connect(mainWindow, exec);
    return guarded(MACRO_OK, [=] {
        // The temporary registry lives until playConversion returns, which the request's pointers
        // into it rely on. A null exec plays without a progress procedure.
        filemill::playConversion(mainWindow, hostFormats(), *args, exec ? exec->procedure : nullptr);
        return MACRO_OK;
    });
}
