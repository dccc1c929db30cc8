/*
 * Plays a camera board that leads the conversation itself: the host sends a boot loader, and from
 * then on the board asks and the host replies. request() queues one length-prefixed packet after a
 * short delay and keeps a continuation in then_; receive() gathers the reply and runs it, so a
 * sequence of steps is a chain of callbacks with one exchange open at a time. Once its program is
 * loaded, the board circles through fetch(), execute() and answer() until a terminate command.
 * timer_ serves both the requests and the grab's time-out, and reset() breaks off whatever is
 * under way.
 */
#include "standins/hardware/ms900/ms900_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t kBase = 0x150;
constexpr uint16_t kReset = 0x160;
constexpr Nanoseconds kPrepare = 20us;
constexpr Nanoseconds kFrame = 1'000'000'000ns / 30;
constexpr Nanoseconds kGrabTimeOut = 1s;
constexpr size_t kPadded = 6;
// Counts the status byte too, so the first packet of a line carries 1012 pixels at most. With the
// 8 bytes that answer() puts in front, its body comes to 1021.
constexpr size_t kLongestData = 1013;
constexpr uint16_t kProgramChunk = 512;
constexpr std::string_view kLoaderMark = "MS900 BOOT";
constexpr std::string_view kProgramMark = "MS900 BOARD PROGRAM";
constexpr uint32_t kStandardOutput = 1;
constexpr std::string_view kBanner = "MS-900 ready";

const Registration<Ms900Board> registration("ms900");

/// A request body: its tag, then fields in order.
class Body {
public:
    explicit Body(uint8_t tag) { bytes_.push_back(tag); }

    // Keeps the low 8 bits alone, which word() relies on: 512 goes out as 00h, 02h.
    Body& byte(size_t value)
    {
        bytes_.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    Body& word(size_t value) { return byte(value).byte(value >> 8); }
    Body& doubleWord(uint32_t value) { return word(value & 0xFFFF).word(value >> 16); }
    Body& bytes(std::span<const uint8_t> values)
    {
        bytes_.insert(bytes_.end(), values.begin(), values.end());
        return *this;
    }
    // The length goes before the text and no terminator follows: "x" becomes 01h, 00h, 78h.
    Body& counted(std::string_view text)
    {
        word(text.size());
        return bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }

    // Fills a short body with zeros up to 6 bytes: the bare tag 42 goes out as 2Ah and five zeros.
    // Longer bodies stay as they are.
    std::vector<uint8_t> padded() const
    {
        std::vector<uint8_t> body = bytes_;
        if (body.size() < kPadded)
            body.resize(kPadded, 0);
        return body;
    }

private:
    std::vector<uint8_t> bytes_;
};

// Gives 0 where the bytes don't reach, so receive() can ask for the length before two bytes are
// in, and a field missing from a reply or command reads as 0.
uint16_t wordAt(std::span<const uint8_t> bytes, size_t at)
{
    return at + 1 < bytes.size() ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : uint16_t{0};
}

bool startsWith(std::span<const uint8_t> bytes, std::string_view mark)
{
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string replyLine(std::span<const uint8_t> reply)
{
    constexpr size_t kShown = 12;
    const std::string shown = hexBytes(reply.first(std::min(reply.size(), kShown)));
    return reply.size() > kShown ? shown + " ... (" + std::to_string(reply.size()) + " bytes)" : shown;
}

} // namespace

// Members are initialised in the order of their declaration, so the class has to declare width_
// and height_ before memory_, which is sized from them.
Ms900Board::Ms900Board(machine::Socket& socket)
    : socket_(socket),
      faults_(socket),
      log_(socket),
      camera_(socket, kFrame),
      timer_(socket),
      width_(static_cast<int>(socket.number("Width", 640, 1, 4096))),
      height_(static_cast<int>(socket.number("Height", 480, 1, 4096))),
      probing_(socket.number("Probe", 0, 0, 1) != 0),
      chatty_(socket.number("Chatter", 0, 0, 1) != 0),
      memory_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0)
{
    socket.claimPorts(kBase, 4);
    socket.claimPorts(kReset, 2);
}

uint8_t Ms900Board::in(uint16_t port)
{
    switch (port) {
    case kBase:
        if (outbound_.empty())
            return 0;
        {
            const uint8_t byte = outbound_.front();
            outbound_.pop_front();
            return byte;
        }
    case kBase + 2:
        // The data port reads 0 when nothing waits, so this flag is what tells a zero byte from an
        // empty queue. Reading it takes nothing out.
        return outbound_.empty() ? 0 : 1;
    case kBase + 3:
    case kReset:
        return running_ ? 1 : 0;
    default:
        return 0xFF;
    }
}

