// MVWPCG's entries: the board object of the plugged board.
#include "common/mvwpcg.h"
#include "standins/hardware/pcgrab/pcgrab_board.h"

using qv::hardware::PcgrabBoard;

QV_EXPORT void PCGNOTIFY() {}

QV_EXPORT PcgBoard* PCGOPEN(const char* settings, int32_t /*reserved*/, int16_t* error, void (* /*notify*/)())
{
    // Stands as the answer when no board is plugged; open() overwrites it otherwise.
    int16_t word = PCG_LOADLIBRARY;
    PcgBoard* object = nullptr;
    if (PcgrabBoard* board = PcgrabBoard::plugged())
        object = board->open(settings ? settings : "", word);
    if (error)
        *error = word;
    return object;
}

QV_EXPORT void PCGCLOSE(PcgBoard* object)
{
    // Nothing is freed, since the object is a member of the board; the pointer is only tested for
    // null.
    if (PcgrabBoard* board = PcgrabBoard::plugged(); board && object)
        board->close();
}
