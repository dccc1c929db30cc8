// Switching the machine on and off, and what a person or a test sees of it from outside.
//
// The machine switches itself on when a driver first uses it, from the configuration file that
// `useConfiguration` named, "machine.ini" in the configuration directory unless told otherwise. The file's
// format is in docs/machine.md: a [Machine] section, and one section for each device plugged in. Without the
// file the machine has no devices, and drivers find what they would find on a computer without their cards.
#pragma once

#include "platform/kernel/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::machine {

/// The configuration file of the next power-on.
QV_PLATFORM void useConfiguration(std::string_view path);

/// Switches the machine on from its configuration, off first if it was on. Answers what kept devices from
/// being plugged in; the others are plugged in all the same.
QV_PLATFORM std::vector<std::string> powerOn();
/// Unplugs every device, unloads their modules and forgets all state. Pointers into the machine's memory die.
QV_PLATFORM void powerOff();
QV_PLATFORM bool poweredOn();
/// Switches the machine off if it switched itself on, but leaves one that `powerOn` switched on: the host
/// calls it as it closes, so that the next session starts from its own configuration.
QV_PLATFORM void endSession();

/// The lines that the device of that section logged since power-on, the last 100,000 of them.
QV_PLATFORM std::vector<std::string> wireLog(std::string_view device);

/// Types the characters at the keyboard; the BIOS buffer keeps 15 keys and drops what does not fit.
QV_PLATFORM void typeKeys(std::string_view characters);
/// What the BIOS and the console wrote on the screen since power-on, the last 64 KB of it.
QV_PLATFORM std::string screenText();

} // namespace qv::machine
