#include "standins/host/documents/rulers.h"

#include "analysis/vexcal/vexcal.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"

#include <cmath>
#include <cstring>

namespace qv::host {
namespace {

constexpr int kShortTick = 5;
constexpr double kMetresInAnInch = 0.0254;

/// Image pixels per unit along one axis, and where the unit's 0 lies, in pixels.
struct Scale {
    double pixelsPerUnit;
    double zero;
};

Scale scaleOf(const Document& document, bool across)
{
    const Image image = document.image();
    const Resolution resolution = image.resolution();
    const double dotsPerMetre = across ? resolution.x : resolution.y;
    switch (document.rulerUnit) {
    case RulerUnit::Calibrated:
        if (SpatialCal* cal = SCALGETHANDLE(image.id())) {
            Scale scale{1, 0};
            SCALCONTROL(cal, SCALC_GETSCALE, across ? 0 : 1, 0, &scale.pixelsPerUnit);
            SCALCONTROL(cal, SCALC_GETORIGIN, across ? 0 : 1, 0, &scale.zero);
            return scale;
        }
        return {1, 0};
    case RulerUnit::Inches:
        return {dotsPerMetre > 0 ? dotsPerMetre * kMetresInAnInch : 1, 0};
    case RulerUnit::Centimetres:
        return {dotsPerMetre > 0 ? dotsPerMetre / 100 : 1, 0};
    default:
        return {1, 0};
    }
}

/// The smallest of 1, 2 and 5 times a power of ten whose ticks lie far enough apart.
double stepFor(double windowPixelsPerUnit)
{
    for (double power = 1e-3; power < 1e7; power *= 10) {
        for (const double step : {power, 2 * power, 5 * power}) {
            if (step * windowPixelsPerUnit >= kRulerSpacing)
                return step;
        }
    }
    return 1e7;
}

/// A number of the left ruler stands digit under digit, since the ruler is narrower than most numbers.
void drawDownwards(HDC dc, int x, int y, std::string_view label)
{
    const int line = GetTextMetrics(dc).tmHeight;
    for (size_t i = 0; i < label.size(); ++i)
        TextOut(dc, x, y + static_cast<int>(i) * line, label.substr(i, 1));
}

void drawRuler(HDC dc, const Document& document, bool across, int length)
{
    const Scale scale = scaleOf(document, across);
    const double windowPerPixel = double(document.view.magnification) / document.view.reduction;
    const double windowPerUnit = scale.pixelsPerUnit * windowPerPixel;
    const double step = stepFor(windowPerUnit);
    const int origin = across ? document.view.origin.x : document.view.origin.y;
    // The window position of a value, where pixel edges lie at whole window pixels.
    const auto positionOf = [&](double value) {
        return document.view.inset +
               static_cast<int>(
                   std::lround(((scale.zero + value * scale.pixelsPerUnit) - origin) * windowPerPixel));
    };
    const double first = std::floor((origin - scale.zero) / scale.pixelsPerUnit / step) * step;
    // Every other tick, from the first, is a long one.
    for (int tickNumber = 0;; ++tickNumber) {
        const double value = first + tickNumber * step / 2;
        const int at = positionOf(value);
        if (at >= length)
            break;
        const bool major = tickNumber % 2 == 0;
        const int tick = major ? kRulerWidth : kShortTick;
        if (across) {
            MoveTo(dc, at, kRulerWidth - tick);
            LineTo(dc, at, kRulerWidth);
        } else {
            MoveTo(dc, kRulerWidth - tick, at);
            LineTo(dc, kRulerWidth, at);
        }
        if (major) {
            const std::string label = formatText("%g", std::abs(value) < step / 1e6 ? 0.0 : value);
            if (across)
                TextOut(dc, at + 2, 2, label);
            else
                drawDownwards(dc, 2, at + 1, label);
        }
    }
}

} // namespace

void drawRulers(HDC dc, const Document& document)
{
    const RECT client = clientRect(document.window);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    fillRect(dc, makeRect(0, 0, client.right, kRulerWidth), face);
    fillRect(dc, makeRect(0, 0, kRulerWidth, client.bottom), face);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const ScopedPen pen(dc, GetSysColor(COLOR_BTNTEXT));
    // The small raster face of the old desktop, whose numbers fit the ruler's width and its steps.
    LOGFONT small{.lfHeight = 8, .lfPitchAndFamily = FF_SWISS};
    std::strcpy(small.lfFaceName, "Helv");
    const OwnedFont owned(CreateFontIndirect(small));
    const Selected font(dc, owned.get());
    for (const bool across : {true, false}) {
        const SavedContext saved(dc);
        if (across)
            IntersectClipRect(dc, kRulerWidth, 0, client.right, kRulerWidth);
        else
            IntersectClipRect(dc, 0, kRulerWidth, kRulerWidth, client.bottom);
        drawRuler(dc, document, across, across ? client.right : client.bottom);
    }
}

} // namespace qv::host
