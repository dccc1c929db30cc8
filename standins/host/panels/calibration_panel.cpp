/*
 * Turns the active image's calibration into lines of text and paints them. Nothing about the image
 * is kept between calls: each paint asks the workspace for the active document and the library for
 * its calibration, so the panel follows a change of image at its next repaint. The state it does
 * hold is the kind of calibration and the number of decimals.
 */
#include "standins/host/panels/calibration_panel.h"

#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/script/calibration_files.h"

namespace qv::host {
namespace {

constexpr SIZE kClientSize{280, 120};
constexpr int kMargin = 8;
constexpr int kLargestDecimals = 6;

std::vector<std::string> describe(IntensityCal* cal, int decimals)
{
    const IntensitySettings settings = settingsOf(cal);
    // The decimals become the precision, so with 2 of them 1.5 reads 1.50.
    const auto number = [&](double value) { return formatText("%.*f", decimals, value); };
    std::vector<std::string> lines{"Name: " + settings.name, "Unit: " + settings.unit,
                                   formatText("Table of %d entries", settings.samples)};
    // An optical density calibration is described by its two ends, so it returns before the fitted
    // points and their order.
    if (settings.mode == ICAL_OPTDENS) {
        lines.push_back("Optical density between black " + number(settings.black) + " and white " +
                        number(settings.white));
        return lines;
    }
    // Two points with 2 decimals read `0.00 = 1.00, 255.00 = 2.50`.
    std::string points;
    for (const CalPoint& point : settings.points)
        points += (points.empty() ? "" : ", ") + number(point.x) + " = " + number(point.y);
    lines.push_back(formatText("Fitted to the order %d through ", settings.order) + points);
    return lines;
}

std::vector<std::string> describe(SpatialCal* cal, int decimals)
{
    const SpatialSettings settings = settingsOf(cal);
    const auto number = [&](double value) { return formatText("%.*f", decimals, value); };
    return {"Name: " + settings.name, "Unit: " + settings.unit,
            "Pixels per unit: " + number(settings.scale[0]) + " across, " + number(settings.scale[1]) +
                " down",
            "Origin: " + number(settings.origin[0]) + ", " + number(settings.origin[1]),
            "Angle: " + number(settings.angle) + " degrees"};
}

} // namespace

CalibrationPanel::CalibrationPanel(Kind kind)
    : Panel(kind == Kind::Intensity ? "Intensity Calibration" : "Spatial Calibration", kClientSize),
      kind_(kind)
{
}

void CalibrationPanel::setDecimals(int16_t decimals)
{
    if (decimals < 0 || decimals > kLargestDecimals)
        throw UserError(formatText("Numbers are shown with 0 to %d decimals.", kLargestDecimals));
    decimals_ = decimals;
    // A repaint is enough, since the texts are made anew while painting.
    repaint();
}

std::vector<std::string> CalibrationPanel::lines() const
{
    const Document* document = app().workspace.active();
    if (!document)
        return {"No image is open."};
    const ImageId image = document->image().id();
    if (kind_ == Kind::Intensity) {
        IntensityCal* cal = ICALGETHANDLE(image);
        // A null handle means that the image has no such calibration, which is told as a line and
        // is no error.
        return cal ? describe(cal, decimals_)
                   : std::vector<std::string>{"The image has no intensity calibration."};
    }
    SpatialCal* cal = SCALGETHANDLE(image);
    return cal ? describe(cal, decimals_) : std::vector<std::string>{"The image has no spatial calibration."};
}

void CalibrationPanel::paint(HDC dc, const RECT& client) const
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int top = client.top + kMargin;
    // Long lines, such as many points, wrap at the window's width.
    for (const std::string& line : lines())
        top += DrawText(dc, line, makeRect(client.left + kMargin, top, client.right - kMargin, client.bottom),
                        DT_WORDBREAK | DT_NOPREFIX) +
               2;
}

} // namespace qv::host
