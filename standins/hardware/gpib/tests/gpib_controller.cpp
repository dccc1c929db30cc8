/*
 * Works the card's chip by polling: a transfer waits for a status bit, then reads or writes the
 * data port. Addressing goes out first through commands, and the auxiliary command 0x10 then turns
 * the bus over to data, so send, receive and serialPoll depend on that order.
 */
#include "standins/hardware/gpib/tests/gpib_controller.h"

#include "platform/machine/ports.h"

namespace qv::test {
namespace {

using machine::inp;
using machine::outp;

constexpr int kData = 0, kStatus1 = 1, kStatus2 = 2, kAuxiliary = 5;
constexpr uint8_t kDataIn = 0x01, kDataOutReady = 0x02, kEnd = 0x10, kCommandOutReady = 0x08;
constexpr uint8_t kServiceRequest = 0x40;
constexpr uint8_t kUnlisten = 0x3F, kUntalk = 0x5F, kMyTalk = 0x40, kMyListen = 0x20;
constexpr uint8_t kPollEnable = 0x18, kPollDisable = 0x19;
/// Polls of a register in a millisecond: each is a bus cycle of 1 µs.
constexpr int kPollsPerMillisecond = 1000;

} // namespace

GpibController::GpibController(uint16_t base, int address)
    : base_(base), listen_(static_cast<uint8_t>(0x20 + address)), talk_(static_cast<uint8_t>(0x40 + address))
{
}

void GpibController::auxiliary(uint8_t command) const
{
    outp(static_cast<uint16_t>(base_ + kAuxiliary), command);
}

// Time is counted in register reads, so 50 ms is 50,000 of them. `seen` receives the very status
// that ended the wait, which lets receive test the end bit that came with its byte without a
// second read.
bool GpibController::waitFor(int chipRegister, uint8_t bit, int milliseconds, uint8_t* seen) const
{
    for (int poll = 0; poll < milliseconds * kPollsPerMillisecond; ++poll) {
        const uint8_t status = inp(static_cast<uint16_t>(base_ + chipRegister));
        if (status & bit) {
            if (seen)
                *seen = status;
            return true;
        }
    }
    return false;
}

void GpibController::reset()
{
    for (const uint8_t command : {0x02, 0x80, 0x00, 0x1E})
        auxiliary(command);
    machine::idle(400);
    for (const uint8_t command : {0x16, 0x1F})
        auxiliary(command);
}

bool GpibController::commands(std::initializer_list<uint8_t> bytes)
{
    auxiliary(0x11);
    for (const uint8_t byte : bytes) {
        if (!waitFor(kStatus2, kCommandOutReady, 1))
            return false;
        outp(base_, byte);
    }
    // Waits once more after the last byte, so true means that the chip is ready again and not just
    // that the byte was written.
    return waitFor(kStatus2, kCommandOutReady, 1);
}

bool GpibController::send(std::string_view text)
{
    if (!commands({kUnlisten, kUntalk, kMyTalk, listen_}))
        return false;
    auxiliary(0x10);
    for (size_t i = 0; i < text.size(); ++i) {
        if (!waitFor(kStatus1, kDataOutReady, 1))
            return false;
        // Has to come right before the write of the last byte, since it marks the byte that
        // follows with EOI.
        if (i + 1 == text.size())
            auxiliary(0x06);
        outp(base_, static_cast<uint8_t>(text[i]));
    }
    return waitFor(kStatus1, kDataOutReady, 1);
}

bool GpibController::listenToScanner()
{
    if (!commands({kUnlisten, kUntalk, kMyListen, talk_}))
        return false;
    auxiliary(0x10);
    return true;
}

std::vector<uint8_t> GpibController::receive(size_t count)
{
    std::vector<uint8_t> bytes;
    uint8_t status = 0;
    while (bytes.size() < count && waitFor(kStatus1, kDataIn, 50, &status)) {
        bytes.push_back(inp(base_));
        // Tested after the byte is stored, because the byte that carries EOI is data too.
        if (status & kEnd)
            break;
    }
    return bytes;
}

bool GpibController::serviceRequested(int milliseconds)
{
    return waitFor(kStatus2, kServiceRequest, milliseconds);
}

uint8_t GpibController::serialPoll()
{
    if (!commands({kUnlisten, kPollEnable, talk_, kMyListen}))
        return 0;
    auxiliary(0x10);
    const std::vector<uint8_t> status = receive(1);
    // Sent even when no status byte came; otherwise the scanner would stay in poll mode and answer
    // its next talk address with its status instead of data.
    commands({kPollDisable, kUntalk, kUnlisten});
    return status.empty() ? 0 : status.front();
}

} // namespace qv::test
