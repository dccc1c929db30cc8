// The module's divisions, which the dialogs and the statements share, and how the active image shows them.
#pragma once

#include "extensions/colour/tintara/divisions.h"
#include "extensions/kit/services.h"

namespace qv::tintara {

extern Divisions divisions;
/// The division that the attributes dialog shows, from 1.
extern int currentDivision;

/// Reads the divisions that the last use left in the current directory, or else spreads new ones.
void takeLast();
void keepAsLast();

/// False, changing nothing, when the file cannot be read or is no pseudo-colour file.
bool readFrom(const std::string& path);
bool writeTo(const std::string& path);

/// Hangs the divisions' table on the active image, if there is one, and has it shown.
void showOnActiveImage();
/// Takes the table off the active image again.
void removeFromActiveImage();

} // namespace qv::tintara
