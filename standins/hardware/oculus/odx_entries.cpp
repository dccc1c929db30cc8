// ODXTCX's entries: the send and receive entry of each instance, passed to the plugged board. Without one
// the module serves no instance.
#include "common/odx.h"
#include "standins/hardware/oculus/oculus_board.h"

#include <cstdarg>

using qv::hardware::OculusBoard;

namespace {

int16_t sendTo(int instance, int16_t command, va_list arguments)
{
    OculusBoard* board = OculusBoard::plugged();
    // The board is looked up on every call, so nothing here keeps a pointer to it between calls.
    // An instance at or above the count gets the same -1 as a command that the board refuses: with
    // one instance, 0 is served and 1 is not.
    return board && instance < board->instances() ? board->send(instance, command, arguments) : int16_t{-1};
}

int16_t receiveFrom(int instance)
{
    OculusBoard* board = OculusBoard::plugged();
    // The board's receive() takes no instance: whichever served instance calls gets the latest
    // answer, even if another one asked. A -1 can also be the value of a parameter, so it does not
    // by itself prove that the board is absent.
    return board && instance < board->instances() ? board->receive() : int16_t{-1};
}

} // namespace

QV_EXPORT int16_t GETODXINSTANCECOUNT()
{
    const OculusBoard* board = OculusBoard::plugged();
    return static_cast<int16_t>(board ? board->instances() : 0);
}

// The entries of one instance; the names are the drivers' fixed interface.
#define ODX_ENTRIES(instance, send, receive)                                                                 \
    QV_EXPORT int16_t send(int16_t command, ...)                                                             \
    {                                                                                                        \
        va_list arguments;                                                                                   \
        va_start(arguments, command);                                                                        \
        const int16_t answer = sendTo(instance, command, arguments);                                         \
        va_end(arguments);                                                                                   \
        return answer;                                                                                       \
    }                                                                                                        \
    QV_EXPORT int16_t receive()                                                                              \
    {                                                                                                        \
        return receiveFrom(instance);                                                                        \
    }

// The first argument counts from 0 while the names count from 1, so _ODXSEND2 is instance 1. All
// eight pairs are exported whatever the Instances setting says, and the check in sendTo() and
// receiveFrom() turns the surplus ones away. Eight is also the upper limit that the board's
// constructor allows for that setting; raising it would need more lines here.
ODX_ENTRIES(0, _ODXSEND, _ODXRCV)   // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(1, _ODXSEND2, _ODXRCV2) // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(2, _ODXSEND3, _ODXRCV3) // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(3, _ODXSEND4, _ODXRCV4) // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(4, _ODXSEND5, _ODXRCV5) // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(5, _ODXSEND6, _ODXRCV6) // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(6, _ODXSEND7, _ODXRCV7) // NOLINT(bugprone-reserved-identifier)
ODX_ENTRIES(7, _ODXSEND8, _ODXRCV8) // NOLINT(bugprone-reserved-identifier)
