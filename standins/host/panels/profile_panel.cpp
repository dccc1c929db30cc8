/*
 * Samples an image's calibrated values along a line and plots them. The panel keeps the image's
 * number and looks the image up for each sampling, while painting uses the stored values alone and
 * so still works once the image is closed. Opening the panel, moving the line and changing the
 * model all end in `sample()`, which replaces the values and asks for a repaint.
 */
#include "standins/host/panels/profile_panel.h"

#include "common/image.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"

namespace qv::host {
namespace {

constexpr SIZE kClientSize{300, 160};
constexpr int kMargin = 8;

std::string titleOf(const Document& document)
{
    return "Profile of " + GetWindowText(document.window);
}

std::array<POINT, 2> middleRowOf(const RECT& area)
{
    const int row = (area.top + area.bottom) / 2;
    return {makePoint(area.left, row), makePoint(area.right, row)};
}

// The edges count as inside: with `right` at 99, column 99 passes and 100 does not.
bool inside(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

} // namespace

ProfilePanel::ProfilePanel(const Document& document)
    : Panel(titleOf(document), kClientSize),
      imageNumber_(document.number()),
      line_(middleRowOf(document.selectedRect()))
{
    sample();
}

const Document& ProfilePanel::document() const
{
    const Document* document = app().workspace.numbered(imageNumber_);
    return document ? *document
                    : throw UserError(formatText("The profile's image %d is closed.", imageNumber_));
}

void ProfilePanel::sample()
{
    const OpenInstance whole(document().image().id(), IMA_READ);
    if (!whole)
        check(IMGERR_NOMEMORY);
    uint16_t count = 0;
    uint16_t bytes = 0;
    // The number of pixels is needed first, to size the buffer: 300 pixels of an RGB image take
    // 900 values.
    check(HSTCALPROFILENUMPIXELS(whole.id(), line_.data(), &count, &bytes));
    const int channels = whole.type() == IMT_RGB ? 3 : 1;
    std::vector<double> values(static_cast<size_t>(count) * channels);
    check(HSTCALPROFILE(whole.id(), line_.data(), values.data(), values_.model));
    // Stored after the checks, so that a sampling that throws leaves the old values in place.
    values_.values = std::move(values);
    values_.channels = channels;
    repaint();
}

void ProfilePanel::moveLine(POINT from, POINT to)
{
    const RECT bounds = document().image().rect();
    if (!inside(bounds, from) || !inside(bounds, to))
        throw UserError("A profile's line lies inside its image.");
    // Set once both ends have passed, so a refused line leaves the old one.
    line_ = {from, to};
    sample();
}

void ProfilePanel::set(int16_t attribute, int16_t value)
{
    if (static_cast<Attribute>(attribute) != Attribute::Model)
        throw UserError(formatText("A profile has no attribute %d.", attribute));
    requireModel(value, "profile");
    values_.model = value;
    sample();
}

void ProfilePanel::paint(HDC dc, const RECT& client) const
{
    if (values_.values.empty())
        return;
    const auto [lowest, highest] = std::ranges::minmax(values_.values);
    // The vertical range takes in at least 0 to 1: values from 20 to 180 are plotted over 0 to
    // 180, and a line of zeros over 0 to 1, so its height is not zero.
    const PlotRange range{0, double(values_.perChannel() - 1), std::min(lowest, 0.0), std::max(highest, 1.0)};
    const RECT plot = makeRect(client.left + kMargin, client.top + kMargin, client.right - kMargin,
                               client.bottom - kMargin);
    plotChannels(dc, plot, values_, range, false);
}

} // namespace qv::host
