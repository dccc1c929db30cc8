// WIN_AI's entries, each passed to the plugged board; without one the library cannot be used, memory
// reads give what an empty bus reads and registers read FFFFh.
#include "common/winai.h"
#include "standins/hardware/winai/ai_board.h"

#include <algorithm>
#include <cstdarg>
#include <span>
#include <string>

using qv::hardware::AiBoard;

namespace qv::hardware {

// With both boards plugged the "dt3851" wins, as it is asked for first. The cast down from the
// device is unchecked, so a type name may join the list only if its class derives from `AiBoard`.
AiBoard* AiBoard::plugged()
{
    for (const std::string_view type : {"dt3851", "mfg"}) {
        if (machine::Device* device = machine::findPluggedDevice(type))
            return static_cast<AiBoard*>(device);
    }
    return nullptr;
}

} // namespace qv::hardware

namespace {

constexpr int kEnhancedDriver = 7;
constexpr int32_t kVersion = 0x0310;

/// Skips the request's fixed arguments, then fills the block that follows them.
void fillBlock(uint16_t request, va_list arguments, int skipped, size_t words)
{
    // Variable arguments can only be read in order, so the fixed ones are taken and dropped to
    // reach the pointer behind them. With `skipped` 3 the block is the fourth argument after the
    // request. A wrong count would take some other argument for the pointer.
    for (int i = 0; i < skipped; ++i)
        va_arg(arguments, int);
    auto* block = va_arg(arguments, uint16_t*);
    AiBoard* board = AiBoard::plugged();
    if (!block)
        return;
    const std::span<uint16_t> span(block, words);
    // Zeroed before the board is asked, so words it does not fill, and the whole block without a
    // board, read 0.
    std::ranges::fill(span, 0);
    if (board)
        board->query(request, span);
}

// Builds the log line from the request and `count` int arguments: request 12 with the single
// argument 7 under "value" gives "value 12 7". The caller must have passed at least that many.
std::string describe(const char* entry, uint16_t request, va_list arguments, int count)
{
    std::string text = std::string(entry) + " " + std::to_string(request);
    for (int i = 0; i < count; ++i)
        text += " " + std::to_string(va_arg(arguments, int));
    return text;
}

} // namespace

QV_EXPORT int32_t AILIBRARY(int16_t request)
{
    const AiBoard* board = AiBoard::plugged();
    // The version does not depend on a board, while the status is -1 without one, since a negative
    // status means that the library cannot be used.
    if (request == AI_VERSION)
        return kVersion;
    if (request == AI_STATUS)
        return board ? board->libraryStatus() : -1;
    return 0;
}

QV_EXPORT int16_t AIDRIVERKIND()
{
    return kEnhancedDriver;
}

QV_EXPORT int16_t AISTARTDRIVER(int16_t /*device*/, int16_t mode)
{
    const AiBoard* board = AiBoard::plugged();
    // Any mode but 3 is answered like a driver that did not start, whatever the board's Driver
    // setting says.
    return board && mode == 3 ? board->driverStarted() : int16_t{0};
}

QV_EXPORT int16_t AICONFIGURATION(const char* file)
{
    AiBoard* board = AiBoard::plugged();
    if (!board || !file)
        return -1;
    // An unknown file gives the same -1 as a missing board or a null name.
    return board->configuration(file).value_or(int16_t{-1});
}

QV_EXPORT int32_t AIQUERY(uint16_t request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    // The skipped counts belong to the argument lists of these two requests. Other requests leave
    // their arguments unread, and the answer is 0 in every case.
    if (request == AIQ_ACQUISITION)
        fillBlock(request, arguments, 6, kAiAcquisitionWords);
    else if (request == AIQ_DISPLAY)
        fillBlock(request, arguments, 3, kAiDisplayWords);
    va_end(arguments);
    return 0;
}

QV_EXPORT int32_t AIVALUE(uint16_t request, ...)
{
    constexpr int32_t kSerial = 3851001;
    va_list arguments;
    va_start(arguments, request);
    // A release carries four arguments to log and other requests are read for one. Only the
    // release is passed on to the board.
    const bool release = request == AIV_RELEASE;
    const std::string what = describe("value", request, arguments, release ? 4 : 1);
    va_end(arguments);
    if (AiBoard* board = AiBoard::plugged(); board && release)
        board->request(what);
    return request == AIV_SERIAL ? kSerial : 0;
}

QV_EXPORT int32_t AICONTROL(uint16_t request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    // Four arguments are read whatever the request, so each call has to supply them, even when no
    // board is there to log them.
    const std::string what = describe("control", request, arguments, 4);
    va_end(arguments);
    if (AiBoard* board = AiBoard::plugged())
        board->request(what);
    return 0;
}

QV_EXPORT int16_t AIWRITEMEMORY(const void* source, uint32_t address, uint32_t count, int16_t /*flags*/)
{
    AiBoard* board = AiBoard::plugged();
    if (board && source)
        board->writeMemory(address, {static_cast<const uint8_t*>(source), count});
    return 0;
}

QV_EXPORT int16_t AIREADMEMORY(uint32_t address, void* destination, uint32_t count, int16_t /*flags*/)
{
    // Tested before the span is made, because both the board and the fill below write through it.
    if (!destination)
        return 0;
    const std::span<uint8_t> bytes(static_cast<uint8_t*>(destination), count);
    if (AiBoard* board = AiBoard::plugged())
        board->readMemory(address, bytes);
    else
        std::ranges::fill(bytes, 0xFF);
    return 0;
}

QV_EXPORT void AISETCALLBACK(int16_t (*procedure)())
{
    // The procedure is kept by the board itself, so one set while none is plugged is lost.
    if (AiBoard* board = AiBoard::plugged())
        board->setProcedure(procedure);
}

QV_EXPORT uint16_t AIREADREGISTER(int16_t space, uint16_t address, int16_t bits)
{
    AiBoard* board = AiBoard::plugged();
    return board ? board->readRegister(space, address, bits) : uint16_t{0xFFFF};
}