void Ms900Board::out(uint16_t port, uint8_t value)
{
    if (port == kBase + 1 && running_)
        receive(value);
    else if (port == kReset)
        reset((value & 1) != 0);
}

void Ms900Board::reset(bool hold)
{
    // A write that repeats the present state changes nothing: releasing a board that already runs
    // does not restart it.
    if (hold == !running_)
        return;
    running_ = !hold;
    // Cancelling the timer and emptying then_ keep a request or continuation of the old session
    // from running in the new one. packets_ is not touched, so the packet numbers that the faults
    // go by count on across a reset.
    timer_.cancel();
    camera_.abandon();
    outbound_.clear();
    inbound_.clear();
    then_ = {};
    state_ = State::Booting;
    if (hold)
        log_.sent("reset");
}

void Ms900Board::receive(uint8_t byte)
{
    // Bytes that come while the board prepares a packet, grabs a frame or stands idle are dropped;
    // a reply counts only once its request is queued.
    if (state_ != State::Booting && state_ != State::Replying)
        return;
    inbound_.push_back(byte);
    const size_t length = wordAt(inbound_, 0);
    // The length excludes its own two bytes: 03h 00h 00h 05h 00h is complete with the fifth byte
    // and gives the body 00h 05h 00h. A length of 0 gives an empty body.
    if (inbound_.size() < 2 || inbound_.size() < 2 + length)
        return;
    const Bytes body(inbound_.begin() + 2, inbound_.end());
    inbound_.clear();
    if (state_ == State::Booting)
        return booted(body);
    log_.sent(replyLine(body));
    // This comes before the continuation runs, because the continuation may leave the board in
    // Idle, which a later assignment would overwrite.
    state_ = State::Waiting;
    const Then then = std::exchange(then_, {});
    then(body);
}

void Ms900Board::booted(std::span<const uint8_t> loader)
{
    state_ = State::Waiting;
    if (!startsWith(loader, kLoaderMark)) {
        // Idle ignores whatever the host writes; a reset is the way out.
        state_ = State::Idle;
        return log_.note("bad boot loader");
    }
    log_.sent("boot loader");
    request("open ms900.msc 1 1", Body(10).counted("ms900.msc").byte(1).byte(1).padded(),
            [this](std::span<const uint8_t> reply) {
                // The reply is a status byte, 0 for success, then the file's number: 00h 05h 00h
                // means file 5.
                if (reply.empty() || reply[0] != 0)
                    return giveUp();
                loadProgram(wordAt(reply, 1), {});
            });
}

void Ms900Board::request(std::string what, Bytes body, Then then)
{
    timer_.start(kPrepare, [this, what = std::move(what), body = std::move(body), then = std::move(then)] {
        ++packets_;
        size_t length = body.size();
        // The faults falsify the length field alone; the body still goes out whole behind it.
        if (faults_.strikes(Fault::Short, packets_))
            length = 5;
        else if (faults_.strikes(Fault::Long, packets_))
            length = 1022;
        outbound_.push_back(static_cast<uint8_t>(length));
        outbound_.push_back(static_cast<uint8_t>(length >> 8));
        outbound_.insert(outbound_.end(), body.begin(), body.end());
        if (!what.empty())
            log_.answered(what);
        // Set only now that the packet is queued, together with the continuation that the reply
        // will run.
        state_ = State::Replying;
        then_ = then;
    });
}

// Reads the file piece by piece, each reply's continuation asking for the next piece, until one is
// shorter than 512 bytes. A program of 1200 bytes comes as 512, 512 and 176; one of 1024 needs a
// third read that gives 0.
void Ms900Board::loadProgram(uint16_t file, Bytes program)
{
    request("read " + std::to_string(file) + " 512", Body(12).doubleWord(file).word(kProgramChunk).padded(),
            [this, file, program = std::move(program)](std::span<const uint8_t> reply) mutable {
                // A reply whose count runs past its own end counts as a failed read. It adds
                // nothing and ends the loop as the end of the file does.
                const bool read = !reply.empty() && reply[0] == 0 && reply.size() >= 3u + wordAt(reply, 1);
                const uint16_t count = read ? wordAt(reply, 1) : uint16_t{0};
                program.insert(program.end(), reply.begin() + 3, reply.begin() + 3 + count);
                if (count == kProgramChunk)
                    return loadProgram(file, std::move(program));
                request("close " + std::to_string(file), Body(11).doubleWord(file).padded(),
                        [this, good = startsWith(program, kProgramMark)](std::span<const uint8_t>) {
                            good ? startProgram() : giveUp();
                        });
            });
}

