// DOS character devices, as interrupt 21h offers them: open by name, device information, read, write, close.
//
// Only devices are reached here, never files: a name that no device has answers "file not found". Handles 0,
// 1 and 2 are the console (the BIOS keyboard and screen). A device in cooked mode, as it opens, hands over
// its input a byte at a time up to a carriage return, which is kept, or a Ctrl-Z, which ends the input; raw
// mode (bit 5 of the device information) moves bytes as they are.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace qv::machine {

/// DOS error codes, as interrupt 21h answers them with the carry flag set.
enum class DosError : uint16_t {
    None = 0,
    InvalidFunction = 1,
    FileNotFound = 2,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    InvalidAccess = 12,
    WriteFault = 29,
    ReadFault = 30,
    GeneralFailure = 31,
};

/// What AX holds on return, or the error when there was one.
struct DosResult {
    uint16_t value = 0;
    DosError error = DosError::None;

    explicit operator bool() const { return error == DosError::None; }
};

/// Access modes of function 3Dh.
enum class DosAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

/// Bits of the device information word (functions 4400h and 4401h).
inline constexpr uint16_t kDeviceInfoIsDevice = 0x80;
inline constexpr uint16_t kDeviceInfoNotAtEnd = 0x40;
inline constexpr uint16_t kDeviceInfoRaw = 0x20;

/// Function 3Dh. The name may carry a directory and an extension, which DOS ignores for devices.
QV_PLATFORM DosResult dosOpen(std::string_view name, DosAccess access);
/// Function 3Eh.
QV_PLATFORM DosResult dosClose(uint16_t handle);
/// Function 3Fh: the number of bytes read.
QV_PLATFORM DosResult dosRead(uint16_t handle, std::span<uint8_t> buffer);
/// Function 40h: the number of bytes written.
QV_PLATFORM DosResult dosWrite(uint16_t handle, std::span<const uint8_t> bytes);
/// Function 4400h: the device information word.
QV_PLATFORM DosResult dosGetDeviceInfo(uint16_t handle);
/// Function 4401h. The high byte must be 0; of the low byte only the raw bit can change.
QV_PLATFORM DosResult dosSetDeviceInfo(uint16_t handle, uint16_t info);

/// The simulated side of a character device (see device.h).
class QV_PLATFORM CharacterDevice {
public:
    /// Answers an error to refuse the open.
    virtual DosError open(DosAccess access);
    virtual void close();
    /// The bytes read or written, as DOS answers them.
    virtual DosResult read(std::span<uint8_t> buffer) = 0;
    virtual DosResult write(std::span<const uint8_t> bytes) = 0;
    /// Attribute bits that the device information shows besides those above (bits 0 to 4 and 8 to 15).
    virtual uint16_t attributes() const;

protected:
    ~CharacterDevice() = default;
};

} // namespace qv::machine
