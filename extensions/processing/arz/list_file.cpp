/*
 * Turns named areas into text and back. Writing separates the words with spaces and breaks long
 * lines between points. Reading tries each line as the start of an area, which then draws on
 * further lines for the rest of its points. An area that fails is dropped, and reading goes on
 * with the line after the last one used.
 */
#include "extensions/processing/arz/list_file.h"

#include "platform/kernel/text.h"

namespace qv::arz {
namespace {

constexpr size_t kFullLine = 75;
constexpr size_t kLongestLineRead = 127;
constexpr size_t kLongestNumber = 20;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    /// An overlong line comes in pieces. False at the end of the text, and for a last line without an end.
    bool nextLine()
    {
        line_.clear();
        position_ = 0;
        while (!text_.empty()) {
            const char c = text_.front();
            text_.remove_prefix(1);
            // Carriage returns are dropped wherever they stand; only a line feed or the length
            // limit ends a line.
            if (c != '\r' && c != '\n')
                line_ += c;
            if (c == '\n' || line_.size() == kLongestLineRead)
                return true;
        }
        return false;
    }

    bool atLineEnd() const { return line_.find_first_not_of(' ', position_) == std::string::npos; }

    /// Empty at the end of the line.
    std::string_view word()
    {
        // min turns npos into the line's length, which gives an empty word at the end.
        const size_t first = std::min(line_.find_first_not_of(' ', position_), line_.size());
        position_ = std::min(line_.find(' ', first), line_.size());
        return std::string_view(line_).substr(first, position_ - first);
    }

    std::optional<int16_t> number()
    {
        const std::string_view text = word();
        const std::optional<int32_t> value = leadingInteger(text);
        // The search from index 1 lets a sign stand first but refuses 12x. 40000 is refused
        // because it does not fit in 16 bits.
        if (!value || !std::in_range<int16_t>(*value) || text.size() > kLongestNumber ||
            text.find_first_not_of("0123456789", 1) != std::string_view::npos)
            return std::nullopt;
        return static_cast<int16_t>(*value);
    }

private:
    std::string_view text_;
    std::string line_;
    size_t position_ = 0;
};

AreaShape shapeNamed(std::string_view word)
{
    for (const AreaShape shape : {ARZSHAPE_BOX, ARZSHAPE_ELLIPSE, ARZSHAPE_POLYGON}) {
        // Only the beginning counts, so Boxes is read as a box.
        if (word.starts_with(wordFor(shape)))
            return shape;
    }
    return ARZSHAPE_NONE;
}

std::optional<POINT> readPoint(Reader& reader)
{
    // A new line is fetched only before x, so a point split over two lines is refused.
    if (reader.atLineEnd() && !reader.nextLine())
        return std::nullopt;
    const std::optional<int16_t> x = reader.number();
    const std::optional<int16_t> y = reader.number();
    return x && y ? std::optional(POINT{*x, *y}) : std::nullopt;
}

std::optional<NamedArea> readArea(Reader& reader)
{
    const AreaShape shape = shapeNamed(reader.word());
    reader.word(); // reserved
    const int count = reader.number().value_or(0);
    const std::string_view name = reader.word();
    if (!canHave(shape, count) || name.empty() || name.size() > kLongestName)
        return std::nullopt;

    // The name is copied before any point is read: until then it is a view of the reader's line,
    // which nextLine overwrites.
    NamedArea area{shape, {}, nameFrom(name)};
    while (std::ssize(area.points) < count) {
        const std::optional<POINT> point = readPoint(reader);
        if (!point)
            return std::nullopt;
        area.points.push_back(*point);
    }
    return area;
}

} // namespace

std::string formatList(std::span<const NamedArea> areas)
{
    std::string text;
    for (const NamedArea& area : areas) {
        std::string line = formatText("%s 0 %zu %s", wordFor(area.shape), area.points.size(),
                                      writtenName(area.name).c_str());
        for (const POINT& point : area.points) {
            line += formatText(" %d %d", point.x, point.y);
            // Compares addresses, since an earlier point may have the same coordinates as the
            // last. A line ends after the point that takes it past kFullLine, so no point is
            // split.
            if (line.size() > kFullLine || &point == &area.points.back())
                text += std::exchange(line, {}) + "\r\n";
        }
    }
    return text;
}

std::vector<NamedArea> parseList(std::string_view text)
{
    std::vector<NamedArea> areas;
    for (Reader reader(text); reader.nextLine();) {
        if (std::optional<NamedArea> area = readArea(reader))
            areas.push_back(std::move(*area));
    }
    return areas;
}

} // namespace qv::arz
