// Textorin, the text tool: its window lets the user place lines of text on the image, and burns them in.

#include "common/extension.h"
#include "extensions/colour/textorin/text_window.h"
#include "extensions/kit/services.h"

using namespace qv;

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t menuCommand, InstanceId /*active*/,
                          int16_t /*reserved2*/, int16_t /*subCommand*/, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(int16_t{1}, [&] {
        textorin::toggleWindow(menuCommand);
        return int16_t{1};
    });
}
