// The children of a file box, and where they lie.
#pragma once

#include "platform/user/user.h"

namespace qv::dorvik {

/// Goes back to the system's dialog units. False when a child cannot be made.
bool createChildren(HWND box, const CREATESTRUCT& creation);
/// Takes the dialog units from the font, and passes it on.
void applyFont(HWND box, HFONT font);
void layOut(HWND box);

/// In pixels, by the dialog units that were taken last; zero before that.
SIZE boxSize();

} // namespace qv::dorvik
