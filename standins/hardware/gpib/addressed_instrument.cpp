/*
 * Keeps an instrument's side of the bus: address bytes switch listening and talking, received
 * bytes gather into commands for heard, and queued bytes wait for the bus. A line timer calls
 * queueLine, with lineWithRoom and nextLineLater to match a scan's pace to the queue.
 */
#include "standins/hardware/gpib/addressed_instrument.h"

#include <string>
#include <utility>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kUnlisten = 0x3F, kUntalk = 0x5F, kListenAddresses = 0x20, kTalkAddresses = 0x40;
constexpr Nanoseconds kFirstLine = 5ms;
constexpr Nanoseconds kLineTime = 1ms;

} // namespace

AddressedInstrument::AddressedInstrument(machine::Socket& socket, Bus& bus, int address)
    : bus_(bus), address_(address), faults_(socket), log_(socket), lineTimer_(socket)
{
}

bool AddressedInstrument::takeAddress(uint8_t byte)
{
    // At address 5, 25h listens and 45h talks, while 46h calls another talker and ends this one's
    // turn. The own address must be tested before that range, which contains it. Address 31 would
    // collide with unlisten and untalk.
    if (byte == kUnlisten)
        listening_ = false;
    else if (byte == kUntalk)
        talking_ = false;
    else if (byte == kListenAddresses + address_)
        listening_ = true;
    else if (byte == kTalkAddresses + address_)
        talking_ = true;
    else if (byte >= kTalkAddresses && byte < kUntalk)
        talking_ = false;
    else
        return false;
    return true;
}

bool AddressedInstrument::exchange()
{
    ++exchanges_;
    if (!faults_.strikes(Fault::Busy, exchanges_))
        return false;
    log_.note("silent from exchange " + std::to_string(exchanges_));
    silent_ = true;
    return true;
}

bool AddressedInstrument::listen(BusByte byte)
{
    if (silent_)
        return false;
    received_ += static_cast<char>(byte.value);
    if (byte.value == '\n')
        heard(std::exchange(received_, {}));
    return true;
}

std::vector<uint8_t> AddressedInstrument::colourLine(int line) const
{
    std::vector<uint8_t> bytes;
    for (int channel = 0; channel < 3; ++channel) {
        const std::vector<uint8_t> part = plane(channel, line);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

void AddressedInstrument::queue(std::vector<uint8_t> bytes, bool end)
{
    // An empty vector queues nothing, so its end mark is lost too.
    for (size_t i = 0; i < bytes.size(); ++i)
        outgoing_.push_back({bytes[i], end && i + 1 == bytes.size()});
    bus_.wake();
}

std::optional<BusByte> AddressedInstrument::waiting() const
{
    if (silent_ || !talking_ || outgoing_.empty())
        return std::nullopt;
    return outgoing_.front();
}

void AddressedInstrument::stopSending()
{
    outgoing_.clear();
    lineTimer_.cancel();
}

void AddressedInstrument::startLines()
{
    lineTimer_.start(kFirstLine, [this] { queueLine(); });
}

std::optional<std::vector<uint8_t>> AddressedInstrument::lineWithRoom(int line)
{
    std::vector<uint8_t> bytes = rawLine(line);
    // The line's own length is the limit: 900 bytes wait while 901 are queued and go at 900.
    // Retries return before exchange, so they do not advance the fault count.
    if (outgoing_.size() > bytes.size()) {
        nextLineLater();
        return std::nullopt;
    }
    if (exchange())
        return std::nullopt;
    return bytes;
}

void AddressedInstrument::nextLineLater()
{
    lineTimer_.start(kLineTime, [this] { queueLine(); });
}

} // namespace qv::hardware
