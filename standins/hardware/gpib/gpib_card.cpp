/*
 * Connects a driver's port accesses to one instrument on the bus, with delays scheduled on the
 * machine's clock. A data port write becomes a bus command or a data byte, depending on ATN, and
 * reaches the instrument one byte time later. In the other direction pump() pulls bytes into the
 * single slot dataIn_, which a port read or toDma() empties through release(). Whatever may lift
 * an obstacle, such as an auxiliary command, a port read, a ready DMA channel or the instrument's
 * wake(), ends in another pump(), so a stalled transfer resumes.
 */
#include "standins/hardware/gpib/gpib_card.h"

#include "standins/hardware/gpib/sc7500.h"
#include "standins/hardware/gpib/sharp_jx.h"
#include "standins/hardware/kit/faults.h"

#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kByteTime = 1us;
constexpr size_t kBurst = 32;
constexpr uint8_t kDataIn = 0x01, kDataOutReady = 0x02, kError = 0x04, kEnd = 0x10;
constexpr uint8_t kCommandOutReady = 0x08, kService = 0x40, kDmaInput = 0x10;

std::unique_ptr<machine::Device> build(machine::Socket& socket, bool wide)
{
    if (FaultSwitches(socket).on(Fault::Absent))
        return nullptr;
    return std::make_unique<GpibCard>(socket, wide);
}

const machine::DeviceType narrowType("gpib8", [](machine::Socket& socket) { return build(socket, false); });
const machine::DeviceType wideType("gpib16", [](machine::Socket& socket) { return build(socket, true); });

std::string commandName(uint8_t byte)
{
    switch (byte) {
    case 0x3F:
        return "UNL";
    case 0x5F:
        return "UNT";
    case 0x14:
        return "DCL";
    case 0x08:
        return "GET";
    case 0x18:
        return "SPE";
    case 0x19:
        return "SPD";
    case 0x40:
        return "MTA";
    case 0x20:
        return "MLA";
    }
    if (byte > 0x20 && byte < 0x3F)
        return "LAD" + std::to_string(byte - 0x20);
    if (byte > 0x40 && byte < 0x5F)
        return "TAD" + std::to_string(byte - 0x40);
    return hexBytes({&byte, 1});
}

} // namespace

GpibCard::GpibCard(machine::Socket& socket, bool wide)
    : socket_(socket),
      wide_(wide),
      base_(static_cast<uint16_t>(socket.number("Port", wide ? 0x2C0 : 0x2B8, 0x100, 0x3F8))),
      channel_(&socket.claimDma(static_cast<int>(socket.number("Dma", wide ? 5 : 1, 0, 7)))),
      log_(socket),
      pumpTimer_(socket)
{
    if (channel_->moves16Bits() != wide)
        throw machine::PlugError(wide ? "gpib16 needs a word channel, 5 to 7"
                                      : "gpib8 needs a channel 0 to 3");
    socket.claimPorts(base_, wide ? 0x20 : 8);
    const std::string scanner = socket.text("Scanner", "sc7500");
    const int address = static_cast<int>(socket.number("Address", 1, 0, 30));
    if (scanner == "sc7500")
        instrument_ = std::make_unique<Sc7500>(socket, *this, address);
    else if (scanner == "jx300" || scanner == "jx450")
        instrument_ = std::make_unique<SharpJx>(socket, *this, address,
                                                scanner == "jx300" ? SharpModel::Jx300 : SharpModel::Jx450);
    else
        throw machine::PlugError("unknown scanner " + scanner);
}

// Maps a port to a chip register, or to -1 for one of the wide card's own. With base 2C0h, port
// 2C4h has offset 4 and gives register 2; odd offsets and those from 16 up give -1.
int GpibCard::chipRegister(uint16_t port) const
{
    const int offset = port - base_;
    if (!wide_)
        return offset;
    return offset % 2 == 0 && offset < 16 ? offset / 2 : -1;
}

uint8_t GpibCard::in(uint16_t port)
{
    switch (chipRegister(port)) {
    case 0:
        takeDataIn();
        return dataIn_ ? dataIn_->value : 0;
    case 1:
        return readStatus1();
    case 2:
        return readStatus2();
    default:
        return 0;
    }
}

uint8_t GpibCard::readStatus1()
{
    uint8_t status = 0;
    if (dataIn_)
        status |= kDataIn;
    if (!attention_ && controllerTalks_ && !dataBusy_)
        status |= kDataOutReady;
    if (error_)
        status |= kError;
    if (end_)
        status |= kEnd;
    error_ = end_ = false;
    return status;
}

uint8_t GpibCard::readStatus2() const
{
    uint8_t status = 0;
    if (attention_ && !commandBusy_)
        status |= kCommandOutReady;
    if (instrument_->requestingService())
        status |= kService;
    return status;
}

void GpibCard::out(uint16_t port, uint8_t value)
{
    const int chip = chipRegister(port);
    if (chip < 0 || (wide_ && port - base_ >= 16)) {
        writeCard(port - base_, value);
        return;
    }
    switch (chip) {
    case 0:
        return writeData(value);
    case 2:
        mask2_ = value;
        return pump();
    case 5:
        return auxiliary(value);
    default:
        return;
    }
}

void GpibCard::writeCard(int offset, uint8_t value)
{
    cardRegisters_[static_cast<size_t>(offset)] = value;
    // The write to 16h latches the count, so the low byte must already be at 14h. For 512 bytes
    // the driver writes 00h, then FEh: 10000h - FE00h = 200h. A zero pair stands for 65536. A
    // half-gathered word from before is dropped.
    if (offset == 0x16) {
        const auto negative = static_cast<uint16_t>(cardRegisters_[0x14] | value << 8);
        cardCount_ = negative == 0 ? 0x10000 : 0x10000u - negative;
        word_.clear();
    }
}

