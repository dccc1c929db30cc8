// TPDLL's entries, each passed to the plugged board; without one the open answers -4 and the rest do
// nothing.
#include "common/tpdll.h"
#include "standins/hardware/targa/targa_board.h"

#include <span>

using qv::hardware::TargaBoard;

namespace {

// The refusal TPOPEN starts from and keeps when there is no board to ask.
constexpr int16_t kNoBoard = -4;

// The board is looked up afresh for each entry and no pointer to it is kept, so plugging or
// unplugging one counts from the next call on. The action has finished when this returns, which is
// why callers may hand in lambdas that hold their locals by reference.
template <class Action>
void onBoard(Action action)
{
    if (TargaBoard* board = TargaBoard::plugged())
        action(*board);
}

/// Writes what the board answers, or leaves the caller's value without a board.
template <class Read>
void answer(int16_t* where, Read read)
{
    // The null test sits inside the action, so a null `where` means the board is not read at all.
    onBoard([&](TargaBoard& board) {
        if (where)
            *where = read(board);
    });
}

} // namespace

QV_EXPORT int16_t TPOPEN(int16_t /*board*/)
{
    // Overwritten only if the action runs, so whatever the board's own open answers reaches the
    // caller unchanged.
    int16_t result = kNoBoard;
    onBoard([&](TargaBoard& board) { result = board.open(); });
    return result;
}

QV_EXPORT int16_t TPUNUSABLE()
{
    // Without a board this stays 0, the same answer as for a usable one. A caller learns of the
    // missing board from TPOPEN.
    int16_t unusable = 0;
    onBoard([&](TargaBoard& board) { unusable = board.unusable() ? 1 : 0; });
    return unusable;
}

QV_EXPORT void TPCLOSE()
{
    onBoard([](TargaBoard& board) { board.close(); });
}

QV_EXPORT void TPGETVALUE(int16_t /*board*/, int16_t parameter, int16_t* value)
{
    // The caller's variable stays as it was without a board, so it needs a sensible value before
    // the call.
    answer(value, [parameter](TargaBoard& board) { return board.value(parameter); });
}

QV_EXPORT void TPDISPLAYMODE(int16_t /*board*/, int16_t mode)
{
    onBoard([mode](TargaBoard& board) { board.setDisplay(mode); });
}

QV_EXPORT void TPREADMODE(int16_t /*board*/, TpModeRecord* record)
{
    onBoard([record](TargaBoard& board) {
        if (record)
            *record = board.mode();
    });
}

QV_EXPORT void TPWRITEMODE(int16_t /*board*/, const TpModeRecord* record)
{
    onBoard([record](TargaBoard& board) {
        if (record)
            board.setMode(*record);
    });
}

QV_EXPORT void TPSTOP(int16_t /*board*/)
{
    onBoard([](TargaBoard& board) { board.stop(); });
}

QV_EXPORT void TPWAITFIELD(int16_t /*board*/)
{
    onBoard([](TargaBoard& board) { board.waitField(); });
}

QV_EXPORT void TPGETLOCKSETTING(int16_t /*board*/, int16_t* value)
{
    answer(value, [](TargaBoard& board) { return board.lockSetting(); });
}

QV_EXPORT void TPSETLOCKSETTING(int16_t /*board*/, int16_t value)
{
    onBoard([value](TargaBoard& board) { board.setLockSetting(value); });
}

QV_EXPORT void TPGETGENLOCK(int16_t /*board*/, int16_t* state)
{
    answer(state, [](TargaBoard& board) { return board.genlock(); });
}

QV_EXPORT void TPSETGENLOCK(int16_t /*board*/, int16_t state)
{
    onBoard([state](TargaBoard& board) { board.setGenlock(state); });
}

QV_EXPORT void TPGETINPUT(int16_t /*board*/, int16_t* input)
{
    answer(input, [](TargaBoard& board) { return board.input(); });
}

QV_EXPORT void TPSETINPUT(int16_t /*board*/, int16_t input)
{
    onBoard([input](TargaBoard& board) { board.setInput(input); });
}

QV_EXPORT void TPSETRECT(int16_t /*board*/, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    onBoard([=](TargaBoard& board) { board.setRect(left, top, right, bottom); });
}

QV_EXPORT void TPREAD(int16_t /*board*/, void* buffer, int32_t bytes)
{
    // The count is signed and must be tested before the cast to size_t, where -1 would turn into
    // an enormous length. Zero bytes never reach the board.
    if (buffer && bytes > 0)
        onBoard([=](TargaBoard& board) {
            board.read({static_cast<uint8_t*>(buffer), static_cast<size_t>(bytes)});
        });
}

QV_EXPORT void TPWRITE(int16_t /*board*/, const void* buffer, int32_t bytes)
{
    // The same guard as in TPREAD; the buffer must really hold `bytes` bytes, since the span takes
    // that length on trust.
    if (buffer && bytes > 0)
        onBoard([=](TargaBoard& board) {
            board.write({static_cast<const uint8_t*>(buffer), static_cast<size_t>(bytes)});
        });
}

QV_EXPORT void TPCLEAR(int16_t /*board*/, int16_t left, int16_t top, int16_t right, int16_t bottom,
                       int16_t value, int16_t /*page*/)
{
    // Only the low byte of the value survives the cast: 255 stays 255, 256 clears to 0 and -1 to
    // 255.
    onBoard([=](TargaBoard& board) { board.clear(left, top, right, bottom, static_cast<uint8_t>(value)); });
}
