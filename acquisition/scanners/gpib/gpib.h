// The GPIB (IEEE-488) transport of the scanner drivers: a controller card with the µPD7210 register set and
// the system's DMA controllers, driven by direct port access and polling.
//
// The computer is the system controller at GPIB address 0; the scanner is at attribute 30. The DMA channel
// (attribute 25) selects the card: 0 to 3 the 8-bit card, whose chip registers lie one port apart, 5 to 7
// the 16-bit card, two ports apart, with a few registers of its own from base + 10h.
//
// Operations report through `status()` and `moved()`; those that say "fails" leave the running engine
// operation through `fail`. Every wait ends at the time-out set with `setTimeout`, in BIOS ticks.
#pragma once

#include "acquisition/scanners/framework/engine.h"

#include <cstdint>
#include <span>

namespace qv::scanners {

namespace gpib {
inline constexpr uint8_t kUnlisten = 0x3F;
inline constexpr uint8_t kUntalk = 0x5F;
inline constexpr uint8_t kMyTalkAddress = 0x40;
inline constexpr uint8_t kMyListenAddress = 0x20;
inline constexpr uint8_t kSerialPollEnable = 0x18;
inline constexpr uint8_t kSerialPollDisable = 0x19;
inline constexpr uint8_t kDeviceClear = 0x14;
inline constexpr uint8_t kTrigger = 0x08;

enum Status : uint16_t {
    kError = 0x8000,
    kTimedOut = 0x4000,
    kEnd = 0x2000,
    kServiceRequest = 0x1000,
};
} // namespace gpib

class GpibTransport {
public:
    /// The engine whose line buffer receives the data, the port base, the DMA channel and the scanner's
    /// address; fails -39 for a port outside 100h to 3F8h, a DMA channel other than 0 to 3 and 5 to 7, or
    /// an address outside 0 to 30 (31 is the unlisten code).
    void configure(Engine& engine, uint16_t port, int dmaChannel, int address);
    void resetChip(bool powerOn);
    void interfaceClear();
    void remoteEnable(bool on);
    void standby();
    void checkServiceRequest();
    /// Fails -21 when a byte is not taken in time.
    void sendCommands(std::span<const uint8_t> bytes);
    /// The last byte with EOI; fails -22 (an error seen) or -21 (time-out).
    void sendData(std::span<const uint8_t> bytes);
    /// Into the line buffer at `offset`, split at its DMA pieces; stops early at END, an error or the
    /// time-out, which sets `kTimedOut`.
    void receiveData(size_t offset, size_t count);
    bool waitServiceRequest();
    /// The scanner's status byte, 0 when it did not answer; fails -22 on a command error.
    uint8_t serialPoll();
    /// Fails -22 on a command error.
    void addressScannerToListen();
    void setTimeout(int seconds) { timeoutSeconds_ = seconds; }

    uint16_t status() const { return status_; }
    size_t moved() const { return moved_; }
    uint8_t talkAddress() const { return talk_; }
    uint8_t listenAddress() const { return listen_; }
    bool serviceRequested() const { return serviceRequestSeen_; }

private:
    enum Register { DataOut, Mask1, Mask2, SerialPollMode, AddressMode, AuxiliaryMode, Address, EndOfString };
    static constexpr int DataIn = 0, Status1 = 1, Status2 = 2;

    uint8_t read(int chipRegister);
    void write(int chipRegister, uint8_t value);
    void cardWrite(int offset, uint8_t value);
    void auxiliary(uint8_t command) { write(AuxiliaryMode, command); }
    bool wideCard() const { return channel_ >= 4; }

    void arm();
    bool expired() const;
    /// Waits for a status bit, collecting the status bits that pass by; false at the time-out.
    bool waitFor(int chipRegister, uint8_t bit);
    void releaseHoldoff();

    /// One transfer inside a piece: answers the bytes moved, or none at a time-out.
    std::optional<size_t> transferNarrow(uint32_t linear, size_t offset, size_t length);
    std::optional<size_t> transferWide(uint32_t linear, size_t length);
    void programDma(uint32_t linear, size_t count);
    bool waitDma();
    size_t dmaRemaining();
    void maskChannel();
    void unmaskChannel();

    Engine* engine_ = nullptr;
    uint16_t base_ = 0;
    int channel_ = 1;
    uint8_t talk_ = 0x41, listen_ = 0x21;
    uint16_t status_ = 0;
    size_t moved_ = 0;
    bool serviceRequestSeen_ = false;
    bool holdoffPending_ = false;
    uint8_t collected1_ = 0, collected2_ = 0;
    int timeoutSeconds_ = 30;
    uint32_t deadline_ = 0;
};

} // namespace qv::scanners
