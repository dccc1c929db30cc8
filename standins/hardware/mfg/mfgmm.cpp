// MFGMM's entries, each passed to the plugged board; without one they do nothing, the configuration is
// empty and reads give what an empty bus reads.
#include "common/mfgmm.h"
#include "standins/hardware/mfg/mfg_board.h"

#include <algorithm>
#include <array>
#include <string>

using qv::hardware::MfgBoard;

namespace {

// The fallback has the type the action returns, and a parameter cannot be void. Actions without a
// result therefore return 0, and the caller drops it.
template <class Action>
auto onBoard(Action action, decltype(action(std::declval<MfgBoard&>())) fallback = {})
{
    MfgBoard* board = MfgBoard::plugged();
    if (!board)
        return fallback;
    // Time is charged before the action, so the action sees the machine's time after the call's
    // cost. Without a board no time passes.
    board->spendCallTime();
    return action(*board);
}

// For entries whose only effect is a log line: the call still costs its time, but no setting is
// kept.
void logged(const std::string& line)
{
    onBoard([&](MfgBoard& board) {
        board.log(line);
        return 0;
    });
}

} // namespace

QV_EXPORT const uint8_t* MFGCONFIG()
{
    // Static, because the caller receives a pointer that must stay valid after the return.
    static const std::array<uint8_t, kMfgConfigurationBytes> empty{};
    return onBoard([](MfgBoard& board) { return board.configurationRecord(); }, empty.data());
}

QV_EXPORT void MFGSETDISPLAY(int16_t output)
{
    logged("display " + std::to_string(output));
}

QV_EXPORT void MFGSELECTDISPLAY(int16_t display)
{
    logged("select display " + std::to_string(display));
}

QV_EXPORT void MFGACQUIREMODE(int16_t mode)
{
    logged("acquire mode " + std::to_string(mode));
}

QV_EXPORT void MFGPLANES(int16_t planes)
{
    onBoard([planes](MfgBoard& board) {
        board.setPlanes(planes);
        return 0;
    });
}

QV_EXPORT void MFGINPUTMODE(int16_t mode)
{
    logged("input mode " + std::to_string(mode));
}

// The value is ignored; the planes are cleared to 0 whatever is passed.
QV_EXPORT void MFGCLEAR(int16_t /*value*/)
{
    onBoard([](MfgBoard& board) {
        board.clear();
        return 0;
    });
}

QV_EXPORT void MFGCONTINUOUS(int16_t /*mode*/, int16_t /*flags*/)
{
    onBoard([](MfgBoard& board) {
        board.startLive();
        return 0;
    });
}

QV_EXPORT void MFGSTOPGRAB()
{
    onBoard([](MfgBoard& board) {
        board.stop();
        return 0;
    });
}

// Only spends the call's time: board.stop() has already finished when MFGSTOPGRAB returns, so
// nothing remains to wait for.
QV_EXPORT void MFGWAITSTOP()
{
    onBoard([](MfgBoard&) { return 0; });
}

QV_EXPORT void MFGSNAP(int16_t /*mode*/, int16_t /*flags*/)
{
    onBoard([](MfgBoard& board) {
        board.snap();
        return 0;
    });
}

QV_EXPORT int16_t MFGTRIGGER(int16_t mode)
{
    return onBoard(
        [mode](MfgBoard& board) {
            // -1 asks for the mode without changing or logging it. Other values are kept as given,
            // and snap() tests only for 0.
            if (mode != -1) {
                board.log("trigger " + std::to_string(mode));
                board.trigger = mode;
            }
            return board.trigger;
        },
        int16_t{1});
}

QV_EXPORT int16_t MFGMONOCHANNEL(int16_t channel)
{
    return onBoard([channel](MfgBoard& board) { return board.channel(channel); }, int16_t{0});
}

// Shares one channel setting with MFGMONOCHANNEL, so a change through either entry shows in both.
QV_EXPORT int16_t MFGCOLOURCHANNEL(int16_t channel)
{
    return onBoard([channel](MfgBoard& board) { return board.channel(channel); }, int16_t{0});
}

// Needs no board and spends no time. The channel is cut to two bits, so 6 gives 102h just as 2
// does; MfgBoard::gain() takes those bits out again.
QV_EXPORT uint32_t MFGSTAGE(int16_t channel)
{
    return 0x100U + static_cast<uint32_t>(channel & 3);
}

QV_EXPORT int16_t MFGGAIN(uint32_t stage, int16_t code)
{
    return onBoard([&](MfgBoard& board) { return board.gain(stage, code); }, int16_t{0});
}

QV_EXPORT void MFGSTAGEMODE(uint32_t /*stage*/, int16_t mode)
{
    logged("stage mode " + std::to_string(mode));
}

QV_EXPORT void MFGSTAGETRIGGER(uint32_t /*stage*/, int16_t on)
{
    logged("stage trigger " + std::to_string(on));
}

// The table's contents are not read, so pixels pass unchanged and the pointer may be anything.
QV_EXPORT void MFGMONOTABLE(int16_t /*first*/, int16_t /*count*/, const uint8_t* /*table*/)
{
    logged("table");
}

QV_EXPORT void MFGCOLOURTABLE(int16_t bank, int16_t /*first*/, int16_t /*count*/, const uint8_t* /*table*/)
{
    logged("table bank " + std::to_string(bank));
}

// The buffer's size is the caller's duty: `count` counts pixels, and a deep camera read with all
// planes selected writes two bytes for each.
QV_EXPORT void MFGREADLINE(int16_t /*zero*/, int16_t x, int16_t y, int16_t count, void* buffer)
{
    onBoard([&](MfgBoard& board) {
        board.readLine(x, y, count, static_cast<uint8_t*>(buffer));
        return 0;
    });
}

QV_EXPORT void MFGWRITELINE(int16_t /*zero*/, int16_t x, int16_t y, int16_t count, const void* buffer)
{
    onBoard([&](MfgBoard& board) {
        // False lets the planes chosen by MFGPLANES decide the layout of the buffer.
        board.writeLine(x, y, count, static_cast<const uint8_t*>(buffer), false);
        return 0;
    });
}

QV_EXPORT void MFGWRITEPLANE(int16_t /*zero*/, int16_t x, int16_t y, int16_t count, const uint8_t* buffer)
{
    onBoard([&](MfgBoard& board) {
        // True forces one byte a pixel into a single plane, which is the second when all planes
        // are selected.
        board.writeLine(x, y, count, buffer, true);
        return 0;
    });
}

// The requested mode is ignored; the answer is the mode the board was configured with.
QV_EXPORT int16_t MFGCAMERAMODE(int16_t /*mode*/)
{
    return onBoard([](MfgBoard& board) { return board.cameraMode; }, int16_t{0});
}

// The space is ignored here and in MFGREADFIELD, so equal field numbers in different spaces share
// one value.
QV_EXPORT void MFGWRITEFIELD(uint16_t /*space*/, uint16_t field, int16_t bits, int16_t value)
{
    onBoard([&](MfgBoard& board) {
        board.writeField(field, bits, value);
        return 0;
    });
}

// The width is not applied on reading, since writeField() has already masked the value; a field
// not yet written gives 0.
QV_EXPORT int16_t MFGREADFIELD(uint16_t /*space*/, uint16_t field, int16_t /*bits*/)
{
    return onBoard([field](MfgBoard& board) { return board.readField(field); }, int16_t{0});
}
