// Swatchel, the palette of drawing colours: its entry points.

#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/colour/swatchel/picker.h"
#include "extensions/kit/statements.h"

using namespace qv;
using namespace qv::swatchel;

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t menuCommand, InstanceId /*active*/,
                          int16_t /*reserved2*/, int16_t /*subCommand*/, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [=]() -> int16_t {
        // The window itself tells whether it is open: a statement may have opened it without the menu.
        if (isOpen()) {
            closePicker(true);
            return 1;
        }
        openPicker(menuCommand);
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] {
        if (functionCode != MC_PAL_SHOW)
            return MACRO_BADCODE;
        const bool shown = args->integer(0) != 0;
        // The menu item shows the window's state, whoever opened it.
        if (shown && !isOpen())
            openPicker(kit::menuCommandOf("SWATCHEL.DLL", -1));
        else if (!shown && isOpen())
            closePicker(true);
        return MACRO_OK;
    });
}
