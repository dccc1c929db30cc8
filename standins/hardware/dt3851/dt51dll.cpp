// DT51DLL's entries, each passed to the plugged board for the handle that opening it gave; for any other
// handle, or without a board, they do nothing and answer -1.
#include "common/dt51dll.h"
#include "standins/hardware/dt3851/dt_board.h"

#include <algorithm>
#include <cstring>
#include <string>

using qv::hardware::DtBoard;

namespace {

// There is one board to reach, so one fixed value serves every opening. Closing does not withdraw
// it: calls with this handle still work after DTCLOSEBOARD.
constexpr uint32_t kHandle = 0x3851;
constexpr int16_t kRefused = -1;

// Runs the action only for a plugged board and the right handle, and answers what the action
// answers. The entries return int16_t{0} because a plain 0 beside kRefused would make a lambda
// deduce two different types, which does not compile.
template <class Action>
int16_t onBoard(uint32_t handle, Action action)
{
    DtBoard* board = DtBoard::plugged();
    if (!board || handle != kHandle)
        return kRefused;
    board->spendCallTime();
    return action(*board);
}

/// Reads the board's record into the caller's, or writes the caller's into the board's.
template <class Record>
int16_t transfer(uint32_t handle, int16_t write, void* caller, Record DtBoard::*field, const char* name)
{
    // A null record is refused before the board is looked up, so it takes no call time and leaves
    // no log line.
    if (!caller)
        return kRefused;
    return onBoard(handle, [&](DtBoard& board) {
        // Record is deduced from the member pointer, so the board's field sets the length of the
        // copy: a float moves 4 bytes, a table of 256 words 512. The caller's buffer must hold the
        // whole field.
        Record& record = board.*field;
        if (write != 0) {
            std::memcpy(&record, caller, sizeof(Record));
            board.log(std::string(name));
        } else {
            std::memcpy(caller, &record, sizeof(Record));
        }
        return int16_t{0};
    });
}

// Reads one element of a rectangle, with 0 for a null one, so that a missing area becomes an empty
// one.
int32_t area(const int16_t* rect, int index)
{
    return rect ? rect[index] : 0;
}

} // namespace

QV_EXPORT int16_t DTOPENBOARD(int16_t configuration, uint32_t* board)
{
    // The caller has no handle yet, so this entry looks the board up itself instead of going
    // through onBoard().
    DtBoard* plugged = DtBoard::plugged();
    if (!plugged || !board)
        return kRefused;
    const int16_t answer = plugged->open(configuration);
    // The handle is written only on success; any other answer goes back unchanged and leaves the
    // caller's variable as it was.
    if (answer == 0)
        *board = kHandle;
    return answer;
}

