/*
 * Counts the levels in an image's area and draws the result until the next count. The image is
 * remembered by number, so the panel can outlive it and keep showing the old counts; counting
 * again then throws. A change of model or bins needs a new count, whereas the logarithmic view and
 * the ends of the axes affect the drawing alone.
 */
#include "standins/host/panels/histogram_panel.h"

#include "analysis/vexarz/area.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"

#include <cmath>

namespace qv::host {
namespace {

constexpr SIZE kClientSize{300, 180};
constexpr int kMargin = 8;
constexpr int kLargestBinCount = 4096;

std::string titleOf(const Document& document)
{
    return "Histogram of " + GetWindowText(document.window);
}

} // namespace

// A bilevel image has two levels, so it starts with two bins.
HistogramPanel::HistogramPanel(const Document& document)
    : Panel(titleOf(document), kClientSize),
      imageNumber_(document.number()),
      bins_(document.image().type() == IMT_BILEVEL ? 2 : 256)
{
    count();
}

void HistogramPanel::count()
{
    const Document* document = app().workspace.numbered(imageNumber_);
    if (!document)
        throw UserError(formatText("The histogram's image %d is closed.", imageNumber_));
    const AreaInstance area(document->image().id(), IMA_READ);
    if (!area)
        check(IMGERR_NOMEMORY);
    const int channels = area.type() == IMT_RGB ? 3 : 1;
    // Each channel has its own run of bins: 256 bins of an RGB image make 768 numbers.
    std::vector<int32_t> bins(static_cast<size_t>(bins_) * channels);
    check(HSTHISTOGRAM(area.id(), bins.data(), static_cast<uint16_t>(bins_), counts_.model));
    counts_.values.assign(bins.begin(), bins.end());
    counts_.channels = channels;
    // Tells measured() that these are counts per bin, which changes how it forms the statistics
    // and the total.
    counts_.counts = true;
    repaint();
}

void HistogramPanel::set(int16_t attribute, int16_t value)
{
    switch (static_cast<Attribute>(attribute)) {
    case Attribute::Model:
        requireModel(value, "histogram");
        counts_.model = value;
        break;
    case Attribute::Bins:
        if (value < 2 || value > kLargestBinCount)
            throw UserError(formatText("A histogram has 2 to %d bins.", kLargestBinCount));
        bins_ = value;
        break;
    case Attribute::Logarithmic:
        logarithmic_ = value != 0;
        // The stored counts stay valid, so this returns without the recount that the other
        // attributes need.
        repaint();
        return;
    default:
        throw UserError(formatText("A histogram has no attribute %d.", attribute));
    }
    count();
}

void HistogramPanel::scale(int16_t axis, Ends ends)
{
    // Written as a negation so that equal ends and a NaN are refused too.
    if (ends && !(ends->first < ends->second))
        throw UserError("An axis's low end lies below its high end.");
    switch (static_cast<Axis>(axis)) {
    case Axis::Levels:
        levels_ = ends;
        break;
    case Axis::Counts:
        heights_ = ends;
        break;
    default:
        throw UserError("An axis is 0 for the levels or 1 for the counts.");
    }
    repaint();
}

void HistogramPanel::paint(HDC dc, const RECT& client) const
{
    // A copy, so that the logarithms never reach the stored counts, which counts() hands out.
    ChannelValues shown = counts_;
    // Adding 1 keeps an empty bin at 0; 999 pixels come out as 3.
    if (logarithmic_)
        std::ranges::for_each(shown.values, [](double& count) { count = std::log10(1 + count); });
    const double highest = shown.values.empty() ? 1 : std::ranges::max(shown.values);
    // The height is at least 1, so that an area without counts still has an axis.
    PlotRange range{0, double(bins_ - 1), 0, std::max(highest, 1.0)};
    if (levels_)
        std::tie(range.firstItem, range.lastItem) = *levels_;
    // Fixed ends apply to the values as drawn: in the logarithmic view an upper end of 3 stands
    // for 999 pixels.
    if (heights_)
        std::tie(range.low, range.high) = *heights_;
    const RECT plot = makeRect(client.left + kMargin, client.top + kMargin, client.right - kMargin,
                               client.bottom - kMargin);
    // Bars serve a single channel; with three, later bars would hide earlier ones, so lines are
    // drawn.
    plotChannels(dc, plot, shown, range, shown.channels == 1);
}

} // namespace qv::host
