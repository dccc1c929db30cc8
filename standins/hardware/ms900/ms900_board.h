// The Microway MS-900: a frame grabber with its own processor, reached through a link adapter at ports
// 150h to 153h (data in, data out, input status, output status) and 160h (reset when written, link state
// when read) and 161h (analyse).
//
// Settings of its section: Width (640) and Height (480) of the frame, Probe (1: the board program checks
// its host at start, see below), Chatter (1: the board asks for its environment before it answers a grab),
// Faults (standins/hardware/kit/faults.h). The board invents this much of itself:
//
// - The link moves bytes as the driver reads and writes them; the input status is set while the board has
//   a byte waiting, the output status while its processor runs, and so is bit 0 of the link state. The
//   processor runs from power-on; writing 1 to the reset port holds it, writing 0 lets it go, and either
//   drops what the link held.
// - A processor that starts runs its boot ROM, which takes the boot loader raw from the link: a 16-bit
//   little-endian count and that many bytes, which must start with "MS900 BOOT". Anything else leaves the
//   board silent.
// - The boot loader opens "ms900.msc" (type 1, mode 1), reads it 512 bytes at a time until a read comes
//   short, and closes it; the board program must start with "MS900 BOARD PROGRAM", else the board writes
//   "MS-900: no board program" to standard output and exits with status 1. The program asks for the
//   environment variable "MSPATH", its command line (flag 0) and the version (tag 42), writes "MS-900 ready"
//   to standard output, and signals that it is ready: a data packet whose data is the byte 1.
// - Requests are padded with zeros to 6 bytes of body at least. A tag-50 request carries its sub-tag at
//   byte 1, zeros at 2 to 5, its count at 6 and, for sub-tag 0 (data), the data from 8. The board fetches
//   each command with sub-tag 1 and a count of 8; a reply that gives no bytes is no command, and the board
//   signals ready again. Answers are data packets of at most 1013 bytes, each starting with a status byte
//   (0 success, 0x81 failure): a grab answers 0 and 10 once the next frame is whole, the frame size 0 and
//   the width and height as words, a line 0 and its pixels in as many packets as it takes, and an unknown
//   command 0x81. Terminating (command 0) leaves the processor idle until the next reset.
// - Its camera shows the gray camera pattern, 30 frames a second from power-on; the memory is 0 at
//   power-on. Each request takes 20 us to prepare.
// - With Probe=1 the program, before it is ready, asks in turn: a write of "x" to handle 7, a read of 4
//   bytes from handle 1, the environment variables "" and "TMP", a key poll, the command line with flag 1,
//   tags 16 and 20, opens of "" and of "ms900.msc" with type 3 and with mode 3, a read of 5000 bytes
//   of "ms900.msc", opened again and closed after, and "probe" written into "ms900.out" of the current
//   directory, opened with type 2 and mode 2 and closed after.
//
// Faults: absent, busy (the camera never syncs: a grab answers 0x81 and 0 after its time-out of one
// second; busy@N strikes the grab that packet N answers), short and long (the board's packet says a body of
// 5, or 1022, bytes). An exchange is a packet that the board sends.
//
// The wire log shows the board's requests ("< open ms900.msc 1 1", "< read 4 512", "< close 4",
// "< write 1 MS-900 ready", "< environment MSPATH", "< command line 0", "< version", "< poll key",
// "< ready", "< fetch"), the driver's replies in hexadecimal ("> 00 04 00 00 00"), the commands
// ("> grab", "> frame size", "> line 0 5 640", "> terminate"), "< frame 7 grabbed" and what went wrong
// ("- bad boot loader", "- no sync, the grab is abandoned").
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/camera_clock.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qv::hardware {

class Ms900Board final : public machine::Device {
public:
    explicit Ms900Board(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

private:
    using Bytes = std::vector<uint8_t>;
    using Then = std::function<void(std::span<const uint8_t>)>;
    enum class State { Booting, Waiting, Replying, Idle };

    void reset(bool hold);
    void receive(uint8_t byte);
    void booted(std::span<const uint8_t> loader);
    void giveUp();

    /// Sends a request once it is prepared, and goes on with the reply.
    void request(std::string what, Bytes body, Then then);
    void loadProgram(uint16_t file, Bytes program);
    void startProgram();
    void probe(size_t step);
    void probeWriting();
    void ready();
    void fetch();
    void execute(std::span<const uint8_t> command);
    void answer(Bytes data, std::function<void()> then, std::string what = {});
    void answerLine(int x, int y, int count);
    void grab();
    void store(uint32_t frame);

    machine::Socket& socket_;
    FaultSwitches faults_;
    WireLog log_;
    CameraClock camera_;
    Timer timer_;
    int width_;
    int height_;
    bool probing_;
    bool chatty_;
    uint32_t packets_ = 0;
    bool running_ = true;
    State state_ = State::Booting;
    std::deque<uint8_t> outbound_;
    Bytes inbound_;
    Then then_;
    std::vector<uint8_t> memory_;
};

} // namespace qv::hardware
