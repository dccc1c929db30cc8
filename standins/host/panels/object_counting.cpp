/*
 * Finds objects as lists of pixel runs, measures them and reports them as text. `count` scans the
 * image's area for levels in range, joins the runs into objects and stores them with the image's
 * number; `loadOutlines` fills the same state from text. `filter`, `smooth`, `split` and
 * `fillHoles` then work on the stored objects, and whatever replaces the runs ends in `measure`,
 * which needs the image to be open still. Changed settings do not touch objects already found:
 * they take effect at the next call that reads them. An object's number is its position in the
 * list.
 */
#include "standins/host/panels/object_counting.h"

#include "analysis/vexarz/area.h"
#include "analysis/vexhst/vexhst.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/setting_text.h"
#include "standins/host/panels/object_shapes.h"

#include <charconv>
#include <numeric>

namespace qv::host {
namespace {

/// Smoothing widens each object's cells by a pixel a pass, so the passes are bounded.
constexpr int kMostPasses = 100;

/// Found so far: the runs of levels in range, and the bounds of the area they lie in.
struct Scan {
    std::vector<RowRun> runs;
    RECT bounds;
};

int levelAt(std::span<const uint8_t> bytes, int x, int samples)
{
    if (samples == 1)
        return bytes[x];
    // The mean of the three samples, where adding 1 before the division rounds to the nearest: 10,
    // 11 and 11 give 33 / 3 = 11, while 10, 10 and 11 give 32 / 3 = 10.
    return (bytes[3 * x] + bytes[3 * x + 1] + bytes[3 * x + 2] + 1) / 3;
}

/// Runs of the area's pixels whose levels lie in the range, in the image's coordinates, line by line.
Scan runsInRange(const Image& image, int low, int high)
{
    const AreaInstance area(image.id(), IMA_READ);
    if (!area)
        check(IMGERR_NOMEMORY);
    // Lines and columns are counted from the area's corner while scanning; this rectangle's left
    // and top are added to turn them into the image's coordinates.
    const RECT rect = area.rect();
    const int samples = area.type() == IMT_RGB ? 3 : 1;
    std::vector<uint8_t> bytes(static_cast<size_t>(area.width()) * samples);
    LineRuns lines(area);
    Scan scan{{}, rect};
    for (int y = 0; y < area.height(); ++y) {
        IMGETLINE(area.id(), clampToShort(y), bytes.data(), IML_BYTES);
        for (const ArzRun run : lines.of(y)) {
            for (int x = run.first; x <= run.last;) {
                const auto inRange = [&](int at) {
                    const int level = levelAt(bytes, at, samples);
                    return level >= low && level <= high;
                };
                if (!inRange(x)) {
                    ++x;
                    continue;
                }
                // `x` stops one past the last pixel in range, hence the `x - 1` below. For levels
                // 100, 130, 140, 90 and a range of 128 to 255, `first` is 1 and `x` ends at 3;
                // with the area's left at 50 the stored run is 51 to 52.
                const int first = x;
                while (x <= run.last && inRange(x))
                    ++x;
                scan.runs.push_back(
                    {y + rect.top, {clampToShort(first + rect.left), clampToShort(x - 1 + rect.left)}});
            }
        }
    }
    return scan;
}

bool touchesEdge(const std::vector<RowRun>& runs, const RECT& bounds)
{
    // Right and bottom are the last column and row inside the bounds, so they are compared without
    // subtracting 1. The bounds are a rectangle even when the area is not: an object at the
    // slanted rim of an ellipse touches nothing here.
    return std::ranges::any_of(runs, [&](const RowRun& row) {
        return row.y == bounds.top || row.y == bounds.bottom || row.run.first == bounds.left ||
               row.run.last == bounds.right;
    });
}

size_t pixelsOf(const std::vector<RowRun>& runs)
{
    return std::accumulate(runs.begin(), runs.end(), size_t{0},
                           [](size_t sum, const RowRun& row) { return sum + lengthOf(row.run); });
}

/// Cells over an object's bounds and a margin all round, in which it is reshaped.
std::string measureNumbers(const LeftOutMeasures& disabled)
{
    // Lists the measures that are not left out, by number with a space between them: `0 3` when
    // only these two are enabled.
    std::string text;
    for (size_t measure = 0; measure < kMeasures; ++measure) {
        if (!disabled[measure])
            text += (text.empty() ? "" : " ") + std::to_string(measure);
    }
    return text;
}

} // namespace

void ObjectCounting::setRange(int low, int high)
{
    // Both ends are tested before either is stored, so a refused range leaves the old one whole.
    // Equal ends are allowed and select a single level.
    if (low < 0 || high > 255 || low > high)
        throw UserError("The levels of objects are 0 to 255, the first no higher than the last.");
    settings_.low = low;
    settings_.high = high;
}

void ObjectCounting::set(int16_t attribute, int16_t value)
{
    // The number comes from the caller unchecked, and one that names no attribute ends in the
    // default case. For the switches any value but 0 means on.
    switch (static_cast<Attribute>(attribute)) {
    case Attribute::EightConnected:
        settings_.eightConnected = value != 0;
        return;
    case Attribute::DropEdgeObjects:
        settings_.dropEdgeObjects = value != 0;
        return;
    case Attribute::SmallestObject:
        if (value < 1)
            throw UserError("An object has at least 1 pixel.");
        settings_.smallest = value;
        return;
    case Attribute::FillHoles:
        settings_.fillHoles = value != 0;
        return;
    default:
        throw UserError(formatText("Object counting has no attribute %d.", attribute));
    }
}

void ObjectCounting::requireMeasure(int measure) const
{
    if (measure < 0 || measure >= static_cast<int>(kMeasures))
        throw UserError(formatText("The measures are 0 to %zu.", kMeasures - 1));
}

void ObjectCounting::enable(int measure, bool enabled)
{
    requireMeasure(measure);
    settings_.disabled.set(static_cast<size_t>(measure), !enabled);
}

void ObjectCounting::setFilterRange(int measure, double low, double high)
{
    requireMeasure(measure);
    // Written as a negation so that an end that is not a number is refused too: each comparison
    // with NaN is false, and `low > high` would let it through.
    if (!(low <= high))
        throw UserError("A filter's low end lies no higher than its high end.");
    settings_.filters[measure] = {low, high};
}

const Document& ObjectCounting::image() const
{
    // The image is kept by number and looked up at each use, so a closed one shows up as a null
    // pointer here and becomes an error instead of a dangling reference. Never having counted is
    // told apart by the empty `image_`.
    const Document* document = image_ ? app().workspace.numbered(*image_) : nullptr;
    if (!image_)
        throw UserError("No objects have been counted.");
    return document ? *document : throw UserError(formatText("The objects' image %d is closed.", *image_));
}

void ObjectCounting::count(const Document& document)
{
    const Scan scan = runsInRange(document.image(), settings_.low, settings_.high);
    std::vector<CountedObject> found;
    for (std::vector<RowRun>& runs : connected(scan.runs, settings_.eightConnected)) {
        // Edges are tested first, on the runs as they were found. Holes are filled before the size
        // is tested, so they count towards it: a ring of 8 pixels around a single one passes a
        // smallest size of 9 only when holes are filled.
        if (settings_.dropEdgeObjects && touchesEdge(runs, scan.bounds))
            continue;
        if (settings_.fillHoles)
            runs = withHoles(runs);
        if (pixelsOf(runs) >= static_cast<size_t>(settings_.smallest))
            found.push_back({std::move(runs), {}});
    }
    // The objects and their image's number must be in place before `measure`, which reads both.
    // Filters are not applied here; that takes a call of `filter`.
    objects_ = std::move(found);
    image_ = document.number();
    measure();
}

void ObjectCounting::measure()
{
    const Image source = image().image();
    for (CountedObject& object : objects_)
        object.values = measureRegion(source, object.runs);
}

void ObjectCounting::filter()
{
    // One filter that fails is enough to drop an object. The ends belong to the range: with 10 to
    // 200, a value of 10 stays and 9.9 goes. Dropped objects are gone until the next count, and
    // those behind them move up in number.
    std::erase_if(objects_, [&](const CountedObject& object) {
        return std::ranges::any_of(settings_.filters, [&](const auto& entry) {
            const double value = object.values[static_cast<size_t>(entry.first)];
            return value < entry.second.first || value > entry.second.second;
        });
    });
}

void ObjectCounting::forget()
{
    // The list and the image's number go together, so that `measure` reports that nothing was
    // counted. The settings stay.
    objects_.clear();
    image_.reset();
}

void ObjectCounting::fillHoles()
{
    // Filling turns one object into exactly one, but `reshape` expects a list of results, hence
    // the list of a single entry.
    reshape(
        [](const std::vector<RowRun>& runs) { return std::vector<std::vector<RowRun>>{withHoles(runs)}; });
}

template <class Change>
void ObjectCounting::reshape(Change change)
{
    // The change sees one object at a time and may return none, one or several. Since each is
    // handled alone, two objects that grow into each other stay two. Neither the smallest size nor
    // the filters are applied again to the results.
    std::vector<CountedObject> reshaped;
    for (const CountedObject& object : objects_) {
        for (std::vector<RowRun>& runs : change(object.runs)) {
            if (!runs.empty())
                reshaped.push_back({std::move(runs), {}});
        }
    }
    objects_ = std::move(reshaped);
    measure();
}

void ObjectCounting::smooth(int passes)
{
    if (passes < 1 || passes > kMostPasses)
        throw UserError(formatText("Objects are smoothed in 1 to %d passes.", kMostPasses));
    reshape([&](const std::vector<RowRun>& runs) {
        // Smoothing can break an object apart or wear it away, so the result is divided into
        // connected parts again, by the same rule for corners that `count` uses.
        return connected(smoothed(runs, passes), settings_.eightConnected);
    });
}

void ObjectCounting::split(int passes)
{
    if (passes < 1 || passes > kMostPasses)
        throw UserError(formatText("Objects are split after 1 to %d peelings.", kMostPasses));
    // The parts come from `splitAtNecks` as separate objects and are not joined again, even where
    // they touch.
    reshape([&](const std::vector<RowRun>& runs) { return splitAtNecks(runs, passes); });
}

std::vector<double> ObjectCounting::column(int measure) const
{
    std::vector<double> values;
    for (const CountedObject& object : objects_)
        values.push_back(object.values[static_cast<size_t>(measure)]);
    return values;
}

double ObjectCounting::statistic(int16_t what, int16_t measure) const
{
    const auto kind = static_cast<Statistic>(what);
    // The number of objects is answered before the measure is looked at, so for this question any
    // measure will do.
    if (kind == Statistic::Count)
        return static_cast<double>(objects_.size());
    // The enumeration has a fixed 16-bit type, so converting an unknown number to it is well
    // defined and it can be tested afterwards. Past this point 1 to 5 remain, which is why the
    // default case below can stand for the highest value.
    if (what < 0 || kind > Statistic::Highest)
        throw UserError(
            "What is asked for is 0 the number of objects, or of a measure 1 the sum, 2 the mean, "
            "3 the standard deviation, 4 the lowest or 5 the highest value.");
    requireMeasure(measure);
    const std::vector<double> values = column(measure);
    // Without objects each statistic is 0, and the library is not called with an empty list.
    if (values.empty())
        return 0;
    HistStats stats{};
    // The count is passed in 16 bits. Without the limit 65536 objects would wrap round to 0; with
    // it, the statistics cover the first 65535.
    HSTCALPROFILESTATS(values.data(), static_cast<uint16_t>(std::min<size_t>(values.size(), UINT16_MAX)),
                       &stats);
    switch (kind) {
    case Statistic::Sum:
        return stats.sum;
    case Statistic::Mean:
        return stats.mean;
    case Statistic::StandardDeviation:
        return stats.standardDeviation;
    case Statistic::Lowest:
        return stats.lowest;
    default:
        return stats.highest;
    }
}

double ObjectCounting::value(int object, int measure) const
{
    // The object's number is tested before the measure, so when both are wrong the message is
    // about the object.
    if (object < 0 || object >= static_cast<int>(objects_.size()))
        throw UserError(objects_.size() == 1 ? std::string("There is 1 object, number 0.")
                                             : formatText("There are %zu objects, from 0.", objects_.size()));
    requireMeasure(measure);
    return objects_[object].values[static_cast<size_t>(measure)];
}

std::string ObjectCounting::dataText() const
{
    // The header and the rows are given the same set of left-out measures, which keeps the columns
    // in line.
    std::string text = "Object" + measureNames(settings_.disabled) + "\r\n";
    for (size_t i = 0; i < objects_.size(); ++i)
        text += std::to_string(i) + measureCells(objects_[i].values, settings_.disabled) + "\r\n";
    return text;
}

std::string ObjectCounting::statisticsText() const
{
    std::string text = "Measure\tSum\tMean\tDeviation\tLowest\tHighest\r\n";
    for (int measure = 0; measure < static_cast<int>(kMeasures); ++measure) {
        if (settings_.disabled[static_cast<size_t>(measure)])
            continue;
        text += kMeasureNames[static_cast<size_t>(measure)];
        // Starts at 1 to pass over `Count`. The order of `Statistic` is the order of the columns
        // in the header above, so the two must change together.
        for (int16_t what = 1; what <= static_cast<int16_t>(Statistic::Highest); ++what)
            text += formatText("\t%.6g", statistic(what, static_cast<int16_t>(measure)));
        text += "\r\n";
    }
    return text;
}

std::string ObjectCounting::summaryText() const
{
    // The temporary string behind `c_str()` lives until the whole expression ends, which is after
    // `formatText` has used it.
    return formatText("Image\tLevels\tObjects\r\n%s\t%d to %d\t%zu\r\n",
                      image_ ? std::to_string(*image_).c_str() : "none", settings_.low, settings_.high,
                      objects_.size());
}

std::string ObjectCounting::histogramText(int measure, int bins) const
{
    requireMeasure(measure);
    if (bins < 1 || bins > 256)
        throw UserError("A histogram of objects has 1 to 256 bins.");
    const std::vector<double> values = column(measure);
    // The minimum and maximum of an empty list are undefined, so without objects both ends become
    // 0 and each bin is printed with a count of 0.
    const double low = values.empty() ? 0 : std::ranges::min(values);
    const double high = values.empty() ? 0 : std::ranges::max(values);
    std::vector<int> counts(static_cast<size_t>(bins));
    for (const double value : values) {
        // Scales the value's place in the range to a bin. With 10 to 20 in 5 bins, 15 gives 0.5 *
        // 5 = 2.5 and so bin 2, from 14 to 16. The highest value gives 5, one past the end, and is
        // put into bin 4 by the limit below. When all values are equal the division would be by
        // zero, so they go to bin 0.
        const int bin = high > low ? static_cast<int>((value - low) / (high - low) * bins) : 0;
        ++counts[static_cast<size_t>(std::min(bin, bins - 1))];
    }
    std::string text = "From\tTo\tObjects\r\n";
    for (int bin = 0; bin < bins; ++bin) {
        text += formatText("%.6g\t%.6g\t%d\r\n", low + (high - low) * bin / bins,
                           low + (high - low) * (bin + 1) / bins, counts[static_cast<size_t>(bin)]);
    }
    return text;
}

std::string ObjectCounting::outlineText() const
{
    std::string text;
    // Row, first and last column follow the number for each run: `0 5 10 12 6 10 13` is object 0
    // with columns 10 to 12 in row 5 and 10 to 13 in row 6.
    for (size_t i = 0; i < objects_.size(); ++i) {
        text += std::to_string(i);
        for (const RowRun& row : objects_[i].runs)
            text += formatText(" %d %d %d", row.y, row.run.first, row.run.last);
        text += "\r\n";
    }
    return text;
}

void ObjectCounting::loadOutlines(const Document& document, std::string_view text)
{
    const RECT bounds = document.image().rect();
    std::vector<CountedObject> loaded;
    int number = 0;
    for (const std::string_view line : splitLines(text)) {
        ++number;
        if (trimmed(line).empty())
            continue;
        std::vector<int> values;
        std::string_view rest = trimmed(line);
        while (!rest.empty()) {
            int value = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
            if (error != std::errc{})
                break;
            values.push_back(value);
            rest = trimmed(rest.substr(static_cast<size_t>(end - rest.data())));
        }
        CountedObject object;
        // Starts at 1 because the first value is the object's number, which is read but not kept:
        // objects are numbered anew in the order of their lines.
        for (size_t i = 1; i + 2 < values.size(); i += 3) {
            const RowRun row{values[i], {clampToShort(values[i + 1]), clampToShort(values[i + 2])}};
            const bool inside = row.y >= bounds.top && row.y <= bounds.bottom &&
                                row.run.first >= bounds.left && row.run.last <= bounds.right &&
                                row.run.first <= row.run.last;
            // Rows may repeat, for several runs in one row, but not go back. Leaving the loop
            // early makes the object short of runs, which the test below notices.
            if (!inside || (!object.runs.empty() && row.y < object.runs.back().y))
                break;
            object.runs.push_back(row);
        }
        // A usable line has one number and whole triples: 7 values leave a remainder of 1 and must
        // have given 7 / 3 = 2 runs. Text left in `rest` means that the parsing stopped at
        // something that is no number.
        if (!rest.empty() || values.size() < 4 || values.size() % 3 != 1 ||
            object.runs.size() != values.size() / 3)
            throw UserError(formatText(
                "Line %d is no object's number and its runs inside the image, row by row.", number));
        loaded.push_back(std::move(object));
    }
    // Reached only when all lines were usable, so an error above leaves the former objects and
    // their image in place.
    objects_ = std::move(loaded);
    image_ = document.number();
    measure();
}

std::string ObjectCounting::settingsText() const
{
    std::string text =
        formatText("Range=%d %d\r\nEightConnected=%d\r\nDropEdgeObjects=%d\r\nSmallestObject=%d\r\n"
                   "FillHoles=%d\r\n",
                   settings_.low, settings_.high, settings_.eightConnected ? 1 : 0,
                   settings_.dropEdgeObjects ? 1 : 0, settings_.smallest, settings_.fillHoles ? 1 : 0);
    // With no measure enabled the key is left out altogether, which `loadSettings` reads as none.
    if (!settings_.disabled.all())
        text += "Measures=" + measureNumbers(settings_.disabled) + "\r\n";
    for (const auto& [measure, range] : settings_.filters)
        text += formatText("Filter%d=", measure) + numberList({range.first, range.second}) + "\r\n";
    return text;
}

void ObjectCounting::loadSettings(std::string_view text)
{
    SettingText keys(text, "setting file");
    // Starts from defaults rather than the present settings, so a filter that the text does not
    // name is gone after loading.
    Settings loaded;
    const std::vector<double> range = keys.takeNumbers("Range", 2);
    loaded.eightConnected = keys.takeInteger("EightConnected", 0, 1) != 0;
    loaded.dropEdgeObjects = keys.takeInteger("DropEdgeObjects", 0, 1) != 0;
    loaded.smallest = keys.takeInteger("SmallestObject", 1, INT32_MAX);
    loaded.fillHoles = keys.takeInteger("FillHoles", 0, 1) != 0;
    // All measures are left out first, then those listed are let back in, since the file names the
    // enabled ones.
    loaded.disabled.set();
    for (const double measure :
         keys.has("Measures") ? keys.takeNumbers("Measures", 0) : std::vector<double>{}) {
        requireMeasure(static_cast<int>(measure));
        loaded.disabled.reset(static_cast<size_t>(measure));
    }
    for (int measure = 0; measure < static_cast<int>(kMeasures); ++measure) {
        const std::string key = formatText("Filter%d", measure);
        if (keys.has(key)) {
            const std::vector<double> ends = keys.takeNumbers(key, 2);
            loaded.filters[measure] = {ends[0], ends[1]};
        }
    }
    keys.requireAllTaken();
    // `setRange` tests and writes `settings_` itself, so the loaded settings are put in place
    // before the call. If it refuses the range, the former ones are restored and the error goes on
    // to the caller.
    const Settings kept = std::exchange(settings_, loaded);
    try {
        setRange(static_cast<int>(range[0]), static_cast<int>(range[1]));
    } catch (const UserError&) {
        settings_ = kept;
        throw;
    }
}

} // namespace qv::host
