/*
 * Runs one command at a time: a write to the base port reaches run, which drops the last command's
 * outcome and starts a timed change of state that ends in a reply, a stored line or a DMA
 * transfer. Parameters queue up beforehand, so the driver must write them before the command. A
 * transfer is carried on by pump, called again by its own timer or, once the channel has stopped
 * it, by dmaReady.
 */
#include "standins/hardware/examplecard/example_card.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <numeric>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kReplyWaiting = 0x01;
constexpr uint8_t kBusy = 0x02;
constexpr uint8_t kLineArrived = 0x04;
constexpr uint8_t kRefused = 0x80;

constexpr Nanoseconds kIdentifyTime = 2ms;
constexpr Nanoseconds kExposureTime = 1ms;
constexpr Nanoseconds kFrameTime = 40ms;
constexpr Nanoseconds kBurstTime = 16us;
constexpr size_t kBurst = 16;
constexpr uint32_t kWindowSize = 0x4000;

const Registration<ExampleCard> registration("examplecard");

} // namespace

ExampleCard::ExampleCard(machine::Socket& socket)
    : socket_(socket),
      port_(static_cast<uint16_t>(socket.number("Port", 0x330, 0, 0xFFFE))),
      width_(static_cast<int>(socket.number("Width", 256, 1, kWindowSize))),
      faults_(socket),
      log_(socket),
      state_(socket, State::Idle),
      pumpTimer_(socket),
      poweredOn_(socket.now())
{
    // Port ends at FFFEh so that port_ + 1 still fits 16 bits, and Width at the window's size so
    // that a stored line fits the window.
    socket.claimPorts(port_, 2);
    channel_ = &socket.claimDma(static_cast<int>(socket.number("Dma", 3, 0, 7)));
    window_ =
        socket.claimMemory(static_cast<uint32_t>(socket.number("Memory", 0xD8000, 0, 0xFFFFF)), kWindowSize);
}

uint8_t ExampleCard::in(uint16_t port)
{
    if (port == port_)
        return status();
    if (reply_.empty())
        return 0xFF;
    const uint8_t byte = reply_.front();
    reply_.pop_front();
    return byte;
}

void ExampleCard::out(uint16_t port, uint8_t value)
{
    if (port == port_ + 1)
        parameters_.push_back(value);
    else
        run(value);
}

uint8_t ExampleCard::status() const
{
    uint8_t status = 0;
    if (!reply_.empty())
        status |= kReplyWaiting;
    if (!state_.is(State::Idle))
        status |= kBusy;
    if (lineArrived_)
        status |= kLineArrived;
    if (refused_)
        status |= kRefused;
    return status;
}

void ExampleCard::run(uint8_t command)
{
    ++exchanges_;
    refused_ = false;
    lineArrived_ = false;
    reply_.clear();
    // A burst still due from an unfinished line would otherwise move old bytes during the new
    // command.
    pumpTimer_.cancel();
    if (faults_.strikes(Fault::Busy, exchanges_)) {
        log_.note("busy for ever");
        // Nothing is scheduled to leave this state; a later command that the fault does not strike
        // can.
        state_.enter(State::Busy);
        return;
    }
    // Any byte may be cast to Command, as its underlying type is fixed; unknown values match no
    // case and are refused below.
    switch (static_cast<Command>(command)) {
    case Command::Reset:
        log_.sent("reset");
        parameters_.clear();
        state_.enter(State::Idle);
        return;
    case Command::Identify:
        return identify();
    case Command::Line:
    case Command::Store:
        return expose(command == static_cast<uint8_t>(Command::Store));
    }
    log_.sent("unknown command " + hexBytes({&command, 1}));
    refused_ = true;
    state_.enter(State::Idle);
}

void ExampleCard::identify()
{
    log_.sent("identify");
    std::vector<uint8_t> reply{'L', 'C', '1'};
    const auto sum = std::accumulate(reply.begin(), reply.end(), uint8_t{0});
    // The sum wraps at 8 bits: 4Ch + 43h + 31h = C0h, and its negative is 40h. The fault makes
    // that 41h.
    reply.push_back(static_cast<uint8_t>(-sum + (faults_.strikes(Fault::Checksum, exchanges_) ? 1 : 0)));
    if (faults_.strikes(Fault::Short, exchanges_))
        reply.pop_back();
    if (faults_.strikes(Fault::Long, exchanges_))
        reply.push_back(0);
    // The reply is captured by value, since the local is gone when the time is up. Until then
    // reply_ stays empty.
    state_.pass(State::Busy, kIdentifyTime, State::Idle, [this, reply] {
        reply_.assign(reply.begin(), reply.end());
        log_.answered(hexBytes(reply));
    });
}

void ExampleCard::expose(bool store)
{
    const bool complete = parameters_.size() >= 2;
    const int y = complete ? parameters_[0] | parameters_[1] << 8 : -1;
    // Parameters are used up even by a refused command, so none leak into the next. Bytes after
    // the second are ignored.
    parameters_.clear();
    if (!complete || y > 4095) {
        log_.sent(store ? "store, no line" : "line, no line");
        refused_ = true;
        state_.enter(State::Idle);
        return;
    }
    log_.sent((store ? "store " : "line ") + std::to_string(y));
    // The frame is the one showing when the command comes, not when the exposure ends: 85 ms after
    // power-on gives 85 / 40 = 2.
    const uint32_t frame = static_cast<uint32_t>((socket_.now() - poweredOn_) / kFrameTime);
    const std::string arrival = "line " + std::to_string(y) + " of frame " + std::to_string(frame);
    state_.pass(State::Busy, kExposureTime, State::Moving, [this, y, frame, store, arrival] {
        line_ = exposedLine(y, frame);
        if (store) {
            std::ranges::copy(line_, window_.begin());
            lineArrived_ = true;
            state_.enter(State::Idle);
            log_.answered(arrival + " in memory");
            return;
        }
        moved_ = 0;
        log_.answered(arrival + " by DMA");
        pump();
    });
}

std::vector<uint8_t> ExampleCard::exposedLine(int y, uint32_t frame) const
{
    std::vector<uint16_t> samples(static_cast<size_t>(width_));
    cameraLine(frame, y, 0, 1, 8, samples);
    // Iterators do not convert to uint8_t, so the braces choose the range constructor, which
    // narrows each 16-bit sample to a byte.
    return {samples.begin(), samples.end()};
}

void ExampleCard::dmaReady(machine::DmaChannel& /*channel*/)
{
    // While the timer runs the next burst is already due; pumping here too would start a second
    // chain.
    if (state_.is(State::Moving) && !pumpTimer_.running())
        pump();
}

void ExampleCard::pump()
{
    // A burst moves what the channel takes; a masked channel stops the card until it is ready again.
    const size_t burst = std::min(kBurst, line_.size() - moved_);
    // The channel may take less than the burst; moved_ advances by what it took, and the rest goes
    // next time.
    moved_ += channel_->toMemory(std::span(line_).subspan(moved_, burst));
    if (moved_ == line_.size()) {
        lineArrived_ = true;
        state_.enter(State::Idle);
        return;
    }
    if (channel_->ready())
        pumpTimer_.start(kBurstTime, [this] { pump(); });
}

} // namespace qv::hardware
