// The named areas, and what the manager's dialog and statements do with them.
#pragma once

#include "extensions/processing/arz/named_area.h"

#include <optional>

namespace qv::arz {

/// The first argument of `QvArzManager`.
enum ManagerCommand : int16_t { ARZDELETE, ARZADD, ARZSET, ARZSHOWDLG, ARZHIDEDLG, ARZLOAD, ARZSAVE };

void recordCommand(ManagerCommand command, const std::string& text = {});

/// The newest first. The indices below are into this.
std::span<const NamedArea> namedAreas();
std::optional<size_t> findArea(std::string_view name);

/// The active image's area, without a name; nothing when it has none.
std::optional<NamedArea> activeArea();

/// These four record themselves. An area without a name gets the default one.
void addArea(NamedArea area);
void deleteArea(size_t index);
/// An empty name is refused.
void renameArea(size_t index, std::string_view name);
/// Makes it the active image's area, and takes up its tool.
void setArea(size_t index);

/// False, with the file as it was, when there are no areas or the writing fails.
bool saveAreas(const std::string& path);
/// False, with the areas as they were, when the file cannot be read or holds text but no area.
bool loadAreas(const std::string& path);
void forgetAreas();

} // namespace qv::arz
