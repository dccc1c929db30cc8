/*
 * Reads a text file of measured points and turns it into response tables of 256 bytes, one for
 * each colour plane. A line is cut into words, its first word picks the plane, and the remaining
 * pairs of levels become points through which the whole table is drawn. The file is parsed to its
 * end before the caller's table is touched, so one faulty line leaves that table as it was. Planes
 * are handed out from the first on and stop at the first that the file does not give.
 */
#include "common/qvlut.h"
#include "common/status.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr int kPlanes = 3;
constexpr int kLevels = 256;
constexpr size_t kLongestFile = 64 * 1024;

using Plane = std::array<uint8_t, kLevels>;

/// A scanned level and the level that it should have been.
struct Point {
    int scanned;
    int meant;
};

std::optional<int> planeNamed(std::string_view name)
{
    // Gray shares plane 0 with red, so a file that names both is refused as naming one plane
    // twice.
    if (name == "gray" || name == "red")
        return 0;
    if (name == "green")
        return 1;
    return name == "blue" ? std::optional(2) : std::nullopt;
}

std::vector<std::string_view> wordsOf(std::string_view line)
{
    // Without a '#', find() gives npos and substr() keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    while (true) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos)
            return words;
        line.remove_prefix(start);
        // The last word has no blank after it; min() turns npos into the length of the line.
        const size_t end = std::min(line.find_first_of(" \t\r"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

std::optional<int> levelOf(std::string_view word)
{
    int level = -1;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), level);
    // The whole word must be a number: "0x1" stops at the x and is refused. Signs are parsed, so
    // "-1" is caught by the range.
    if (error != std::errc() || end != word.data() + word.size() || level < 0 || level >= kLevels)
        return std::nullopt;
    return level;
}

/// At least two points, whose scanned levels rise.
std::optional<std::vector<Point>> pointsOf(std::span<const std::string_view> words)
{
    if (words.size() < 4 || words.size() % 2 != 0)
        return std::nullopt;
    std::vector<Point> points;
    for (size_t i = 0; i < words.size(); i += 2) {
        const std::optional<int> scanned = levelOf(words[i]);
        const std::optional<int> meant = levelOf(words[i + 1]);
        if (!scanned || !meant || (!points.empty() && *scanned <= points.back().scanned))
            return std::nullopt;
        points.push_back({*scanned, *meant});
    }
    return points;
}

/// Straight between the points, and level beyond the first and the last.
Plane responseThrough(const std::vector<Point>& points)
{
    Plane plane{};
    size_t next = 0;
    for (int level = 0; level < kLevels; ++level) {
        // Moves on to the first point at or above the level. Levels only rise, so the search never
        // has to start again.
        while (next < points.size() && points[next].scanned < level)
            ++next;
        if (next == 0 || next == points.size()) {
            plane[level] = static_cast<uint8_t>(points[next == 0 ? 0 : next - 1].meant);
            continue;
        }
        const Point low = points[next - 1], high = points[next];
        const int span = high.scanned - low.scanned;
        const int rise = (high.meant - low.meant) * (level - low.scanned);
        // Rounds to the nearest level, halves away from zero, which is why half a span takes the
        // sign of the rise. From (64, 50) to (128, 121), level 96 has rise 71 * 32 = 2272, (4544 +
        // 64) / 128 = 36, and so 86.
        plane[level] = static_cast<uint8_t>(low.meant + (2 * rise + (rise < 0 ? -span : span)) / (2 * span));
    }
    return plane;
}

using Planes = std::array<std::optional<Plane>, kPlanes>;

/// Nothing unless every line is sound and names a plane once.
std::optional<Planes> read(const char* path)
{
    const std::optional<std::string> text = qv::readWholeFile(qv::textOrEmpty(path), kLongestFile);
    if (!text)
        return std::nullopt;
    Planes planes;
    for (const std::string_view line : qv::splitLines(*text)) {
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty())
            continue;
        const std::optional<int> plane = planeNamed(words.front());
        const auto points = pointsOf(std::span(words).subspan(1));
        if (!plane || !points || planes[*plane])
            return std::nullopt;
        planes[*plane] = responseThrough(*points);
    }
    return planes;
}

} // namespace

int16_t LUTGETRESPONSE(const char* path, uint8_t* table, int16_t planes)
{
    if (!table || planes < 1 || planes > kPlanes)
        return 0;
    return qv::guarded(int16_t{0}, [&] {
        const std::optional<Planes> read = ::read(path);
        int16_t filled = 0;
        // A gap ends the count: with red and blue but no green, the answer is 1 and blue is not
        // copied.
        while (read && filled < planes && (*read)[filled]) {
            std::ranges::copy(*(*read)[filled], table + kLevels * filled);
            ++filled;
        }
        return filled;
    });
}
