/*
 * Reads the "Faults" setting once, in the constructor, into one switch per fault, which strikes
 * then compares with the number of the exchange. An unknown name or a bad count throws, so no
 * switches come from a setting that was half understood.
 */
#include "standins/hardware/kit/faults.h"

#include "platform/kernel/text.h"

#include <charconv>

namespace qv::hardware {
namespace {

// The order must match the enum Fault, since a name's position here is the index of its switch.
constexpr std::array<const char*, 7> kNames = {"absent",   "busy",   "short", "long",
                                               "checksum", "memory", "wrong"};

std::optional<uint32_t> countOf(std::string_view text)
{
    uint32_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a number from 1 up: "3x", "0", an empty text and a number too large
    // for 32 bits all fail.
    if (error != std::errc() || end != text.data() + text.size() || count == 0)
        return std::nullopt;
    return count;
}

} // namespace

const char* nameOf(Fault fault)
{
    return kNames[static_cast<size_t>(fault)];
}

FaultSwitches::FaultSwitches(const machine::Socket& socket)
{
    const std::string setting = socket.text("Faults");
    std::string_view rest = setting;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = trimmed(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (item.empty())
            continue;
        const size_t at = item.find('@');
        const std::string_view name = trimmed(item.substr(0, at));
        const auto known = std::ranges::find_if(
            kNames, [&](const char* candidate) { return equalsIgnoringCase(candidate, name); });
        const std::optional<uint32_t> only =
            at == std::string_view::npos ? std::nullopt : countOf(trimmed(item.substr(at + 1)));
        // "busy" and "busy@" both leave the count empty, so the sign is looked for again to refuse
        // the second.
        if (known == kNames.end() || (at != std::string_view::npos && !only))
            throw machine::PlugError("Faults: there is no fault \"" + std::string(item) + "\".");
        // A repeated fault replaces the earlier one: "busy@2, busy@5" strikes only at 5.
        switches_[static_cast<size_t>(known - kNames.begin())] = {true, only};
    }
}

bool FaultSwitches::strikes(Fault fault, uint32_t exchange) const
{
    const Switch& fault_switch = switches_[static_cast<size_t>(fault)];
    return fault_switch.on && (!fault_switch.only || *fault_switch.only == exchange);
}

} // namespace qv::hardware
