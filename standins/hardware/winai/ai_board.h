// What WIN_AI reaches of the board behind it: a DT3851 ("dt3851") or an MFG ("mfg"), whichever is
// plugged. Each derives from `AiBoard`, which also holds the library's own settings of the board's section:
// Library (what the library's status answers, 0 at default; negative: the library cannot be used) and
// Driver (what starting the library's driver answers, 1 at default; 0: it did not start); and the trigger's
// pulses that both boards wait for, one every Trigger milliseconds (100 at default; 0: none ever comes).
#pragma once

#include "standins/hardware/kit/library_board.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace qv::hardware {

class AiBoard : public LibraryBoard {
public:
    using Procedure = int16_t (*)();

    explicit AiBoard(machine::Socket& socket)
        : LibraryBoard(socket),
          library_(static_cast<int32_t>(socket.number("Library", 0))),
          driver_(static_cast<int16_t>(socket.number("Driver", 1))),
          triggerInterval_(std::chrono::milliseconds(socket.number("Trigger", 100, 0, 60'000)))
    {
    }

    void log(std::string_view line) { log_.sent(line); }

    /// The plugged board, null when there is none.
    static AiBoard* plugged();

    int32_t libraryStatus() const { return library_; }
    int16_t driverStarted() const { return driver_; }

    /// The id of the configuration that the file names, none when it is not the board's.
    virtual std::optional<int16_t> configuration(std::string_view file) = 0;
    /// Fills the words of a query block.
    virtual void query(uint16_t request, std::span<uint16_t> words) = 0;
    /// What a request of `AIVALUE` or `AICONTROL` means to the board, for its log.
    virtual void request(std::string_view what) = 0;
    virtual void readMemory(uint32_t address, std::span<uint8_t> bytes) = 0;
    virtual void writeMemory(uint32_t address, std::span<const uint8_t> bytes) = 0;
    virtual uint16_t readRegister(int16_t space, uint16_t address, int16_t bits) = 0;

    void setProcedure(Procedure procedure) { procedure_ = procedure; }
    Procedure procedure() const { return procedure_; }

protected:
    /// Grabs the camera's next frame, or when `triggered` the first from the trigger's next pulse, and
    /// stores it; a busy fault, or a trigger without pulses, keeps it from coming.
    void grab(bool triggered, const std::function<void(uint32_t frame)>& store)
    {
        const bool withoutPulse = triggered && triggerInterval_ == machine::Nanoseconds{};
        const machine::Nanoseconds notBefore =
            triggered && !withoutPulse ? camera_.nextPulse(triggerInterval_) : machine::Nanoseconds{};
        grabFrame(store, faults_.strikes(Fault::Busy, ++exchanges_) || withoutPulse, notBefore);
    }

    uint32_t exchanges_ = 0;

private:
    int32_t library_;
    int16_t driver_;
    Procedure procedure_ = nullptr;
    machine::Nanoseconds triggerInterval_;
};

} // namespace qv::hardware
