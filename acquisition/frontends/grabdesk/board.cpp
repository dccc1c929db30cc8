/*
 * Wraps the acquire driver for the dialogs and statements: it sorts image and board into pixel
 * classes that can be compared, turns a snap into an image number, and opens the driver with a
 * message to the user when that fails. The snap and the question about colour go to the open
 * driver, so they belong between QVACQINIT and QVACQCLOSE.
 */
#include "acquisition/frontends/grabdesk/board.h"

#include "acquisition/frontends/grabdesk/grabdesk.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "extensions/kit/wait_cursor.h"
#include "platform/kernel/text.h"

#include <array>

namespace qv::grabdesk {
namespace {

/// The text of a failed open, which the driver's own text follows.
Text openFailure(int16_t result)
{
    switch (result) {
    case ACQOPEN_NOINIT:
        return kNoInit;
    case ACQOPEN_NOSETTINGS:
        return kNoCamera;
    case ACQOPEN_NOFILE:
        return kNoDriver;
    case ACQOPEN_NOMEMORY:
        return kNoMemory;
    case ACQOPEN_NOBOARD:
        return kNotInstalled;
    default:
        return kBadConfiguration;
    }
}

} // namespace

PixelClass classOf(PixelType type)
{
    switch (type) {
    case IMT_GRAY:
    case IMT_PALETTE:
        return PixelClass::Gray;
    case IMT_RGB:
        return PixelClass::Rgb;
    default:
        return PixelClass::Other;
    }
}

PixelClass boardClass()
{
    return boardIsColour() ? PixelClass::Rgb : PixelClass::Gray;
}

int16_t snapInto(int16_t image)
{
    const kit::WaitCursor busy;
    ACQSNAP();
    // Takes over the frame that ACQSNAP has just grabbed, so the two calls stay in this order.
    return ACQGETIMAGE(image);
}

} // namespace qv::grabdesk

using namespace qv::grabdesk;

int16_t QVACQINIT(HWND /*window*/, int16_t /*unused*/)
{
    int16_t result = 0;
    std::array<char, 256> driverText{};
    {
        const qv::kit::WaitCursor busy;
        result = ACQOPEN();
        // An answer of 0 leaves one space followed by zeros, so the second line of the message is
        // blank.
        if (ACQERRORMSG(driverText.data()) == 0)
            driverText = {' '};
    }
    // Ends the text inside the array even if the driver filled it to the last byte.
    driverText.back() = '\0';
    if (result == ACQOPEN_OK)
        return 1;
    complainUnowned(qv::formatText("%s\n%s", text(openFailure(result)), driverText.data()));
    return 0;
}

int16_t QVACQCLOSE()
{
    return ACQCLOSE();
}
