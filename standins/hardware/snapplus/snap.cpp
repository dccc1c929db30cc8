// SNAP's entries, each passed to the plugged board; without one the board is not usable.
#include "common/snap.h"
#include "standins/hardware/snapplus/snapplus_board.h"

#include <algorithm>
#include <string>

using qv::hardware::SnapplusBoard;

namespace {

// Charges the call time before the action runs, so entries going through here cost time even when
// they only read a setting. Without a board neither happens, and output arguments keep what the
// caller put there.
template <class Action>
void onBoard(Action action)
{
    if (SnapplusBoard* board = SnapplusBoard::plugged()) {
        board->spendCallTime();
        action(*board);
    }
}

// Writes exactly N words, so the caller's record must have room for them; a null pointer asks for
// nothing.
template <size_t N>
void copyOut(const std::array<int16_t, N>& from, int16_t* to)
{
    if (to)
        std::ranges::copy(from, to);
}

// Reads exactly N words. A null pointer leaves the setting as it was.
template <size_t N>
void copyIn(const int16_t* from, std::array<int16_t, N>& to)
{
    if (from)
        std::copy_n(from, N, to.begin());
}

} // namespace

QV_EXPORT int16_t SNAPUSABLE()
{
    // Asks only whether a board is plugged, and charges no call time.
    return SnapplusBoard::plugged() ? 1 : 0;
}

QV_EXPORT int16_t SNAPOPEN(int16_t /*board*/)
{
    return SnapplusBoard::plugged() ? 1 : 0;
}

QV_EXPORT void SNAPSOURCE(int16_t source)
{
    onBoard([source](SnapplusBoard& board) { board.log("source " + std::to_string(source)); });
}

QV_EXPORT void SNAPACQUIRE(int16_t mode)
{
    // Other modes change nothing and leave no log line. A freeze does not return until its frame
    // is stored or the time-out has passed.
    onBoard([mode](SnapplusBoard& board) {
        if (mode == SNAP_RUN)
            board.run();
        else if (mode == SNAP_FREEZE)
            board.freeze();
    });
}

QV_EXPORT void SNAPGETSETUP(int16_t* record)
{
    onBoard([record](SnapplusBoard& /*board*/) { copyOut(std::array<int16_t, 4>{1, 0, 0, 0}, record); });
}

QV_EXPORT void SNAPPUTSETUP(const int16_t* /*record*/)
{
    onBoard([](SnapplusBoard& board) { board.log("set-up"); });
}

QV_EXPORT void SNAPGETWINDOW(int16_t* position)
{
    onBoard([position](SnapplusBoard& board) { copyOut(board.window, position); });
}

QV_EXPORT void SNAPSETWINDOW(const int16_t* position)
{
    onBoard([position](SnapplusBoard& board) {
        // The log shows the values held after the copy, so a null position logs the window already
        // in force.
        copyIn(position, board.window);
        board.log("window " + std::to_string(board.window[0]) + " " + std::to_string(board.window[1]));
    });
}

QV_EXPORT void SNAPDISPLAYINFO(int16_t* info)
{
    onBoard([info](SnapplusBoard& board) {
        copyOut(std::array<int16_t, 4>{8, board.displayWidth(), 0, 0}, info);
    });
}

QV_EXPORT void SNAPSETPIXELMODE(int16_t mode)
{
    onBoard([mode](SnapplusBoard& board) {
        // store() treats any mode but 1 as three bytes a pixel, so unknown values are kept out
        // here and the previous mode stays.
        if (mode == SNAP_15BIT || mode == SNAP_24BIT)
            board.pixelMode = mode;
    });
}

QV_EXPORT int16_t SNAPPIXELMODE(int16_t* mode)
{
    // The answer goes out twice, through the pointer and as the result; the preset serves when no
    // board is plugged.
    int16_t answer = SNAP_24BIT;
    onBoard([&](SnapplusBoard& board) { answer = board.pixelMode; });
    if (mode)
        *mode = answer;
    return answer;
}

QV_EXPORT void SNAPGETSCALE(int16_t* scale)
{
    onBoard([scale](SnapplusBoard& board) { copyOut(board.scale, scale); });
}

QV_EXPORT void SNAPSETSCALE(const int16_t* scale)
{
    onBoard([scale](SnapplusBoard& board) {
        // Only the first of the two values steers store(), and there only 50 halves the picture;
        // anything else stores it at full size.
        copyIn(scale, board.scale);
        board.log("scale " + std::to_string(board.scale[0]) + " " + std::to_string(board.scale[1]));
    });
}

QV_EXPORT int16_t SNAPKEYING(const int16_t* setup)
{
    return SnapplusBoard::plugged() && setup ? 1 : 0;
}

QV_EXPORT void SNAPOVERLAY(int16_t mode)
{
    onBoard([mode](SnapplusBoard& board) { board.log("overlay " + std::to_string(mode)); });
}

QV_EXPORT void SNAPCLEARLINE(int16_t /*plane*/, int16_t /*value*/, const int16_t* line)
{
    // The second word of the record is the line number. A null record is dropped before onBoard(),
    // so it costs no call time.
    if (line)
        onBoard([line](SnapplusBoard& board) { board.clearLine(line[1]); });
}

QV_EXPORT void SNAPGETPICTURE(int16_t* record)
{
    onBoard([record](SnapplusBoard& board) { copyOut(board.picture, record); });
}

QV_EXPORT void SNAPSETPICTURE(const int16_t* record)
{
    onBoard([record](SnapplusBoard& board) { copyIn(record, board.picture); });
}

QV_EXPORT void SNAPGETGAINS(int16_t* gains)
{
    onBoard([gains](SnapplusBoard& board) { copyOut(board.gains, gains); });
}

QV_EXPORT void SNAPSETGAINS(const int16_t* gains)
{
    onBoard([gains](SnapplusBoard& board) { copyIn(gains, board.gains); });
}

QV_EXPORT void SNAPGETVIDEO(int16_t* input, int16_t* standard)
{
    onBoard([=](SnapplusBoard& board) {
        if (input)
            *input = board.input;
        if (standard)
            *standard = board.standard;
    });
}

QV_EXPORT void SNAPSETVIDEO(int16_t input, int16_t standard)
{
    onBoard([=](SnapplusBoard& board) {
        board.input = input;
        // Standard 6 makes the next stored frame 768 x 512; the others give 640 x 480, both before
        // scaling.
        board.standard = standard;
        board.log("video " + std::to_string(input) + " " + std::to_string(standard));
    });
}

QV_EXPORT void SNAPGRAY(int16_t on)
{
    onBoard([on](SnapplusBoard& board) {
        // Any nonzero argument counts as on and is logged as 1.
        board.gray = on != 0;
        board.log("gray " + std::to_string(on != 0 ? 1 : 0));
    });
}
