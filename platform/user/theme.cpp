/*
 * Answers fixed colours and sizes for the whole window system and draws its small ornaments as
 * smooth lines. Brushes are derived from the colour table, so the two cannot disagree. Only the
 * screen's size is asked for anew at each call; the other measures are constants.
 */
#include "platform/gdi/screen.h"
#include "platform/user/internal/frame.h"

using namespace qv;
using namespace qv::user;

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR:
    case COLOR_BTNFACE:
        return kFaceColour;
    case COLOR_BACKGROUND:
    case COLOR_APPWORKSPACE:
        return RGB(160, 166, 174);
    case COLOR_ACTIVECAPTION:
        return RGB(204, 224, 246);
    case COLOR_INACTIVECAPTION:
        return RGB(226, 228, 231);
    case COLOR_MENU:
        return RGB(250, 250, 250);
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return kWhite;
    case COLOR_WINDOWFRAME:
    case COLOR_INACTIVEBORDER:
        return RGB(132, 136, 142);
    case COLOR_ACTIVEBORDER:
    case COLOR_HIGHLIGHT:
        return RGB(38, 112, 200);
    case COLOR_BTNSHADOW:
        return RGB(170, 172, 176);
    case COLOR_GRAYTEXT:
        return RGB(150, 150, 150);
    case COLOR_INACTIVECAPTIONTEXT:
        return RGB(96, 98, 102);
    // Menu, window, caption and button text end here on purpose of sharing black, as does any
    // unknown index.
    default:
        return kBlack;
    }
}

HBRUSH GetSysColorBrush(int index)
{
    // An unknown index therefore gives a black brush, not a null one.
    return stockBrush(GetSysColor(index));
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screenSize().width;
    case SM_CYSCREEN:
        return screenSize().height;
    case SM_CYFULLSCREEN:
        // Only the height loses the caption; the full-screen width above equals the screen's.
        return screenSize().height - kCaptionHeight;
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL:
        return kScrollBarWidth;
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CYMENU:
        return kMenuBarHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizingBorder;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return kIconSize;
    default:
        return 0;
    }
}

namespace qv {
namespace {

constexpr double kStroke = 1.5;

FinePoint middleOf(const RECT& rect)
{
    // Dividing by 2.0 keeps the half pixel: a rectangle from 0 to 17 has its middle at 8.5.
    return {(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0};
}

} // namespace

void drawArrow(HDC context, const RECT& rect, Direction direction, COLORREF colour)
{
    constexpr double kSpread = 3.5;
    const auto [x, y] = middleOf(rect);
    // The sign turns the chevron round, and halving makes it half as deep as it is wide. Around
    // (10, 10), Right runs from (8.25, 6.5) over (11.75, 10) to (8.25, 13.5).
    const double tip = (direction == Direction::Left || direction == Direction::Up ? -kSpread : kSpread) / 2;
    if (direction == Direction::Left || direction == Direction::Right)
        drawSmoothLine(context, {{x - tip, y - kSpread}, {x + tip, y}, {x - tip, y + kSpread}}, kStroke,
                       colour);
    else
        drawSmoothLine(context, {{x - kSpread, y - tip}, {x, y + tip}, {x + kSpread, y - tip}}, kStroke,
                       colour);
}

void drawCheckMark(HDC context, const RECT& rect, COLORREF colour)
{
    const auto [x, y] = middleOf(rect);
    // Since y grows downwards, the tick around (10, 10) goes from (6, 10) down to (9, 13) and up
    // to (14, 7).
    drawSmoothLine(context, {{x - 4, y}, {x - 1, y + 3}, {x + 4, y - 3}}, kStroke, colour);
}

} // namespace qv
