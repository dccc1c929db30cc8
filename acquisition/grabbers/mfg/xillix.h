// The Xillix camera on the MFG's digital module: its set-up from the host's profile and its commands,
// written into the fields of the module's camera interface.
#pragma once

#include <cstdint>

namespace qv::grabbers::xillix {

/// The frame side that the set-up chose: 512 with binning, 1024 without; 0 when the profile names no
/// Xillix camera. `named` is the flag that a missing "Xillix" key stands for, and becomes the one read.
int setUp(bool& named);

enum class Command { Run = 1, Stop = 2 };
void send(Command command);
bool running();

} // namespace qv::grabbers::xillix
