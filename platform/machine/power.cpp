/*
 * Owns the one `Board` and decides when it exists. `switchOn` builds it, either for `powerOn` or
 * for `board()` when a driver needs a machine that is off; `switchedOnByUse` remembers the second
 * case, so that `endSession` ends such a machine and leaves the other running. `powerOff` destroys
 * the board and clears that flag.
 */
#include "platform/machine/power.h"

#include "platform/kernel/path.h"
#include "platform/machine/internal/board.h"
#include "platform/machine/internal/plugged_device.h"

#include <cstdio>
#include <memory>

namespace qv::machine {
namespace {

std::unique_ptr<Board> current;
std::string configuration;
bool switchedOnByUse = false;

void dropWindowsOf(HINSTANCE module)
{
    // A module can unload while the machine is off. `powerOff` also empties `current` before the
    // board is destroyed, so a module released with the board finds nothing to drop.
    if (current)
        current->memory.dropOwnedBy(module);
}

std::vector<std::string> switchOn()
{
    // The static registers the hook once in the process, however often the machine is switched on.
    static const bool watching = (onModuleUnload(dropWindowsOf), true);
    (void)watching;
    const std::string path =
        configuration.empty() ? joinPath(configurationDirectory(), "machine.ini") : configuration;
    // `current` is set before plugging, so device code that calls `board()` gets this board
    // instead of switching on another.
    current = std::make_unique<Board>(path);
    openStandardHandles(*current);
    return current->plugAll();
}

} // namespace

Board& board()
{
    if (!current) {
        // Switched on by a driver, which has nobody to tell: the person running the program reads it.
        for (const std::string& problem : switchOn())
            std::fprintf(stderr, "machine: %s\n", problem.c_str());
        switchedOnByUse = true;
    }
    return *current;
}

Board* runningBoard()
{
    return current.get();
}

void useConfiguration(std::string_view path)
{
    configuration = path;
}

std::vector<std::string> powerOn()
{
    powerOff();
    return switchOn();
}

void endSession()
{
    if (switchedOnByUse)
        powerOff();
}

void powerOff()
{
    switchedOnByUse = false;
    current.reset();
}

bool poweredOn()
{
    return current != nullptr;
}

std::vector<std::string> wireLog(std::string_view device)
{
    const PluggedDevice* plug = current ? current->plugged(device) : nullptr;
    if (!plug)
        return {};
    return {plug->wireLog.begin(), plug->wireLog.end()};
}

void typeKeys(std::string_view characters)
{
    // Keys typed as their character codes on the numeric keypad with Alt held carry no scan code.
    for (const char character : characters)
        board().typeKey(static_cast<uint8_t>(character));
}

std::string screenText()
{
    return current ? current->screen() : std::string();
}

} // namespace qv::machine