void GpibCard::auxiliary(uint8_t command)
{
    switch (command) {
    case 0x02:
        logCommands();
        attention_ = controllerTalks_ = controllerListens_ = sendEnd_ = false;
        commandBusy_ = dataBusy_ = error_ = end_ = holding_ = false;
        dataIn_.reset();
        word_.clear();
        holdoffMode_ = Holdoff::None;
        mask2_ = 0;
        break;
    case 0x10:
        logCommands();
        attention_ = false;
        break;
    case 0x11:
        attention_ = true;
        break;
    case 0x1E:
        logCommands();
        log_.sent("IFC");
        instrument_->interfaceClear();
        controllerTalks_ = controllerListens_ = false;
        break;
    case 0x06:
        sendEnd_ = true;
        break;
    case 0x03:
        holding_ = false;
        break;
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83:
        // A new mode rules the bytes released from now on; a holdoff already in force lasts until
        // command 03h or a reset.
        holdoffMode_ = command == 0x81 ? Holdoff::All : command == 0x80 ? Holdoff::None : Holdoff::End;
        break;
    default:
        break;
    }
    pump();
}

void GpibCard::writeData(uint8_t value)
{
    if (attention_) {
        commandBusy_ = true;
        socket_.at(socket_.now() + kByteTime, [this, value] {
            commandBusy_ = false;
            busCommand(value);
        });
        return;
    }
    const BusByte byte{value, sendEnd_};
    sendEnd_ = false;
    if (!controllerTalks_ || !instrument_->listening()) {
        error_ = true;
        return;
    }
    dataBusy_ = true;
    socket_.at(socket_.now() + kByteTime, [this, byte] {
        if (!instrument_->listen(byte))
            return; // the device holds the handshake: data out stays busy
        dataBusy_ = false;
    });
}

// Follows the controller's own addressing. Another device's talk address (41h to 5Eh) unseats the
// controller, as the bus has one talker at a time, but another listen address leaves
// controllerListens_ alone because several devices may listen.
void GpibCard::busCommand(uint8_t value)
{
    pendingCommands_.push_back(value);
    if (value == 0x40)
        controllerTalks_ = true;
    else if (value == 0x20)
        controllerListens_ = true;
    else if (value == 0x5F || (value > 0x40 && value < 0x5F))
        controllerTalks_ = false;
    else if (value == 0x3F)
        controllerListens_ = false;
    instrument_->command(value);
    pump();
}

void GpibCard::logCommands()
{
    if (pendingCommands_.empty())
        return;
    std::string line;
    for (const uint8_t byte : pendingCommands_)
        line += (line.empty() ? "" : " ") + commandName(byte);
    pendingCommands_.clear();
    log_.sent(line);
}

void GpibCard::takeDataIn()
{
    if (!dataIn_)
        return;
    // The release is scheduled because in() still has to read the byte after this call. A reset or
    // an earlier release may have emptied the slot by then, hence the second check.
    socket_.at(socket_.now(), [this] {
        if (dataIn_)
            release(*dataIn_);
        pump();
    });
}

void GpibCard::dmaReady(machine::DmaChannel& /*channel*/)
{
    pump();
}

void GpibCard::wake()
{
    pump();
}

// Each pass first moves on what is bound for memory, the full word before the waiting byte, and
// then takes a new byte, so nothing is overwritten and the talker stalls while the slot is full.
// With the DMA bit off, toDma() refuses and the loop stops after one byte until the driver reads
// it.
void GpibCard::pump()
{
    if (pumpTimer_.running())
        return;
    for (size_t moved = 0; moved < kBurst; ++moved) {
        if (wide_ && word_.size() == 2 && !toDma())
            return;
        if (dataIn_ && !toDma())
            return;
        if (attention_ || !controllerListens_ || holding_ || !instrument_->talking())
            return;
        const std::optional<BusByte> byte = instrument_->offer();
        if (!byte)
            return;
        instrument_->taken();
        dataIn_ = *byte;
        if (byte->end)
            end_ = true;
    }
    // After 32 bytes the pump rests for 32 µs, which keeps the average at one byte per microsecond
    // without a timer event for each byte.
    pumpTimer_.start(kBurst * kByteTime, [this] { pump(); });
}

// Returns true when dataIn_ or a full word has moved on, which on the wide card can mean just into
// word_. With a count of 3 and no END, the first two bytes make a word; the third brings
// cardCount_ to 0 and goes out padded.
bool GpibCard::toDma()
{
    if (!(mask2_ & kDmaInput) || !channel_->ready())
        return false;
    if (!wide_) {
        if (channel_->toMemory(std::span(&dataIn_->value, 1)) != 1)
            return false;
        release(*dataIn_);
        return true;
    }
    if (word_.size() < 2) {
        const BusByte byte = *dataIn_;
        word_.push_back(byte.value);
        if (cardCount_ > 0)
            --cardCount_;
        if (word_.size() == 1 && (byte.end || cardCount_ == 0))
            word_.push_back(0);
        // The byte is in word_ now, so the slot is freed even if the channel refuses the word
        // below; pump() then retries the word before touching dataIn_.
        release(byte);
    }
    if (word_.size() == 2) {
        if (channel_->toMemory(word_) != 2)
            return false;
        word_.clear();
    }
    return true;
}

void GpibCard::release(BusByte byte)
{
    // The parameter is a copy, so byte.end is still valid after the slot is emptied. The holdoff
    // starts as a byte leaves the slot, not as it arrives.
    dataIn_.reset();
    if (holdoffMode_ == Holdoff::All || (holdoffMode_ == Holdoff::End && byte.end))
        holding_ = true;
}

} // namespace qv::hardware
