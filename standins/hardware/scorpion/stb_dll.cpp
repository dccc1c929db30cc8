// STB_DLL's entries, each passed to the plugged board; without one they do nothing, and reads give what
// an empty bus reads.
#include "common/stbdll.h"
#include "standins/hardware/scorpion/scorpion_board.h"

#include <algorithm>
#include <span>

using qv::hardware::ScorpionBoard;

namespace {

// Looks the board up anew on every call, so the entries keep no pointer to it. With none plugged
// the action is skipped, and whatever answer the caller preset stands.
template <class Action>
void onBoard(Action action)
{
    if (ScorpionBoard* board = ScorpionBoard::plugged())
        action(*board);
}

void put(uint8_t* where, uint8_t value)
{
    if (where)
        *where = value;
}

} // namespace

QV_EXPORT int16_t STBINIT(int16_t hsync, int16_t vstart, int16_t vend)
{
    onBoard([&](ScorpionBoard& board) { board.init(hsync, vstart, vend); });
    return 0;
}

QV_EXPORT void STBMEMORYACCESS(int16_t done)
{
    // The argument is inverted: 0 opens the memory, and any other value closes it, after which
    // readLine() gives FFh bytes.
    onBoard([&](ScorpionBoard& board) { board.setMemoryAccess(done == 0); });
}

QV_EXPORT void STBACQUIRE(int16_t mode, int16_t /*field*/)
{
    onBoard([&](ScorpionBoard& board) { board.acquire(mode); });
}

QV_EXPORT void STBWAITGRAB()
{
    onBoard([](ScorpionBoard& board) { board.waitGrab(); });
}

QV_EXPORT int16_t STBACQMODE()
{
    int16_t mode = 0;
    onBoard([&](ScorpionBoard& board) { mode = static_cast<int16_t>(board.mode()); });
    return mode;
}

QV_EXPORT void STBGETVIDEO(uint8_t* standard, uint8_t* sync, uint8_t* gain)
{
    bool pal = false;
    onBoard([&](ScorpionBoard& board) { pal = board.pal(); });
    // put() skips a null pointer, so a caller may ask for just some of the three. Sync and gain
    // are fixed answers, matching STBSETSTANDARD, which ignores both.
    put(standard, pal ? 1 : 0);
    put(sync, 1);
    put(gain, 0);
}

QV_EXPORT void STBSETSTANDARD(int16_t standard, int16_t /*sync*/, int16_t /*gain*/)
{
    onBoard([&](ScorpionBoard& board) { board.setStandard(standard != 0); });
}

QV_EXPORT void STBCLEAR(int16_t value, int16_t first, int16_t count)
{
    // Only the low byte of the value survives the cast, so 256 clears to 0.
    onBoard([&](ScorpionBoard& board) { board.clear(static_cast<uint8_t>(value), first, count); });
}

QV_EXPORT int16_t STBGETCHANNEL()
{
    int16_t channel = 0;
    onBoard([&](ScorpionBoard& board) { channel = static_cast<int16_t>(board.channel()); });
    return channel;
}

QV_EXPORT void STBSETCHANNEL(int16_t channel)
{
    onBoard([&](ScorpionBoard& board) { board.setChannel(channel); });
}

QV_EXPORT void STBGETVOLTAGE(uint8_t* lower, uint8_t* upper)
{
    // These presets equal the board's power-on voltages, so a caller without a board sees the full
    // range.
    uint8_t low = 0;
    uint8_t high = 255;
    onBoard([&](ScorpionBoard& board) {
        low = board.lower();
        high = board.upper();
    });
    put(lower, low);
    put(upper, high);
}

QV_EXPORT void STBSETVOLTAGE(int16_t lower, int16_t upper)
{
    onBoard([&](ScorpionBoard& board) {
        // The casts keep the low byte: 300 arrives as 44 and -1 as 255.
        board.setVoltages(static_cast<uint8_t>(lower), static_cast<uint8_t>(upper));
    });
}

QV_EXPORT void STBREADLINE(int16_t x, int16_t y, int16_t count, uint8_t* buffer)
{
    // The count is checked before the span is made, since a negative one cast to size_t would
    // become an enormous length.
    if (!buffer || count <= 0)
        return;
    const std::span<uint8_t> pixels(buffer, static_cast<size_t>(count));
    if (ScorpionBoard* board = ScorpionBoard::plugged())
        board->readLine(x, y, pixels);
    else
        std::ranges::fill(pixels, 0xFF);
}
