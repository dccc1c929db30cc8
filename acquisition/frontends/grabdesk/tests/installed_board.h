// A board's driver installed for Grabdesk alone, whichever build the product links as acquire.so.
#pragma once

#include "platform/kernel/module.h"
#include "testing/scratch.h"

#include <string>

namespace qv::test {

/// The modules beside a copy of grabdesk.so, but with the build of the board as acquire.so, so that
/// Grabdesk, loaded from there first, binds to that driver for as long as this lasts; and the board
/// plugged into the machine of the program whose profile lies in `profileDirectory`.
class InstalledBoard {
public:
    /// `build` is the driver's build without "acq", `section` the lines of its card in machine.ini.
    InstalledBoard(const std::string& build, const std::string& section, const std::string& profileDirectory);

private:
    ScratchDirectory modules_;
    Library grabdesk_;
};

} // namespace qv::test
