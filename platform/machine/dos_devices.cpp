#include "platform/machine/dos_devices.h"

#include "platform/kernel/text.h"
#include "platform/machine/internal/board.h"

namespace qv::machine {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint16_t kConsoleAttributes = 0x8013;

/// CON: the BIOS keyboard and screen.
class Console final : public CharacterDevice {
public:
    DosResult read(std::span<uint8_t> buffer) override
    {
        size_t done = 0;
        while (done < buffer.size())
            if (const std::optional<uint16_t> key = board().takeKey())
                buffer[done++] = static_cast<uint8_t>(*key);
            else
                break;
        return {static_cast<uint16_t>(done)};
    }

    DosResult write(std::span<const uint8_t> bytes) override
    {
        for (const uint8_t byte : bytes)
            board().show(static_cast<char>(byte));
        return {static_cast<uint16_t>(bytes.size())};
    }

    uint16_t attributes() const override { return kConsoleAttributes; }
};

Console console;

/// DOS looks for a device by the name alone, whatever directory and extension come with it.
std::string_view deviceNameOf(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/:");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    return path.substr(0, path.find('.'));
}

CharacterDevice* deviceNamed(std::string_view name)
{
    if (equalsIgnoringCase(name, "CON"))
        return &console;
    return board().characterDevice(name);
}

/// The open device of a handle; handles 0 to 2 are the console until they are closed.
OpenDevice* openDevice(uint16_t handle)
{
    Board& machine = board();
    if (handle >= Board::kDosHandles)
        return nullptr;
    std::optional<OpenDevice>& slot = machine.dosHandles[handle];
    return slot ? &*slot : nullptr;
}

bool mayRead(const OpenDevice& open)
{
    return open.access != DosAccess::Write;
}

bool mayWrite(const OpenDevice& open)
{
    return open.access != DosAccess::Read;
}

/// Cooked input: a byte at a time, up to a carriage return or the end-of-file character.
DosResult readCooked(CharacterDevice& device, std::span<uint8_t> buffer)
{
    size_t done = 0;
    while (done < buffer.size()) {
        uint8_t byte = 0;
        const DosResult one = device.read({&byte, 1});
        if (!one)
            return one;
        if (one.value == 0 || byte == kEndOfFile)
            break;
        buffer[done++] = byte;
        if (byte == kCarriageReturn)
            break;
    }
    return {static_cast<uint16_t>(done)};
}

} // namespace

void openStandardHandles(Board& machine)
{
    for (uint16_t handle = 0; handle < 3; ++handle)
        machine.dosHandles[handle] = OpenDevice{&console, DosAccess::ReadWrite, false};
}

DosResult dosOpen(std::string_view name, DosAccess access)
{
    if (access > DosAccess::ReadWrite)
        return {0, DosError::InvalidAccess};
    CharacterDevice* device = deviceNamed(deviceNameOf(name));
    if (!device)
        return {0, DosError::FileNotFound};
    Board& machine = board();
    for (uint16_t handle = 0; handle < Board::kDosHandles; ++handle) {
        if (machine.dosHandles[handle])
            continue;
        if (const DosError refused = device->open(access); refused != DosError::None)
            return {0, refused};
        machine.dosHandles[handle] = OpenDevice{device, access, false};
        return {handle};
    }
    return {0, DosError::TooManyOpenFiles};
}

DosResult dosClose(uint16_t handle)
{
    OpenDevice* open = openDevice(handle);
    if (!open)
        return {0, DosError::InvalidHandle};
    CharacterDevice* device = open->device;
    board().dosHandles[handle].reset();
    device->close();
    return {};
}

DosResult dosRead(uint16_t handle, std::span<uint8_t> buffer)
{
    OpenDevice* open = openDevice(handle);
    if (!open)
        return {0, DosError::InvalidHandle};
    if (!mayRead(*open))
        return {0, DosError::AccessDenied};
    buffer = buffer.first(std::min<size_t>(buffer.size(), 0xFFFF));
    return open->raw ? open->device->read(buffer) : readCooked(*open->device, buffer);
}

DosResult dosWrite(uint16_t handle, std::span<const uint8_t> bytes)
{
    OpenDevice* open = openDevice(handle);
    if (!open)
        return {0, DosError::InvalidHandle};
    if (!mayWrite(*open))
        return {0, DosError::AccessDenied};
    return open->device->write(bytes.first(std::min<size_t>(bytes.size(), 0xFFFF)));
}

DosResult dosGetDeviceInfo(uint16_t handle)
{
    const OpenDevice* open = openDevice(handle);
    if (!open)
        return {0, DosError::InvalidHandle};
    const uint16_t attributes = open->device->attributes() & 0xFF1F;
    return {static_cast<uint16_t>(attributes | kDeviceInfoIsDevice | kDeviceInfoNotAtEnd |
                                  (open->raw ? kDeviceInfoRaw : 0))};
}

DosResult dosSetDeviceInfo(uint16_t handle, uint16_t info)
{
    OpenDevice* open = openDevice(handle);
    if (!open)
        return {0, DosError::InvalidHandle};
    if (info >> 8)
        return {0, DosError::InvalidFunction};
    open->raw = (info & kDeviceInfoRaw) != 0;
    return dosGetDeviceInfo(handle);
}

} // namespace qv::machine
