// Software live display: the current buffer painted decimated, in integers, with one bitmap per paint.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/frame.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace qv::grabbers {
namespace {

// What one live display needs between open and close, sized once from the frame at opening so that
// painting reuses the same buffers.
struct SoftLive {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int factor = 2;
    int liveWidth = 0;
    int liveHeight = 0;
    int stride = 0;
    std::unique_ptr<BITMAPINFO> header;
    std::vector<uint8_t> line;
    std::vector<uint8_t> bits;
    OwnedPalette palette;
};

// Empty while no live display is open; painting then does nothing.
std::optional<SoftLive> live;

OwnedPalette grayPalette()
{
    std::array<PALETTEENTRY, 256> entries{};
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto level = static_cast<uint8_t>(i);
        entries[i] = {level, level, level, 0};
    }
    return OwnedPalette(CreatePalette(entries));
}

// The positive height makes the bitmap bottom-up, which decimate allows for. The colour table
// holds the indices 0 to 255 into the context's palette instead of colours, as DIB_PAL_COLORS
// expects.
std::unique_ptr<BITMAPINFO> headerFor(const SoftLive& state)
{
    auto header = std::make_unique<BITMAPINFO>();
    header->bmiHeader.biWidth = state.stride;
    header->bmiHeader.biHeight = state.liveHeight;
    header->bmiHeader.biBitCount = 8;
    for (size_t i = 0; i < 256; ++i)
        header->bmiIndices[i] = static_cast<uint16_t>(i);
    return header;
}

SoftLive openLive(int x, int y)
{
    const Frame frame = currentFrame();
    SoftLive state;
    state.x = x;
    state.y = y;
    state.width = frame.width;
    state.height = frame.height;
    state.factor = frame.width < 800 ? 2 : 4;
    state.liveWidth = frame.width / state.factor;
    state.liveHeight = frame.height / state.factor;
    // Bitmap rows must fill whole groups of four bytes: a live width of 190 gives a stride of 192.
    state.stride = (state.liveWidth + 3) & ~3;
    state.header = headerFor(state);
    state.line.resize(static_cast<size_t>(frame.width) * (frame.depth > 8 && !frame.colour ? 2 : 1));
    state.bits.resize(static_cast<size_t>(state.stride) * state.liveHeight);
    state.palette = grayPalette();
    return state;
}

/// Row r of the live picture, from frame line r x f: every f-th byte, the gray-8 state being on.
void decimate(SoftLive& state, int r)
{
    ACQGETLINE(0, static_cast<int16_t>(r * state.factor), static_cast<int16_t>(state.width),
               state.line.data());
    // Row 0 of the picture goes to the last row of the buffer, because the bitmap is stored
    // bottom-up.
    uint8_t* row = state.bits.data() + static_cast<size_t>(state.liveHeight - 1 - r) * state.stride;
    const uint8_t* line = state.line.data();
    for (int j = 0; j < state.liveWidth; ++j)
        row[j] = line[j * state.factor];
}

} // namespace

void closeSoftLive()
{
    live.reset();
}

} // namespace qv::grabbers

using namespace qv::grabbers;

QV_EXPORT int16_t ACQSOFTPASSTHRUOPEN(int16_t x, int16_t y, int16_t* width, int16_t* height)
{
    if (!driverOpen())
        return 1;
    // The old display goes first, so if opening fails none is left rather than a stale one.
    closeSoftLive();
    return qv::guarded(int16_t{ACQOPEN_NOMEMORY}, [&] {
        live = openLive(x, y);
        tell(width, live->liveWidth);
        tell(height, live->liveHeight);
        return int16_t{0};
    });
}

QV_EXPORT void ACQSOFTPASSTHRU(HDC dc)
{
    if (!driverOpen() || !live)
        return;
    // Lines are wanted as one gray byte a pixel whatever the current format. The state is shared
    // with the other exports, so the caller's setting is put back as soon as the lines are read.
    const bool gray8 = board().gray8();
    board().setGray8(true);
    for (int r = 0; r < live->liveHeight; ++r)
        decimate(*live, r);
    board().setGray8(gray8);
    // The gray palette must be selected and realised before the bitmap is drawn, since the
    // bitmap's indices refer to the palette of the context. It is selected as a background
    // palette.
    const HPALETTE previous = SelectPalette(dc, live->palette.get(), true);
    RealizePalette(dc);
    SetDIBitsToDevice(dc, live->x, live->y, live->stride, live->liveHeight, 0, 0, 0, live->liveHeight,
                      live->bits.data(), live->header.get(), DIB_PAL_COLORS);
    // Takes the gray palette out of the context again, as it is deleted when the display closes.
    SelectPalette(dc, previous, true);
}

QV_EXPORT void ACQSOFTPASSTHRUCLOSE()
{
    // A closed driver has no live display left to end, because closeDriver ends it before the
    // board is released.
    if (driverOpen())
        closeSoftLive();
}
