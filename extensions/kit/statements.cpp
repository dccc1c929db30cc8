/*
 * Passes statements to the host for recording and asks it about menu commands and waits for the
 * user. All of it goes to the main window, so `connect` must come first.
 */
#include "extensions/kit/statements.h"

#include "controls/formatreal/format_real.h"
#include "platform/user/queue.h"

namespace qv::kit {

void record(const std::string& statement)
{
    // SendMessage returns after the host has handled the text, so a temporary string will do.
    SendMessage(mainWindow(), WM_HOSTRECORDMACRO, 0, toParam(statement.c_str()));
}

std::string realText(double value)
{
    constexpr uint16_t kNinePlacesWithPoint = 0x4009;
    std::array<char, 16> text{};
    return FormatReal(value, text, kNinePlacesWithPoint);
}

bool isInteractive()
{
    return request(SVC_ISINTERACTIVE) != 0;
}

uint16_t menuCommandOf(const char* module, int16_t subCommand)
{
    const MenuCommandQuery query{module, subCommand};
    return LOWORD(request(SVC_GETMENUCOMMAND, toParam(&query)));
}

void openThroughMenu(const char* module, int16_t subCommand)
{
    SendMessage(mainWindow(), WM_COMMAND, menuCommandOf(module, subCommand));
}

bool waitForUser(const char* prompt)
{
    return SendMessage(mainWindow(), WM_HOSTINTERACTIVE, 0, toParam(prompt)) != 0;
}

void endWaitForUser()
{
    // The same message starts the wait; its wParam tells the two apart.
    SendMessage(mainWindow(), WM_HOSTINTERACTIVE, kEndInteractiveStep);
}

} // namespace qv::kit
