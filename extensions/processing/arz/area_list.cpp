/*
 * Keeps the named areas in one list that the dialog and the statements share, and records changes
 * as statements. Areas are addressed by index, and since a new one goes in at the front, an index
 * holds only until the next add, delete or load.
 */
#include "extensions/processing/arz/area_list.h"

#include "extensions/kit/statements.h"
#include "extensions/processing/arz/list_file.h"
#include "platform/kernel/file.h"

namespace qv::arz {
namespace {

// Indexed by `ManagerCommand`, so the order must be the same.
constexpr std::array kCommandNames{"ARZDELETE",  "ARZADD",  "ARZSET", "ARZSHOWDLG",
                                   "ARZHIDEDLG", "ARZLOAD", "ARZSAVE"};

std::vector<NamedArea> areas;

// A polygon's vertices are borrowed, so the area must outlive the result. Any other shape is read
// from its first two points and must have them.
ArzAreaDef definitionOf(const NamedArea& area)
{
    const std::vector<POINT>& points = area.points;
    if (area.shape == ARZSHAPE_POLYGON)
        return {0, area.shape, {}, points.data(), static_cast<uint16_t>(points.size())};
    return {0, area.shape, {points[0].x, points[0].y, points[1].x, points[1].y}, nullptr, 0};
}

} // namespace

void recordCommand(ManagerCommand command, const std::string& text)
{
    kit::record(formatText(R"(QvArzManager(%s, "%s"))", kCommandNames[command], text.c_str()));
}

std::span<const NamedArea> namedAreas()
{
    return areas;
}

std::optional<size_t> findArea(std::string_view name)
{
    // Both names are compared as `writtenName` gives them. Among equal names the newest area is
    // found, as it stands first.
    const auto found = std::ranges::find(areas, writtenName(name),
                                         [](const NamedArea& area) { return writtenName(area.name); });
    return found == areas.end() ? std::nullopt : std::optional<size_t>(found - areas.begin());
}

std::optional<NamedArea> activeArea()
{
    ArzAreaDef active{};
    kit::request(SVC_GETAREA, toParam(&active));
    NamedArea area{active.shape};
    if (active.shape != ARZSHAPE_POLYGON)
        area.points = {{active.bounds.left, active.bounds.top}, {active.bounds.right, active.bounds.bottom}};
    else if (active.vertices)
        area.points.assign(active.vertices, active.vertices + active.vertexCount);
    // A polygon without vertices arrives here with no points; `canHave` decides whether shape and
    // count go together.
    return canHave(area.shape, std::ssize(area.points)) ? std::optional(std::move(area)) : std::nullopt;
}

void addArea(NamedArea area)
{
    area.name = nameFrom(area.name);
    // The default name is chosen before the insertion, from the areas already there, and the
    // statement is recorded after it, with the final name.
    if (area.name.empty())
        area.name = defaultName(area.shape, areas);
    areas.insert(areas.begin(), std::move(area));
    recordCommand(ARZADD, areas.front().name);
}

void deleteArea(size_t index)
{
    // Recorded first, because the name goes with the area.
    recordCommand(ARZDELETE, areas[index].name);
    areas.erase(areas.begin() + static_cast<ptrdiff_t>(index));
}

void renameArea(size_t index, std::string_view name)
{
    std::string usable = nameFrom(name);
    if (usable.empty())
        return;
    // The statement needs the old name, so it is recorded before the new one replaces it.
    kit::record(formatText(R"(QvArzChangeName("%s", "%s"))", areas[index].name.c_str(), usable.c_str()));
    areas[index].name = std::move(usable);
}

void setArea(size_t index)
{
    // A copy, since the host may show a message, during which the list can change.
    const NamedArea area = areas[index];
    // Points into the local copy, which lives until the requests below are done.
    const ArzAreaDef definition = definitionOf(area);
    recordCommand(ARZSET, area.name);
    kit::selectAreaShape(area.shape, 0);
    kit::request(SVC_SETAREA, toParam(&definition));
    kit::selectAreaShape(area.shape, 1);
}

bool saveAreas(const std::string& path)
{
    return !areas.empty() && writeWholeFile(path, formatList(areas));
}

bool loadAreas(const std::string& path)
{
    const std::optional<std::string> text = readWholeFile(path);
    if (!text)
        return false;
    std::vector<NamedArea> loaded = parseList(*text);
    // A blank file counts as an empty list and clears the areas; text that yields no area is
    // refused. The list is replaced only after this test.
    if (loaded.empty() && !trimmed(*text).empty())
        return false;
    areas = std::move(loaded);
    return true;
}

void forgetAreas()
{
    areas.clear();
}

} // namespace qv::arz