// Tells the host why on its standard output, asks it to exit with code 1 and then stops for good.
// Neither reply is looked at.
void Ms900Board::giveUp()
{
    constexpr std::string_view kMessage = "MS-900: no board program";
    request("write 1 " + std::string(kMessage),
            Body(13).doubleWord(kStandardOutput).counted(kMessage).padded(),
            [this](std::span<const uint8_t>) {
                request("exit 1", Body(35).byte(1).padded(),
                        [this](std::span<const uint8_t>) { state_ = State::Idle; });
            });
}

// Each request is nested in the reply to the one before, since only one may be open. The replies
// set the pace and their contents are not used.
void Ms900Board::startProgram()
{
    request("environment MSPATH", Body(32).counted("MSPATH").padded(), [this](std::span<const uint8_t>) {
        request("command line 0", Body(40).byte(0).padded(), [this](std::span<const uint8_t>) {
            request("version", Body(42).padded(), [this](std::span<const uint8_t>) {
                request("write 1 " + std::string(kBanner),
                        Body(13).doubleWord(kStandardOutput).counted(kBanner).padded(),
                        [this](std::span<const uint8_t>) { probing_ ? probe(0) : ready(); });
            });
        });
    });
}

void Ms900Board::probe(size_t step)
{
    struct Step {
        const char* what;
        Bytes body;
    };
    // Built anew at each call, and request() takes a copy of the body, so nothing refers to the
    // table after the return. The replies are not judged here; receive() logs them.
    const Step steps[] = {
        {"write 7 x", Body(13).doubleWord(7).counted("x").padded()},
        {"read 1 4", Body(12).doubleWord(kStandardOutput).word(4).padded()},
        {"environment ", Body(32).counted("").padded()},
        {"environment TMP", Body(32).counted("TMP").padded()},
        {"poll key", Body(31).padded()},
        {"command line 1", Body(40).byte(1).padded()},
        {"nothing", Body(16).padded()},
        {"file state 5", Body(20).doubleWord(5).padded()},
        {"open  1 1", Body(10).counted("").byte(1).byte(1).padded()},
        {"open ms900.msc 3 1", Body(10).counted("ms900.msc").byte(3).byte(1).padded()},
        {"open ms900.msc 1 3", Body(10).counted("ms900.msc").byte(1).byte(3).padded()},
    };
    if (step < std::size(steps)) {
        return request(steps[step].what, steps[step].body,
                       [this, step](std::span<const uint8_t>) { probe(step + 1); });
    }
    request("open ms900.msc 1 1", Body(10).counted("ms900.msc").byte(1).byte(1).padded(),
            [this](std::span<const uint8_t> reply) {
                const uint16_t file = wordAt(reply, 1);
                // Asks for far more than the 512 bytes of a program piece, and goes on to the
                // close whatever comes back.
                request("read " + std::to_string(file) + " 5000",
                        Body(12).doubleWord(file).word(5000).padded(),
                        [this, file](std::span<const uint8_t>) {
                            request("close " + std::to_string(file), Body(11).doubleWord(file).padded(),
                                    [this](std::span<const uint8_t>) { probeWriting(); });
                        });
            });
}

void Ms900Board::probeWriting()
{
    request("open ms900.out 2 2", Body(10).counted("ms900.out").byte(2).byte(2).padded(),
            [this](std::span<const uint8_t> reply) {
                const uint16_t file = wordAt(reply, 1);
                request("write " + std::to_string(file) + " probe",
                        Body(13).doubleWord(file).counted("probe").padded(),
                        [this, file](std::span<const uint8_t>) {
                            request("close " + std::to_string(file), Body(11).doubleWord(file).padded(),
                                    [this](std::span<const uint8_t>) { ready(); });
                        });
            });
}

// Reports with the single data byte 1, then asks for a command. fetch() comes back here when the
// host has none, so the two keep polling; each turn starts from a timer, and the stack doesn't
// grow.
void Ms900Board::ready()
{
    answer(
        {1}, [this] { fetch(); }, "ready");
}

