#include "platform/machine/device.h"

#include "platform/kernel/text.h"
#include "platform/machine/internal/board.h"

#include <charconv>
#include <vector>

namespace qv::machine {
namespace {

std::vector<DeviceType*>& registry()
{
    static std::vector<DeviceType*> types;
    return types;
}

} // namespace

std::optional<int64_t> parseNumber(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.ends_with('h') || text.ends_with('H')) {
        text.remove_suffix(1);
        base = 16;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Device::~Device() = default;

uint16_t Device::inWord(uint16_t port)
{
    return static_cast<uint16_t>(in(port) | in(static_cast<uint16_t>(port + 1)) << 8);
}

void Device::outWord(uint16_t port, uint16_t value)
{
    out(port, static_cast<uint8_t>(value));
    out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void Device::dmaReady(DmaChannel& /*channel*/) {}

DosError CharacterDevice::open(DosAccess /*access*/)
{
    return DosError::None;
}

void CharacterDevice::close() {}

uint16_t CharacterDevice::attributes() const
{
    return 0;
}

int64_t Socket::number(std::string_view key, int64_t fallback) const
{
    const std::string value = text(key);
    if (value.empty())
        return fallback;
    if (const std::optional<int64_t> number = parseNumber(value))
        return *number;
    throw PlugError(std::string(key) + " is no number: " + value);
}

int64_t Socket::number(std::string_view key, int64_t fallback, int64_t lowest, int64_t highest) const
{
    const int64_t value = number(key, fallback);
    if (value < lowest || value > highest)
        throw PlugError(std::string(key) + " must lie from " + std::to_string(lowest) + " to " +
                        std::to_string(highest) + ".");
    return value;
}

DeviceType::DeviceType(std::string_view name, Factory factory) : name_(name), factory_(factory)
{
    registry().push_back(this);
}

DeviceType::~DeviceType()
{
    std::erase(registry(), this);
}

Device* findPluggedDevice(std::string_view type)
{
    return board().deviceOfType(type);
}

const DeviceType* findDeviceType(std::string_view name)
{
    for (const DeviceType* type : registry())
        if (equalsIgnoringCase(type->name(), name))
            return type;
    return nullptr;
}

} // namespace qv::machine
