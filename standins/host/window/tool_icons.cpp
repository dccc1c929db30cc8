/*
 * Draws the host's own tool bar icons from coordinates in a square of kIconSize, 20 units a side.
 * A switch over the command picks the shapes, and three lambdas carry the context and the ink, so
 * a case lists little but its points. The background and the origin are the caller's business, and
 * a command without a case draws nothing.
 */
#include "standins/host/window/tool_icons.h"

#include "platform/gdi/gdi.h"

namespace qv::host {

void drawToolIcon(HDC dc, CommandId command, COLORREF ink)
{
    const auto line = [=](std::initializer_list<FinePoint> points) { drawSmoothLine(dc, points, 1.4, ink); };
    const auto ring = [=](RECT rect, int radius) { drawSmoothBox(dc, rect, radius, CLR_INVALID, ink); };
    const auto solid = [=](RECT rect, int radius) { drawSmoothBox(dc, rect, radius, ink, CLR_INVALID); };

    switch (command) {
    case kOpen:
        line({{15.5, 8.5},
              {15.5, 6.5},
              {9, 6.5},
              {7, 4.5},
              {2.5, 4.5},
              {2.5, 15.5},
              {15.5, 15.5},
              {18, 9.5},
              {5, 9.5},
              {2.5, 15.5}});
        break;
    case kSave:
        line({{3.5, 3.5}, {14, 3.5}, {16.5, 6}, {16.5, 16.5}, {3.5, 16.5}, {3.5, 3.5}});
        line({{6.5, 3.5}, {6.5, 7.5}, {12.5, 7.5}, {12.5, 3.5}});
        line({{6.5, 16.5}, {6.5, 11.5}, {13.5, 11.5}, {13.5, 16.5}});
        break;
    case kUndo:
        line({{7.5, 3.5}, {3.5, 7.5}, {7.5, 11.5}});
        line({{3.5, 7.5}, {12.5, 7.5}, {15.3, 8.7}, {16.5, 11.5}, {15.3, 14.3}, {12.5, 15.5}, {9, 15.5}});
        break;
    case kZoomIn:
        // Adds the upright of the plus; the bar, the handle and the ring are shared with kZoomOut.
        line({{8.5, 6}, {8.5, 11}});
        [[fallthrough]];
    case kZoomOut:
        line({{6, 8.5}, {11, 8.5}});
        line({{13.2, 13.2}, {17.5, 17.5}});
        // The box is 13 wide, so a radius of 7 rounds it into a circle; the handle starts at 13.2,
        // just outside its edge.
        ring({2, 2, 15, 15}, 7);
        break;
    case kBoxTool:
        line({{3.5, 4.5}, {16.5, 4.5}, {16.5, 15.5}, {3.5, 15.5}, {3.5, 4.5}});
        break;
    case kEllipseTool:
        line({{2, 10},
              {2.6, 7.9},
              {4.3, 6.1},
              {6.9, 4.9},
              {10, 4.5},
              {13.1, 4.9},
              {15.7, 6.1},
              {17.4, 7.9},
              {18, 10}});
        // Mirrors the upper half about y = 10, so 7.9 becomes 12.1. Both halves share their end
        // points, which closes the ellipse.
        line({{2, 10},
              {2.6, 12.1},
              {4.3, 13.9},
              {6.9, 15.1},
              {10, 15.5},
              {13.1, 15.1},
              {15.7, 13.9},
              {17.4, 12.1},
              {18, 10}});
        break;
    case kOutlineTool:
        line({{3, 8}, {8, 3}, {11, 7}, {17, 5}, {16, 14}, {10, 17}, {4, 14}, {3, 8}});
        break;
    case kDropArea:
        line({{3.5, 8}, {3.5, 4.5}, {7, 4.5}});
        line({{13, 15.5}, {16.5, 15.5}, {16.5, 12}});
        line({{7, 7}, {13, 13}});
        line({{13, 7}, {7, 13}});
        break;
    case kRecord:
        // A radius of half the 12-unit side makes a disc.
        solid({4, 4, 16, 16}, 6);
        break;
    case kStop:
        solid({5, 5, 15, 15}, 1);
        break;
    case kPlay:
        line({{6.5, 4}, {15.5, 10}, {6.5, 16}, {6.5, 4}});
        break;
    default:
        break;
    }
}

} // namespace qv::host
