// MXBOARD's entries, each passed to the plugged board; without one the status says that the board's
// driver is missing and the rest do nothing.
#include "common/mxboard.h"
#include "standins/hardware/ip8/ip8_board.h"

#include <algorithm>
#include <array>
#include <initializer_list>

using qv::hardware::Ip8Board;

// Exported data are defined in a block, since a single extern "C" declaration cannot carry a value.
extern "C" {
// These four stay zero or null until MXSTATUS finds a board; no other entry here fills them.
__attribute__((visibility("default"))) uint8_t MXBUFFERCOUNT = 0;
__attribute__((visibility("default"))) uint8_t MXPALFLAG = 0;
__attribute__((visibility("default"))) uint8_t* MXREGISTERSA = nullptr;
__attribute__((visibility("default"))) uint8_t* MXREGISTERSB = nullptr;
}

namespace {

// Looks the board up afresh at every call, so no entry keeps a pointer to it. Without a board the
// action does not run at all, and whatever it would have set keeps its value.
template <class Action>
void onBoard(Action action)
{
    if (Ip8Board* board = Ip8Board::plugged())
        action(*board);
}

// Narrows the answer to a byte and gives 0 without a board, so the yes-or-no entries built on it
// then answer no.
template <class Read>
uint8_t readBoard(Read read)
{
    uint8_t value = 0;
    onBoard([&](Ip8Board& board) { value = static_cast<uint8_t>(read(board)); });
    return value;
}

void note(const char* call, std::initializer_list<int> values)
{
    // The span points into the caller's temporary list, which lives only until this call returns.
    onBoard([&](Ip8Board& board) { board.note(call, {values.begin(), values.size()}); });
}

/// The part of line y from x on that the buffer holds.
std::span<uint8_t> part(int16_t x, int16_t y, int16_t count)
{
    std::span<uint8_t> line;
    onBoard([&](Ip8Board& board) { line = board.line(y); });
    // The line also stays empty when no board is plugged. A count that runs past the end is cut:
    // on a line of 640 pixels, x = 600 and count = 100 give 40 pixels.
    if (line.empty() || x < 0 || static_cast<size_t>(x) >= line.size() || count <= 0)
        return {};
    return line.subspan(static_cast<size_t>(x),
                        std::min<size_t>(static_cast<size_t>(count), line.size() - x));
}

} // namespace

// Fills the exported data before asking for the status, so they are set whatever the board
// answers. The register pointers lead into the board's own arrays and hold only as long as the
// board lives. Without a board the data keep their earlier values.
QV_EXPORT uint8_t MXSTATUS()
{
    Ip8Board* board = Ip8Board::plugged();
    if (!board)
        return MXS_NODRIVERATALL;
    MXBUFFERCOUNT = static_cast<uint8_t>(board->buffers());
    MXPALFLAG = board->pal() ? 1 : 0;
    MXREGISTERSA = board->registerImage(0);
    MXREGISTERSB = board->registerImage(1);
    return board->status();
}

QV_EXPORT void MXCLOSE()
{
    onBoard([](Ip8Board& board) { board.close(); });
}

QV_EXPORT void MXRESET(int16_t reset)
{
    onBoard([reset](Ip8Board& board) { board.reset(reset != 0); });
}

// This setter and those after it down to MXSETOVERLAYWINDOW pass their arguments to the log alone;
// none of them sets a field of the board.
QV_EXPORT void MXSETTIMING(int16_t timing)
{
    note("timing", {timing});
}
QV_EXPORT void MXSETDISPLAYSOURCE(int16_t source)
{
    note("display source", {source});
}
QV_EXPORT void MXSETSYNCSOURCE(int16_t source)
{
    note("sync source", {source});
}
QV_EXPORT void MXSETTABLEROUTE(int16_t table, int16_t route)
{
    note("table route", {table, route});
}
QV_EXPORT void MXSETGRABMODE(int16_t mode)
{
    note("grab mode", {mode});
}
QV_EXPORT void MXSETINPUTFILTER(int16_t filter)
{
    note("input filter", {filter});
}
QV_EXPORT void MXSETKEYMODE(int16_t mode)
{
    note("key mode", {mode});
}
QV_EXPORT void MXSETMIXMODE(int16_t mode)
{
    note("mix mode", {mode});
}
QV_EXPORT void MXSETFADE(int16_t fade)
{
    note("fade", {fade});
}
QV_EXPORT void MXSETZOOM(int16_t zoom)
{
    note("zoom", {zoom});
}
QV_EXPORT void MXSETPAN(int16_t pan)
{
    note("pan", {pan});
}
QV_EXPORT void MXSETSCROLL(int16_t scroll)
{
    note("scroll", {scroll});
}
QV_EXPORT void MXSETOVERLAYPOSITION(int16_t x, int16_t y)
{
    note("overlay at", {x, y});
}

QV_EXPORT void MXSETOVERLAYWINDOW(int16_t x, int16_t y, int16_t width, int16_t height)
{
    note("overlay window", {x, y, width, height});
}

// Either pointer may be null. Without a board the caller's variables are left as they were, so a
// caller should set them beforehand.
QV_EXPORT void MXGETOVERLAY(int16_t* shown, int16_t* half)
{
    onBoard([&](Ip8Board& board) {
        if (shown)
            *shown = board.overlayShown;
        if (half)
            *half = board.overlayHalf;
    });
}

