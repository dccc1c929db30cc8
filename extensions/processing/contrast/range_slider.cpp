#include "extensions/processing/contrast/range_slider.h"

#include "controls/knobwell/knobwell.h"

namespace qv::contrast {

using namespace ui;

/// Wide enough for every level to have a pixel of the track, and high enough to keep a thumb off the scale.
SliderFrame::SliderFrame(int id)
    : Row(Stack{Label{"End", At{0, 4}}, Label{"Start", At{0, 45}}}, Placeholder{id, Pixels{376, 64}})
{
}

void createSlider(HWND dialog, int frameId, int sliderId, LevelRange range, Crossing crossing)
{
    const RECT frame = windowRect(GetDlgItem(dialog, frameId));
    const RECT inside = inflated(frame, -2, -1);
    POINT corner{inside.left, inside.top};
    ScreenToClient(dialog, &corner);
    const HWND slider = NEW1DSLIDECNTL(dialog, sliderId, corner.x, corner.y, clampToShort(widthOf(inside)),
                                       clampToShort(heightOf(inside)), crossing == Crossing::Allowed, 0,
                                       kTopLevel, range.start, range.end, false, true);
    // A new slider sorts its thumbs, but a falling range must keep its end in the first.
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETPOS, MAKELONG(range.start, range.end));
}

bool followSlider(LevelRange& range, LPARAM notification)
{
    const auto level = static_cast<int16_t>(LOWORD(notification));
    // A click moves a thumb without any tracking, so the release counts too.
    switch (HIWORD(notification)) {
    case KNBN_FIRSTTRACK:
    case KNBN_FIRSTRELEASE:
    case KNBN_FIRSTUP:
    case KNBN_FIRSTDOWN:
        return std::exchange(range.end, level) != level;
    case KNBN_SECONDTRACK:
    case KNBN_SECONDRELEASE:
    case KNBN_SECONDUP:
    case KNBN_SECONDDOWN:
        return std::exchange(range.start, level) != level;
    default:
        return false;
    }
}

LevelRange readRange(const kit::ProfileSection& profile, const char* startKey, const char* endKey,
                     LevelRange fallback)
{
    return {std::clamp<int16_t>(profile.number(startKey, fallback.start), 0, kTopLevel),
            std::clamp<int16_t>(profile.number(endKey, fallback.end), 0, kTopLevel)};
}

} // namespace qv::contrast
