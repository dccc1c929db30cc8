// What histograms and profiles share: values in channels, their statistics and their text files.
#pragma once

#include "analysis/vexhst/vexhst.h"
#include "platform/gdi/types.h"

#include <span>
#include <string>
#include <vector>

namespace qv::host {

/// Values of one, or for RGB pixels three, channels, one channel after the other.
struct ChannelValues {
    std::vector<double> values;
    int channels = 1;
    int16_t model = HSTRGB_RGB; ///< how RGB pixels were measured
    bool counts = false;        ///< each value counts the pixels of the level that is its index

    size_t perChannel() const { return values.size() / channels; }
    std::span<const double> channel(int index) const
    {
        return std::span(values).subspan(index * perChannel(), perChannel());
    }
};

/// Throws `UserError` unless the value is a model in which RGB pixels can be measured.
void requireModel(int16_t value, const char* measurement);

/// `QvHstGet` and `QvProfGet` ask for one of these; `index` is an item, or for a statistic the channel.
enum class Measured : int16_t { Item, Count, Mean, StandardDeviation, Lowest, Highest };

/// The answer rounded to a whole number; throws `UserError` for an index or a question that has none.
int32_t measured(const ChannelValues& values, int16_t what, int16_t index, const char* items);

/// A header of the first column's name and the channels', then one line for each item, tab-separated with
/// CR LF, written over the file or added to its end.
void saveColumns(const ChannelValues& values, const std::string& first, const std::string& path, bool append);

/// Writes the text over the file or adds it to its end; throws `UserError` when it cannot.
void saveText(const std::string& path, std::string text, bool append);

/// The channels' names in their model, or "Value" for a single channel.
std::vector<std::string> channelNames(const ChannelValues& values);

/// The part of a plot that is shown: items and values from the first to the last.
struct PlotRange {
    double firstItem;
    double lastItem;
    double low;
    double high;
};

/// Draws each channel as a line, or a single one as bars if asked.
void plotChannels(HDC dc, const RECT& area, const ChannelValues& values, const PlotRange& range, bool bars);

} // namespace qv::host
