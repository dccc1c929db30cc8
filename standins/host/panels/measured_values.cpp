/*
 * Gives the measuring panels one way to query, save and draw values that lie in one or more
 * channels. A flag in the values says whether they are counts per bin or plain readings, and the
 * statistics depend on it. Requests arrive as raw numbers and are checked here, with errors worded
 * for the user, before they index anything.
 */
#include "standins/host/panels/measured_values.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/user_error.h"

#include <cmath>
#include <numeric>

namespace qv::host {
namespace {

HistStats statisticsOf(const ChannelValues& values, std::span<const double> channel)
{
    HistStats stats{};
    const auto size = static_cast<uint16_t>(channel.size());
    // Counts are weights of their bins, while readings are themselves the values to average, so
    // each kind has its own function.
    if (values.counts)
        HSTCALHISTOGRAMSTATS(channel.data(), nullptr, size, &stats);
    else
        HSTCALPROFILESTATS(channel.data(), size, &stats);
    return stats;
}

int32_t rounded(double value)
{
    // Clamped first, because converting a number outside the 32-bit range is undefined. Halves
    // round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int32_t>(std::lround(std::clamp(value, double(INT32_MIN), double(INT32_MAX))));
}

} // namespace

void requireModel(int16_t value, const char* measurement)
{
    // The accepted numbers have a gap at 1, so each is compared and no range is tested.
    if (value != HSTRGB_RGB && value != HSTRGB_HSI && value != HSTRGB_HSV && value != HSTRGB_YIQ)
        throw UserError(formatText("A %s measures colours as 0 RGB, 2 HSI, 3 HSV or 4 YIQ.", measurement));
}

int32_t measured(const ChannelValues& values, int16_t what, int16_t index, const char* items)
{
    const auto kind = static_cast<Measured>(what);
    // For an item the index runs through all channels in turn: with 256 bins in three channels,
    // item 256 is the first of the second channel. For the other requests the index is a channel.
    if (kind == Measured::Item) {
        if (index < 0 || static_cast<size_t>(index) >= values.values.size())
            throw UserError(formatText("There are %zu %s, from 0.", values.values.size(), items));
        return rounded(values.values[index]);
    }
    // Leaves nothing but the highest value for the default case of the switch below.
    if (what < 0 || kind > Measured::Highest)
        throw UserError("What is asked for is 0 an item, 1 the count, 2 the mean, 3 the standard deviation, "
                        "4 the lowest or 5 the highest value.");
    if (index < 0 || index >= values.channels)
        throw UserError(formatText("There %s %d channel%s, from 0.", values.channels == 1 ? "is" : "are",
                                   values.channels, values.channels == 1 ? "" : "s"));
    const std::span<const double> channel = values.channel(index);
    const HistStats stats = statisticsOf(values, channel);
    switch (kind) {
    case Measured::Count:
        // Bins of 2, 3 and 5 pixels give 10, whereas three plain readings give 3.
        return values.counts ? rounded(std::accumulate(channel.begin(), channel.end(), 0.0))
                             : static_cast<int32_t>(channel.size());
    case Measured::Mean:
        return rounded(stats.mean);
    case Measured::StandardDeviation:
        return rounded(stats.standardDeviation);
    case Measured::Lowest:
        return rounded(stats.lowest);
    default:
        return rounded(stats.highest);
    }
}

std::vector<std::string> channelNames(const ChannelValues& values)
{
    // A single channel is no colour component, so the model is not consulted.
    if (values.channels == 1)
        return {"Value"};
    switch (values.model) {
    case HSTRGB_HSI:
        return {"Hue", "Saturation", "Intensity"};
    case HSTRGB_HSV:
        return {"Hue", "Saturation", "Value"};
    case HSTRGB_YIQ:
        return {"Y", "I", "Q"};
    default:
        return {"Red", "Green", "Blue"};
    }
}

void saveColumns(const ChannelValues& values, const std::string& first, const std::string& path, bool append)
{
    // Columns are parted by tabs and lines end in CR LF. With `Level` as the first heading and RGB
    // values, the text begins with Level, Red, Green, Blue, followed by a row for item 0.
    std::string text = first;
    for (const std::string& name : channelNames(values))
        text += "\t" + name;
    text += "\r\n";
    for (size_t item = 0; item < values.perChannel(); ++item) {
        text += std::to_string(item);
        for (int channel = 0; channel < values.channels; ++channel)
            text += formatText("\t%.6g", values.channel(channel)[item]);
        text += "\r\n";
    }
    saveText(path, std::move(text), append);
}

void saveText(const std::string& path, std::string text, bool append)
{
    // Appending rewrites the file with the new text behind the old; a file that does not exist yet
    // counts as empty.
    if (append)
        text = readWholeFile(path).value_or("") + text;
    if (!writeWholeFile(path, text))
        throw UserError(formatText("Cannot write %s: %s", path.c_str(), lastFileError().c_str()));
}

void plotChannels(HDC dc, const RECT& area, const ChannelValues& values, const PlotRange& range, bool bars)
{
    constexpr COLORREF kSingle = RGB(0, 0, 0);
    constexpr COLORREF kChannels[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220)};
    // Both lengths are divisors, so an empty or reversed range is replaced by 1.
    const double items = std::max(range.lastItem - range.firstItem, 1.0);
    const double span = range.high > range.low ? range.high - range.low : 1.0;
    // The first item falls on the left edge and the last on the last column inside: items 0 to 255
    // in an area 256 wide from 8 end at 263.
    const auto xOf = [&](double item) {
        return area.left +
               static_cast<int>(std::lround((item - range.firstItem) * (widthOf(area) - 1) / items));
    };
    // Values beyond the ends stick to the edge. With a range of 0 to 50 and an area from 8 to 108,
    // the value 25 gives a share of 0.5, rounds to 50 rows and lands at 57.
    const auto yOf = [&](double value) {
        const double share = std::clamp((value - range.low) / span, 0.0, 1.0);
        return area.bottom - 1 - static_cast<int>(std::lround(share * (heightOf(area) - 1)));
    };

    for (int channel = 0; channel < values.channels; ++channel) {
        const std::span<const double> line = values.channel(channel);
        // There are three colours, so more than three channels must not come here.
        const COLORREF colour = values.channels == 1 ? kSingle : kChannels[channel];
        std::vector<POINT> points;
        for (size_t item = 0; item < line.size(); ++item) {
            // Items outside the range are skipped, because xOf does not clamp and would place them
            // outside the area.
            if (item < range.firstItem || item > range.lastItem)
                continue;
            const POINT at = makePoint(xOf(double(item)), yOf(line[item]));
            // A value at the low end gets no bar at all. Bins that share a column overlap in one
            // colour, so the tallest shows.
            if (bars && line[item] > range.low)
                fillRect(dc, makeRect(at.x, at.y, at.x + 1, area.bottom), colour);
            points.push_back(at);
        }
        // A line needs two points; a single one draws nothing.
        if (!bars && points.size() > 1) {
            const ScopedPen pen(dc, colour);
            Polyline(dc, points);
        }
    }
}

} // namespace qv::host
