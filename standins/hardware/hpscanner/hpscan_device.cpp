/*
 * Presents an SclScanner as a DOS character device, with file reads and writes carrying the
 * sequences and the image data. Each read or write spends machine time for the driver's work, and
 * a read also lets time pass until output appears. The port side only watches for the stop
 * sequence.
 */
#include "standins/hardware/hpscanner/hpscan_device.h"

#include "standins/hardware/kit/registration.h"

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

/// The DOS driver's own time for a call, and for each byte that it moves.
constexpr Nanoseconds kCall = 200us;
constexpr Nanoseconds kPerByte = 2us;

const Registration<HpScanDevice> registration("hpscan");

} // namespace

HpScanDevice::HpScanDevice(machine::Socket& socket)
    : socket_(socket),
      port_(static_cast<uint16_t>(socket.number("Port", 0x268, 0x100, 0x3F8))),
      scanner_(socket)
{
    socket.claimPorts(port_, 8);
    socket.claimCharacterDevice("HPSCAN", *this);
}

uint8_t HpScanDevice::in(uint16_t /*port*/)
{
    return 0;
}

void HpScanDevice::out(uint16_t port, uint8_t value)
{
    if (port != port_ + 2)
        return;
    // Only writes to the mode port reach lastMode_, so accesses to the card's other ports cannot
    // break up the pair.
    if (lastMode_ == 0x00 && value == 0x04) {
        socket_.log("> stop");
        scanner_.abort();
    }
    lastMode_ = value;
}

machine::DosError HpScanDevice::open(machine::DosAccess /*access*/)
{
    socket_.log("- opened");
    // Opening is the way back from the busy fault here; settings from an earlier session stay
    // until the driver resets them.
    scanner_.wake();
    return machine::DosError::None;
}

machine::DosResult HpScanDevice::read(std::span<uint8_t> buffer)
{
    socket_.spend(kCall);
    // Waiting comes first, so that a count of 0 for a non-empty buffer means the end of the data
    // and not a line still on its way.
    scanner_.awaitOutput();
    const size_t count = scanner_.give(buffer);
    // Time is charged for the bytes delivered, not those asked for: 100 bytes cost 200 + 100 * 2 =
    // 400 µs in all, besides the wait.
    socket_.spend(kPerByte * count);
    return {static_cast<uint16_t>(count)};
}

machine::DosResult HpScanDevice::write(std::span<const uint8_t> bytes)
{
    socket_.spend(kCall + kPerByte * bytes.size());
    return {static_cast<uint16_t>(scanner_.receive(bytes) ? bytes.size() : 0)};
}

} // namespace qv::hardware
