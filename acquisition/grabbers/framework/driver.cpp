// The exports that pass to the board part, gated by the open flag, and the module's entries.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/frame.h"
#include "common/status.h"

#include <algorithm>
#include <optional>

namespace qv::grabbers {
namespace {

bool opened = false;

/// The code of the newer numbering, or -1 for one outside the build's table.
int16_t newerCode(int16_t code)
{
    if (board().numbering() == Numbering::Newer)
        return code >= ACQC_WIDTH && code <= ACQC_BOARDHANDLE ? code : int16_t{-1};
    if (code < ACQC_WIDTH || code > ACQC_BOARDHANDLE - 1)
        return -1;
    return code >= ACQC_VOLTAGE ? static_cast<int16_t>(code + 1) : code;
}

bool takesData(int16_t code)
{
    return code == ACQC_RGBGAIN || code == ACQC_VOLTAGE || code == ACQC_BOARDHANDLE;
}

/// The codes that the framework answers from what the board part tells of its frame; none for the others.
std::optional<int16_t> frameControl(int16_t code, int16_t value, bool query)
{
    switch (code) {
    case ACQC_WIDTH:
        return static_cast<int16_t>(board().frameSize().width);
    case ACQC_HEIGHT:
        return static_cast<int16_t>(board().frameSize().height);
    case ACQC_FRAMECOUNT:
        return board().frameCount();
    case ACQC_FRAMESELECT:
        return board().selectFrame(value, query);
    default:
        return std::nullopt;
    }
}

int16_t nameControl(void* data, bool query)
{
    return copyText(query ? nullptr : static_cast<char*>(data), board().name());
}

/// The part of a line access that lies inside the frame: its first column, its count and how many
/// pixels of the caller's buffer it skips; a count of 0 for none.
struct Clipped {
    int x = 0;
    int count = 0;
    int skipped = 0;
};

Clipped clip(const Frame& frame, int x, int y, int count)
{
    if (y < 0 || y >= frame.height || count <= 0)
        return {};
    const int first = std::max(x, 0);
    const int end = std::min(x + count, frame.width);
    return first < end ? Clipped{first, end - first, first - x} : Clipped{};
}

/// Hands the part of a line access that lies inside the frame to `access`, with the caller's buffer
/// advanced past the pixels that it skips; nothing while closed or for a null buffer.
template <class Byte, class Access>
void accessLine(int16_t x, int16_t y, int16_t count, Byte* buffer, Access access)
{
    if (!opened || !buffer)
        return;
    const Frame frame = currentFrame();
    const Clipped part = clip(frame, x, y, count);
    if (part.count > 0)
        access(part.x, y, part.count, buffer + part.skipped * frame.bytesPerPixel());
}

} // namespace

int16_t copyText(char* buffer, std::string_view text)
{
    text = text.substr(0, 255);
    if (buffer) {
        std::ranges::copy(text, buffer);
        buffer[text.size()] = '\0';
    }
    return static_cast<int16_t>(text.size());
}

bool driverOpen()
{
    return opened;
}

Frame currentFrame()
{
    Frame frame{ACQCONTROL(ACQC_WIDTH, 0, nullptr), ACQCONTROL(ACQC_HEIGHT, 0, nullptr),
                ACQCONTROL(ACQC_COLOR, 0, nullptr) != 0, ACQCONTROL(ACQC_BITS, 0, nullptr),
                board().linesReadable()};
    if (board().gray8()) {
        frame.colour = false;
        frame.depth = 8;
    }
    if (frame.colour)
        frame.depth = 24;
    frame.width = std::max(frame.width, 0);
    frame.height = std::max(frame.height, 0);
    return frame;
}

void closeDriver()
{
    if (!opened)
        return;
    closeSoftLive();
    board().close();
    opened = false;
    board().setGray8(false);
}

} // namespace qv::grabbers

using namespace qv::grabbers;

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*instance*/)
{
    return 1;
}

QV_EXPORT int16_t WEP(int16_t /*exitCode*/)
{
    return 1;
}

QV_EXPORT int16_t ACQOPEN()
{
    closeDriver();
    board().setGray8(false);
    const int16_t result = qv::guarded(int16_t{ACQOPEN_NOMEMORY}, [] { return board().open(); });
    opened = result == ACQOPEN_OK;
    return result;
}

QV_EXPORT int16_t ACQCLOSE()
{
    closeDriver();
    return 0;
}

QV_EXPORT int16_t ACQCONTROL(int16_t code, int16_t value, void* data)
{
    const bool query = (code & ACQC_QUERY) != 0;
    const int16_t newer = newerCode(static_cast<int16_t>(code & ~ACQC_QUERY));
    if (!opened || newer < 0 || newer == ACQC_CONFIGURE || (takesData(newer) && !data))
        return -1;
    if (newer == ACQC_NAME)
        return nameControl(data, query);
    return qv::guarded(int16_t{-1}, [&] {
        const std::optional<int16_t> framed = frameControl(newer, value, query);
        return framed ? *framed : board().control(newer, value, data, query);
    });
}

QV_EXPORT int16_t ACQERRORMSG(char* buffer)
{
    return board().errorMessage(buffer);
}

QV_EXPORT int16_t ACQCONFIGDLGPROC(HWND /*window*/, uint16_t /*message*/, WPARAM /*wParam*/,
                                   LPARAM /*lParam*/)
{
    return ACQ_NOTSUPPORTED;
}

QV_EXPORT int16_t ACQCLEARSCREEN()
{
    if (opened)
        board().clear();
    return 0;
}

QV_EXPORT void ACQSNAP()
{
    if (opened)
        board().snap();
}

QV_EXPORT void ACQSTART()
{
    if (opened)
        board().start();
}

QV_EXPORT void ACQFREEZE()
{
    if (opened)
        board().freeze();
}

QV_EXPORT void ACQGETLINE(int16_t x, int16_t y, int16_t count, void* buffer)
{
    accessLine(x, y, count, static_cast<uint8_t*>(buffer),
               [](int first, int row, int pixels, uint8_t* at) { board().getLine(first, row, pixels, at); });
}

QV_EXPORT void ACQPUTLINE(int16_t x, int16_t y, int16_t count, const void* buffer)
{
    accessLine(
        x, y, count, static_cast<const uint8_t*>(buffer),
        [](int first, int row, int pixels, const uint8_t* at) { board().putLine(first, row, pixels, at); });
}

QV_EXPORT int16_t ACQSETPALETTE(const uint16_t* table)
{
    if (!board().hasOutputTable())
        return ACQ_NOTSUPPORTED;
    if (!opened)
        return 1;
    return table ? board().setPalette(table) : int16_t{-1};
}

QV_EXPORT int16_t ACQHARDPASSTHRUOPEN(int16_t* width, int16_t* height)
{
    return opened ? board().openHardLive(width, height) : int16_t{1};
}

QV_EXPORT void ACQHARDPASSTHRUCLOSE()
{
    if (opened)
        board().closeHardLive();
}

QV_EXPORT void ACQHARDPASSTHRUPAINT(HDC dc, int16_t x, int16_t y, int16_t width, int16_t height)
{
    if (opened)
        board().paintHardLive(dc, x, y, width, height);
}

QV_EXPORT void ACQHARDPASSTHRUSETWINDOW(int16_t x, int16_t y)
{
    if (opened)
        board().moveHardLive(x, y);
}
