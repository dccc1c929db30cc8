/*
 * Moves bytes over the link adapter by polling its status ports, and builds boot transfer and
 * length-prefixed packets on top. The board is reset first, then sent its boot file raw, and only
 * then are packets exchanged. A failed exchange may stop in the middle of a packet; nothing here
 * brings the two ends back in step, so the caller has to boot the board again.
 */
#include "acquisition/grabbers/ms900/link.h"

#include "platform/kernel/file.h"
#include "platform/machine/ports.h"

#include <array>
#include <optional>

namespace qv::grabbers::ms900 {
namespace {

using machine::inp;
using machine::outp;

/// The adapter's ports, set up once for the driver's load.
struct Ports {
    uint16_t inputData, outputData, inputStatus, outputStatus, reset, analyse;
};

// Built on the first call: data and status at 0x150 to 0x153, reset and analyse at 0x160 and
// 0x161.
const Ports& ports()
{
    static constexpr uint16_t kBase = 0x150;
    static const Ports set{kBase,
                           static_cast<uint16_t>(kBase + 1),
                           static_cast<uint16_t>(kBase + 2),
                           static_cast<uint16_t>(kBase + 3),
                           static_cast<uint16_t>(kBase + 0x10),
                           static_cast<uint16_t>(kBase + 0x11)};
    return set;
}

constexpr int kPolls = 1000;
// Multiplies the wait for a packet's first byte: up to 1000 x 1000 polls, against 1000 for the
// others.
constexpr int kTries = 1000;
constexpr uint32_t kResetDelay = 10'000;
constexpr size_t kBootChunk = 512;

// Bit 0 of the output status must be set before the byte is written. The wait is counted in polls,
// not in time.
bool sendByte(uint8_t value)
{
    for (int poll = 0; poll < kPolls; ++poll) {
        if ((inp(ports().outputStatus) & 1) != 0) {
            outp(ports().outputData, value);
            return true;
        }
    }
    return false;
}

std::optional<uint8_t> receiveByte()
{
    for (int poll = 0; poll < kPolls; ++poll) {
        if ((inp(ports().inputStatus) & 1) != 0)
            return inp(ports().inputData);
    }
    return std::nullopt;
}

/// The first byte of a packet may be long in coming: the board may be grabbing a frame.
std::optional<uint8_t> receiveFirstByte()
{
    // The link is checked before each round, so a link that drops ends the long wait early.
    for (int attempt = 0; attempt < kTries && linkUsable(); ++attempt) {
        if (const std::optional<uint8_t> byte = receiveByte())
            return byte;
    }
    return std::nullopt;
}

bool sendAll(std::span<const uint8_t> bytes)
{
    for (const uint8_t byte : bytes) {
        if (!sendByte(byte))
            return false;
    }
    return true;
}

} // namespace

void resetLink()
{
    // The order matters: analyse goes low first, then reset is pulsed 0, 1, 0, with a delay after
    // each write.
    for (const auto& [port, value] : {std::pair{ports().analyse, 0}, std::pair{ports().reset, 0},
                                      std::pair{ports().reset, 1}, std::pair{ports().reset, 0}}) {
        outp(port, static_cast<uint8_t>(value));
        machine::idle(kResetDelay);
    }
}

bool linkUsable()
{
    // Reading the reset port gives the link's status in bit 0; writing it drives the reset.
    return (inp(ports().reset) & 1) != 0;
}

bool sendBootFile(std::string_view path)
{
    const Owned<HFILE, closeFile> file(openFile(path, FileMode::Read));
    if (!file)
        return false;
    std::array<uint8_t, kBootChunk> chunk{};
    for (;;) {
        const size_t read = readFile(file.get(), chunk.data(), chunk.size());
        if (!sendAll(std::span(chunk).first(read)))
            return false;
        // A short chunk marks the end of the file. A file of 1024 bytes takes a third read, which
        // yields nothing and sends nothing.
        if (read < chunk.size())
            return true;
    }
}

bool receivePacket(std::vector<uint8_t>& body)
{
    if (!linkUsable())
        return false;
    const std::optional<uint8_t> low = receiveFirstByte();
    // The second byte is awaited only if the first came. Bytes 2C and 01 make a length of 0x012C =
    // 300.
    const std::optional<uint8_t> high = low ? receiveByte() : std::nullopt;
    if (!high)
        return false;
    const size_t length = static_cast<size_t>(*low | *high << 8);
    // Checked before the buffer is resized. The body of a refused packet stays unread on the link.
    if (length < kShortestBody || length > kLongestBody)
        return false;
    body.resize(length);
    // On a failure here the body already has its new size but is only partly filled, so it must
    // not be used.
    for (uint8_t& byte : body) {
        const std::optional<uint8_t> received = receiveByte();
        if (!received)
            return false;
        byte = *received;
    }
    return true;
}

// The length goes out low byte first. The limits for received bodies do not apply: a command may
// be a single byte.
bool sendPacket(std::span<const uint8_t> body)
{
    const std::array<uint8_t, 2> length{static_cast<uint8_t>(body.size()),
                                        static_cast<uint8_t>(body.size() >> 8)};
    return sendAll(length) && sendAll(body);
}

} // namespace qv::grabbers::ms900
