// The drivers of the Coreco Oculus TCX: modules that ODX.INI names, each serving one or more boards (its
// instances) through a send entry and a receive entry.
//
// Instance 0 is reached through the exports `_ODXSEND` and `_ODXRCV`, instance n (1 to 7) through
// `_ODXSEND<n + 1>` and `_ODXRCV<n + 1>`. A module that serves several boards exports
// `GETODXINSTANCECOUNT`. Send takes a command and its arguments in the C order; receive answers the value
// that the last command left pending.
#pragma once

#include <cstdint>

using OdxSend = int16_t (*)(int16_t command, ...);
using OdxReceive = int16_t (*)();
using OdxInstanceCount = int16_t (*)();

/// The commands of the send entry, with the arguments that follow them.
enum OdxCommand : int16_t {
    ODX_POSITION = 0,   ///< (x, y): where the next line transfer starts
    ODX_CLEAR = 2,      ///< (1): clears the working window of the selected plane
    ODX_ACQUIRE = 11,   ///< (-1) continuous acquisition, (0) stop, (1) one frame
    ODX_LOADTABLE = 18, ///< (far table): the output look-up table, as many entries as parameter 0 says
    ODX_ASK = 24,       ///< (parameter): the next receive answers its value
    ODX_SET = 25,       ///< (parameter, value)
    ODX_WINDOW = 30,    ///< (x, y, width, height): the working window
    ODX_READ = 32,      ///< (far buffer, 1, count): pixels from the position on; then a receive
    ODX_WRITE = 41,     ///< (far buffer, 1, count)
};

/// The board's parameters that the frame-grabber driver uses.
enum OdxParameter : int16_t {
    ODXP_TABLESIZE = 0, ///< entries of the output look-up table: 0, 512 or 768
    ODXP_BOARD = 1,
    ODXP_CLEARVALUE = 4,
    ODXP_CLEARMASK = 5,
    ODXP_INPUT = 8, ///< the channel in bits 0 and 1
    ODXP_WINDOWX = 11,
    ODXP_WINDOWY = 12,
    ODXP_WINDOWWIDTH = 13,
    ODXP_WINDOWHEIGHT = 14,
    ODXP_BUSY = 25, ///< non-zero while the board acquires or stops
    ODXP_DEPTH = 32,
    ODXP_FULLWIDTH = 33,
    ODXP_FULLHEIGHT = 34,
    ODXP_CONTRAST = 35,   ///< 0 to 255
    ODXP_BRIGHTNESS = 36, ///< 0 to 255
    ODXP_COLOURMODE = 51, ///< 0 monochrome, 1 red, green and blue planes, 2 not usable
    ODXP_PLANE = 52,      ///< 0, 1, 2
    ODXP_WIDTH = 63,
    ODXP_HEIGHT = 64,
    ODXP_BOARDA = 71,
    ODXP_BOARDB = 72,
    ODXP_DISPLAY = 73, ///< the display mode: 1 and 3 show live video keyed on the screen
    ODXP_KEY = 74,     ///< the key's colour number
};
