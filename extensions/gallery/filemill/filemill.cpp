// Filemill: converts image files from one format to another, in a batch or as a played statement.
#include "common/command_table.h"
#include "common/extension.h"
#include "common/status.h"
#include "extensions/gallery/filemill/statement.h"
#include "extensions/kit/services.h"
#include "platform/kernel/text.h"

using namespace qv;

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    if (functionCode != MC_WS_CONVERTFILE || !args)
        return MACRO_BADCODE;
    kit::connect(mainWindow, exec);
    return guarded(MACRO_OK, [=] {
        const kit::FormatRegistry formats = kit::FormatRegistry::load(lowerCase(kit::profilePath()));
        filemill::playConversion(mainWindow, formats, *args, exec ? exec->procedure : nullptr);
        return MACRO_OK;
    });
}
