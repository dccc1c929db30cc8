// What crosses a device's wire, as its wire log shows it.
//
// Each line starts with its direction: "> " for what the driver sent, "< " for what the device answered,
// "- " for what happened inside the device, such as a fault that struck. Log protocol steps (commands,
// replies, transfers), not single port cycles: a polling loop makes millions of those.
#pragma once

#include "platform/machine/device.h"

#include <span>
#include <string>
#include <string_view>

namespace qv::hardware {

class WireLog {
public:
    explicit WireLog(machine::Socket& socket) : socket_(socket) {}

    void sent(std::string_view what) { socket_.log("> " + std::string(what)); }
    void answered(std::string_view what) { socket_.log("< " + std::string(what)); }
    void note(std::string_view what) { socket_.log("- " + std::string(what)); }

private:
    machine::Socket& socket_;
};

/// The bytes in hexadecimal, separated by blanks: "5C 89 00 01".
std::string hexBytes(std::span<const uint8_t> bytes);

} // namespace qv::hardware