void Ms900Board::fetch()
{
    request("fetch", Body(50).byte(1).doubleWord(0).word(8).padded(), [this](std::span<const uint8_t> reply) {
        // Takes the smaller of the count announced and the bytes present after the 3-byte head.
        // The inner min keeps the subtraction from wrapping below zero when the reply is shorter
        // than that head.
        const size_t given =
            std::min<size_t>(wordAt(reply, 1), reply.size() - std::min<size_t>(reply.size(), 3));
        // execute() reads command[0] unasked, so it must never be given an empty command.
        if (given == 0)
            return ready();
        execute(reply.subspan(3, given));
    });
}

// Shares tag 50 with fetch(), with 0 instead of 1 in the byte after it. The data {1} goes out as
// 32h 00h, four zeros, 01h 00h, 01h. The host's reply only starts the continuation.
void Ms900Board::answer(Bytes data, std::function<void()> then, std::string what)
{
    Bytes body = Body(50).byte(0).doubleWord(0).word(data.size()).padded();
    body.insert(body.end(), data.begin(), data.end());
    request(std::move(what), std::move(body), [then = std::move(then)](std::span<const uint8_t>) { then(); });
}

void Ms900Board::execute(std::span<const uint8_t> command)
{
    switch (command[0]) {
    case 0:
        log_.sent("terminate");
        state_ = State::Idle;
        return;
    case 3:
        log_.sent("grab");
        // Puts a request of another kind between the command and its answer, so the host has to
        // serve it before the grab is answered.
        if (chatty_) {
            return request("environment MSGRAB", Body(32).counted("MSGRAB").padded(),
                           [this](std::span<const uint8_t>) { grab(); });
        }
        return grab();
    case 5:
        log_.sent("frame size");
        // 640 by 480 goes out as 00h, 80h 02h, E0h 01h.
        return answer({0, static_cast<uint8_t>(width_), static_cast<uint8_t>(width_ >> 8),
                       static_cast<uint8_t>(height_), static_cast<uint8_t>(height_ >> 8)},
                      [this] { fetch(); });
    case 15: {
        const int x = wordAt(command, 1);
        const int y = wordAt(command, 3);
        const int count = wordAt(command, 5);
        log_.sent("line " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(count));
        return answerLine(x, y, count);
    }
    default:
        log_.sent("command " + std::to_string(command[0]) + ", refused");
        return answer({0x81}, [this] { fetch(); });
    }
}

void Ms900Board::answerLine(int x, int y, int count)
{
    Bytes pixels;
    // The count is cut at the right edge: from x = 600 of a 640-pixel line, 100 asked for give 40.
    // A start outside the frame gives no pixels, and the answer is the status byte 0 alone.
    if (y >= 0 && y < height_ && x >= 0 && x < width_) {
        const auto first = memory_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x;
        pixels.assign(first, first + std::min(count, width_ - x));
    }
    // Each packet holds a status byte and as many pixels as fit.
    const size_t part = std::min(pixels.size(), kLongestData - 1);
    Bytes data{0};
    data.insert(data.end(), pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(part));
    Bytes rest(pixels.begin() + static_cast<std::ptrdiff_t>(part), pixels.end());
    answer(std::move(data), [this, rest = std::move(rest)] {
        if (rest.empty())
            return fetch();
        Bytes tail{0};
        tail.insert(tail.end(), rest.begin(), rest.end());
        answer(std::move(tail), [this] { fetch(); });
    });
}

void Ms900Board::grab()
{
    // The grab's answer is the next packet that the board sends.
    const bool withoutSync = faults_.strikes(Fault::Busy, packets_ + 1);
    camera_.grab(
        [this](uint32_t frame) {
            store(frame);
            log_.answered("frame " + std::to_string(frame) + " grabbed");
            answer({0, 10}, [this] { fetch(); });
        },
        withoutSync);
    if (withoutSync) {
        // timer_ is free for this because no request is pending during a grab. The camera is let
        // go before the answer goes out.
        timer_.start(kGrabTimeOut, [this] {
            camera_.abandon();
            log_.note("no sync, the grab is abandoned");
            answer({0x81, 0}, [this] { fetch(); });
        });
    }
}

void Ms900Board::store(uint32_t frame)
{
    // One row's buffer serves the whole frame. Rows lie in memory_ one after another, width_ bytes
    // each, as answerLine() reads them, and each sample keeps its low 8 bits.
    std::vector<uint16_t> samples(static_cast<size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        cameraLine(frame, y, 0, 1, 8, samples);
        std::ranges::transform(samples, memory_.begin() + static_cast<std::ptrdiff_t>(y) * width_,
                               [](uint16_t sample) { return static_cast<uint8_t>(sample); });
    }
}

} // namespace qv::hardware
