// Counting the objects of an image: the connected pixels whose levels lie in a range, inside its area.
//
// A setting file is text, a setting a line as `key=value`, CR LF between lines:
//
//     Range=128 255                levels, as the contrast statements count them, 0 to 255
//     EightConnected=1             whether pixels that touch at a corner belong together
//     DropEdgeObjects=0            whether objects that touch the area's bounds are left out
//     SmallestObject=1             the fewest pixels an object has
//     FillHoles=0                  whether an object includes the holes in it
//     Measures=0 1 2 3 4 5 6 7 8   the measures that are shown and saved; none without the key
//     Filter3=10 200               a measure's range that objects must lie in, for as many as are set
#pragma once

#include "standins/host/documents/document.h"
#include "standins/host/panels/region_measures.h"

#include <map>
#include <optional>

namespace qv::host {

struct CountedObject {
    std::vector<RowRun> runs;
    Measures values;
};

class ObjectCounting {
public:
    /// What `QvBlbSetAttr` changes.
    enum class Attribute : int16_t { EightConnected, DropEdgeObjects, SmallestObject, FillHoles };
    /// What `QvBlbGet` asks for, of a measure over all objects.
    enum class Statistic : int16_t { Count, Sum, Mean, StandardDeviation, Lowest, Highest };

    /// Throws `UserError` for levels that are not 0 to 255, the first no higher than the last.
    void setRange(int low, int high);
    void set(int16_t attribute, int16_t value);
    void enable(int measure, bool enabled);
    void setFilterRange(int measure, double low, double high);

    /// Finds the objects of the image inside its area, and measures them.
    void count(const Document& document);
    /// Measures the objects again, in their image's calibrations as they are now.
    void measure();
    /// Drops the objects whose measures lie outside a filter's range.
    void filter();
    void forget();
    /// Makes each object include the holes in it.
    void fillHoles();
    /// Each pass makes a pixel part of an object when most of the nine around it and itself are.
    void smooth(int passes);
    /// Cuts objects at necks that `passes` peelings of their edges break, giving each pixel to the part
    /// that is nearest.
    void split(int passes);

    const std::vector<CountedObject>& objects() const { return objects_; }
    /// Of the image in which they were counted, if any were.
    std::optional<int> imageNumber() const { return image_; }
    /// Throws `UserError` for a measure or an object that there is not.
    double statistic(int16_t what, int16_t measure) const;
    double value(int object, int measure) const;

    /// A line of column names, then a line for each object: its number and its enabled measures.
    std::string dataText() const;
    /// A line for each enabled measure: its name, and its sum, mean, deviation, lowest and highest value.
    std::string statisticsText() const;
    /// The image, the range and the number of objects.
    std::string summaryText() const;
    /// A line for each of `bins` equal parts of the measure's range: where it starts and ends, and how many
    /// objects' measures lie in it.
    std::string histogramText(int measure, int bins) const;

    /// A line for each object: its number, then its runs as their row, first and last column.
    std::string outlineText() const;
    /// Makes the objects those of such a text, measured on the image; throws `UserError`, naming the line,
    /// and changes nothing for a text that is not one or runs outside the image.
    void loadOutlines(const Document& document, std::string_view text);

    std::string settingsText() const;
    /// Throws `UserError`, naming the line, and changes nothing for a text that is not a setting file.
    void loadSettings(std::string_view text);

private:
    struct Settings {
        int low = 128;
        int high = 255;
        bool eightConnected = true;
        bool dropEdgeObjects = false;
        int smallest = 1;
        bool fillHoles = false;
        LeftOutMeasures disabled;
        std::map<int, std::pair<double, double>> filters;
    };

    void requireMeasure(int measure) const;
    /// Replaces each object by the objects that a change of its pixels makes, and measures them.
    template <class Change>
    void reshape(Change change);
    std::vector<double> column(int measure) const;
    const Document& image() const;

    Settings settings_;
    std::vector<CountedObject> objects_;
    std::optional<int> image_;
};

} // namespace qv::host