// Both values are kept as given, without a range check, and MXGETOVERLAY reads them back.
QV_EXPORT void MXSETOVERLAY(int16_t shown, int16_t half)
{
    note("overlay", {shown, half});
    onBoard([&](Ip8Board& board) {
        board.overlayShown = shown;
        board.overlayHalf = half;
    });
}

QV_EXPORT int16_t MXVSYNC()
{
    return readBoard([](Ip8Board& board) { return board.inSync() ? 1 : 0; });
}

QV_EXPORT void MXGRABCONTINUOUS(int16_t on)
{
    onBoard([on](Ip8Board& board) { board.grabContinuously(on != 0); });
}

QV_EXPORT int16_t MXGRABBING()
{
    return readBoard([](Ip8Board& board) { return board.grabbing() ? 1 : 0; });
}

QV_EXPORT void MXGRABFRAME()
{
    onBoard([](Ip8Board& board) { board.grabOne(); });
}

QV_EXPORT int16_t MXLIVEREADY()
{
    // The constant goes through readBoard so that the answer is 1 with a board and 0 without one.
    return readBoard([](Ip8Board& /*board*/) { return 1; });
}

QV_EXPORT void MXFILL(const uint32_t* value)
{
    // Only the low byte of the value counts: 0x1FF fills with 0xFF.
    if (value)
        onBoard([value](Ip8Board& board) { board.fill(static_cast<uint8_t>(*value)); });
}

// The pixels are copied one after another whatever the step. Where the count is cut at the line's
// end, or nothing lies at x, the rest of the caller's buffer is left untouched.
QV_EXPORT void MXREADLINE(int16_t x, int16_t y, int16_t count, int16_t /*step*/, uint8_t* buffer)
{
    if (buffer)
        std::ranges::copy(part(x, y, count), buffer);
}

QV_EXPORT void MXWRITELINE(int16_t x, int16_t y, int16_t count, int16_t /*step*/, const uint8_t* buffer)
{
    const std::span<uint8_t> pixels = part(x, y, count);
    // The cut size bounds the copy, not the count, so nothing is written beyond the line's end.
    if (buffer)
        std::copy_n(buffer, pixels.size(), pixels.begin());
}

QV_EXPORT void MXLINEORIGIN(int16_t* x, int16_t* y)
{
    if (x)
        *x = 0;
    if (y)
        *y = 0;
}

QV_EXPORT void MXLOADTABLE(int16_t first, const uint8_t* /*triplets*/, int16_t last, int16_t bank)
{
    // The triplets are never read; the log tells only the range and the bank.
    note("table", {first, last, bank});
}

QV_EXPORT uint8_t MXGETCONTRAST()
{
    return readBoard([](Ip8Board& board) { return board.contrast; });
}

QV_EXPORT void MXSETCONTRAST(int16_t value)
{
    // The log shows the value asked for and the register the value cut to 0 to 63: 100 is logged
    // as 100 and kept as 63, and -5 is kept as 0.
    note("contrast", {value});
    onBoard([value](Ip8Board& board) {
        board.contrast = static_cast<uint8_t>(std::clamp<int16_t>(value, 0, 63));
    });
}

QV_EXPORT uint8_t MXGETBRIGHTNESS()
{
    return readBoard([](Ip8Board& board) { return board.brightness; });
}

QV_EXPORT void MXSETBRIGHTNESS(int16_t value)
{
    note("brightness", {value});
    onBoard([value](Ip8Board& board) {
        board.brightness = static_cast<uint8_t>(std::clamp<int16_t>(value, 0, 63));
    });
}

QV_EXPORT uint8_t MXGETCHANNEL()
{
    return readBoard([](Ip8Board& board) { return board.channel; });
}

QV_EXPORT void MXSETCHANNEL(int16_t channel, int16_t bank)
{
    note("channel", {channel, bank});
    // The two low bits choose among the four channels, so 5 selects channel 1. The bank reaches
    // only the log.
    onBoard([channel](Ip8Board& board) { board.channel = static_cast<uint8_t>(channel & 3); });
}

QV_EXPORT uint8_t MXGETCAMERA()
{
    return readBoard([](Ip8Board& board) { return board.camera; });
}

QV_EXPORT void MXSETCAMERA(int16_t camera)
{
    note("camera", {camera});
    // The cast keeps the low byte, so 256 is stored as 0.
    onBoard([camera](Ip8Board& board) { board.camera = static_cast<uint8_t>(camera); });
}

QV_EXPORT uint8_t MXGETSYNC()
{
    return readBoard([](Ip8Board& board) { return board.sync; });
}

QV_EXPORT void MXSETSYNC(int16_t sync)
{
    // Unlike the neighbouring setters, this one writes no line to the log.
    onBoard([sync](Ip8Board& board) { board.sync = static_cast<uint8_t>(sync); });
}

QV_EXPORT uint8_t MXGETBUFFER()
{
    return readBoard([](Ip8Board& board) { return board.shown; });
}

QV_EXPORT void MXSHOWBUFFER(int16_t buffer)
{
    note("show", {buffer});
    onBoard([buffer](Ip8Board& board) { board.shown = static_cast<uint8_t>(buffer); });
}

// Sets a field apart from the one of MXSHOWBUFFER, so MXGETBUFFER goes on reporting the shown
// buffer.
QV_EXPORT void MXGRABBUFFER(int16_t buffer)
{
    note("grab into", {buffer});
    onBoard([buffer](Ip8Board& board) { board.grabInto = static_cast<uint8_t>(buffer); });
}

QV_EXPORT uint8_t MXDISPLAYKIND()
{
    return readBoard([](Ip8Board& board) { return board.displayKind(); });
}