QV_EXPORT int16_t DTCLOSEBOARD(uint32_t board)
{
    return onBoard(board, [](DtBoard& dt) {
        dt.log("close");
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTRESETBOARD(uint32_t board)
{
    return onBoard(board, [](DtBoard& dt) {
        dt.reset();
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTALLOCFRAME(uint32_t board, int32_t height, int32_t width, int32_t bits, uint32_t* frame)
{
    return onBoard(board, [&](DtBoard& dt) {
        // This entry takes height before width, while allocate() takes width first: a frame of 768
        // x 512 arrives here as 512, 768.
        const std::optional<uint32_t> id = dt.allocate(width, height, bits);
        if (!id || !frame)
            return kRefused;
        *frame = *id;
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTFREEFRAME(uint32_t board, uint32_t frame)
{
    return onBoard(board, [&](DtBoard& dt) {
        dt.free(frame);
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTMAPFRAME(uint32_t board, uint32_t frame, uint8_t* mapping)
{
    return onBoard(board, [&](DtBoard& dt) {
        // The null test must come first, as the span is built from the bare pointer with a fixed
        // length; the caller has to provide all kDtMappingBytes.
        return mapping && dt.map(frame, std::span<uint8_t, kDtMappingBytes>(mapping, kDtMappingBytes))
                   ? int16_t{0}
                   : kRefused;
    });
}

QV_EXPORT int16_t DTFRAMELIST(uint32_t board, int16_t kind, int16_t number, uint32_t* list)
{
    return onBoard(board, [&](DtBoard& dt) {
        if (!list)
            return kRefused;
        // For the display kind, number selects a frame: 1 gives the display frame's id, anything
        // else an id of 0, and the answer is 0 rather than a count.
        if (kind == DTF_DISPLAY) {
            *list = number == 1 ? DtBoard::kDisplay : 0;
            return int16_t{0};
        }
        const std::vector<uint32_t> ids = dt.allocated();
        // For any other kind, number is the room in the list. With three frames allocated and
        // number 2, the two lowest ids are copied and the answer is 2. A negative number is raised
        // to 0 before the cast, which would otherwise turn it into a huge size.
        const size_t count =
            std::min<size_t>({ids.size(), kDtMostFrames, static_cast<size_t>(std::max<int16_t>(number, 0))});
        std::copy_n(ids.begin(), count, list);
        return static_cast<int16_t>(count);
    });
}

QV_EXPORT int16_t DTCOPYFRAME(uint32_t board, uint32_t source, const int16_t* sourceArea,
                              uint32_t destination, const int16_t* destinationArea)
{
    return onBoard(board, [&](DtBoard& dt) {
        dt.copy(source, sourceArea, destination, destinationArea);
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTBOARDINFO(uint32_t board, uint8_t* information)
{
    return onBoard(board, [&](DtBoard& dt) {
        if (!information)
            return kRefused;
        std::fill_n(information, kDtInformationBytes, 0);
        // Stores a word low byte first, whatever the byte order of the host; a value above FFFFh
        // loses its upper bits.
        const auto put = [information](size_t at, size_t value) {
            information[at] = static_cast<uint8_t>(value);
            information[at + 1] = static_cast<uint8_t>(value >> 8);
        };
        put(kDtDisplayFrame, 1);
        // The display frame is not counted here, since allocated() leaves it out.
        put(kDtFrameCount, dt.allocated().size());
        put(kDtDisplayMode, static_cast<size_t>(dt.displayMode()));
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTGAIN(uint32_t board, int16_t write, int16_t* record)
{
    return transfer(board, write, record, &DtBoard::gain, "gain");
}

QV_EXPORT int16_t DTGEOMETRY(uint32_t board, int16_t write, int16_t* record)
{
    // These words also set the size of the live picture, which follow() works out from them.
    return transfer(board, write, record, &DtBoard::geometry, "geometry");
}

QV_EXPORT int16_t DTPIXELCLOCK(uint32_t board, int16_t write, float* megahertz)
{
    return transfer(board, write, megahertz, &DtBoard::pixelClock, "pixel clock");
}

QV_EXPORT int16_t DTFIELDRATE(uint32_t board, int16_t write, float* hertz)
{
    // The rate takes effect through period(), which tells only two frame times apart, at a limit
    // of 52 Hz.
    return transfer(board, write, hertz, &DtBoard::fieldRate, "field rate");
}

QV_EXPORT int16_t DTLINEFREQUENCY(uint32_t board, int16_t write, float* kilohertz)
{
    return transfer(board, write, kilohertz, &DtBoard::lineFrequency, "line frequency");
}

QV_EXPORT int16_t DTDISPLAYOVERLAY(uint32_t board, int16_t on)
{
    return onBoard(board, [on](DtBoard& dt) {
        // The overlay, live display and external switches are logged and change no state of the
        // board.
        dt.log("overlay " + std::to_string(on));
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTDISPLAYLIVE(uint32_t board, int16_t on)
{
    return onBoard(board, [on](DtBoard& dt) {
        dt.log("live display " + std::to_string(on));
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTDISPLAYEXTERNAL(uint32_t board, int16_t on)
{
    return onBoard(board, [on](DtBoard& dt) {
        dt.log("external " + std::to_string(on));
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTACQUIREFRAME(uint32_t board, const int16_t* sourceArea, const DtDestination* destination,
                                 const int16_t* /*area*/, int16_t /*zero*/, int16_t /*one*/)
{
    return onBoard(board, [&](DtBoard& dt) {
        if (!destination || !destination->frame)
            return kRefused;
        // The smaller of source and destination size is taken in each direction: 640 x 480 into
        // 512 x 512 asks for 512 x 480. A null source area gives 0 x 0, so a frame is still
        // grabbed but no pixel is stored. The call answers before the frame lands; DTIDLE tells
        // when it has.
        dt.acquire(*destination->frame, std::min<int32_t>(area(sourceArea, 2), destination->width),
                   std::min<int32_t>(area(sourceArea, 3), destination->height));
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTACQUIRECONTINUOUS(uint32_t board, const int16_t* /*sourceArea*/,
                                      const int16_t* /*destinationArea*/, int16_t /*zero*/, int16_t /*one*/)
{
    return onBoard(board, [](DtBoard& dt) {
        dt.startLive();
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTSTOP(uint32_t board)
{
    return onBoard(board, [](DtBoard& dt) {
        dt.stop();
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTSELECTINPUT(uint32_t board, const int16_t* entry)
{
    return onBoard(board, [entry](DtBoard& dt) {
        // Refusing here leaves the previously selected input in force.
        if (!entry || *entry < 0 || *entry > 3)
            return kRefused;
        dt.selectInput(*entry);
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTCHANNEL(uint32_t board, int16_t write, int16_t* channel)
{
    return transfer(board, write, channel, &DtBoard::channel, "channel");
}

QV_EXPORT int16_t DTKEYINDEX(uint32_t board, int16_t /*write*/, const int16_t* index)
{
    return onBoard(board, [index](DtBoard& dt) {
        // A null index is logged as -1 and is not an error.
        dt.log("key " + std::to_string(index ? *index : -1));
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTIDLE(uint32_t board, int16_t* idle)
{
    return onBoard(board, [idle](DtBoard& dt) {
        if (idle)
            *idle = dt.idle() ? 1 : 0;
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTTRIGGER(uint32_t board, int16_t on)
{
    return onBoard(board, [on](DtBoard& dt) {
        dt.setTrigger(on != 0);
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTINPUTTABLE(uint32_t board, int16_t write, int16_t /*first*/, int16_t /*count*/,
                               uint16_t* table)
{
    // The range arguments are ignored and the whole table moves on each call. It is kept for
    // reading back; digitise() does not apply it.
    return transfer(board, write, table, &DtBoard::inputTable, "input table");
}

QV_EXPORT int16_t DTSECONDTABLE(uint32_t board, int16_t write, int16_t /*first*/, int16_t /*count*/,
                                uint16_t* table)
{
    return transfer(board, write, table, &DtBoard::secondTable, "second table");
}

QV_EXPORT int16_t DTOUTPUTTABLE(uint32_t board, int16_t /*write*/, int16_t /*first*/, int16_t /*count*/,
                                const uint16_t* /*red*/, const uint16_t* /*green*/, const uint16_t* /*blue*/)
{
    return onBoard(board, [](DtBoard& dt) {
        dt.log("output table");
        return int16_t{0};
    });
}

QV_EXPORT int16_t DTCOLOURTABLE(uint32_t board, int16_t write, int16_t /*first*/, int16_t /*count*/,
                                uint16_t* tables)
{
    return transfer(board, write, tables, &DtBoard::colourTables, "colour tables");
}

QV_EXPORT int16_t DTAVERAGE(uint32_t board, int16_t /*zero1*/, int16_t /*zero2*/,
                            const int16_t* /*sourceArea*/, int16_t /*zero3*/, int16_t /*zero4*/,
                            const int16_t* destinationArea, uint32_t sumFrame, int16_t /*zero5*/,
                            int16_t /*zero6*/, int32_t count, int32_t mode)
{
    return onBoard(board, [&](DtBoard& dt) {
        std::array<uint8_t, kDtMappingBytes> sum{};
        // The count is checked because average() divides by it. One byte is enough to test the
        // depth: map() stores it low byte first, and frames are 8 or 16 bits deep. The display
        // frame, at 8 bits, is therefore refused as the sum frame.
        if (count < 1 || !dt.map(sumFrame, sum) || sum[kDtMappingDepth] != 16)
            return kRefused;
        // The sum frame is not passed on, since average() keeps its sums in memory of its own;
        // mode decides where the result goes.
        return dt.average(destinationArea, count, mode);
    });
}

QV_EXPORT int16_t DTSYNC(uint32_t board, int16_t write, uint8_t* record)
{
    return transfer(board, write, record, &DtBoard::sync, "sync");
}
