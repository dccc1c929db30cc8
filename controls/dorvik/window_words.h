// What a file box keeps in its window's extra bytes: the handles of its six children, in the order of
// their ids, and then that of its state block, which holds the pattern and the current directory.
#pragma once

#include "controls/dorvik/dorvik.h"

#include <string_view>

namespace qv::dorvik {

inline constexpr int16_t kExtraBytes = 30;

/// After the children are created.
void keepChildren(HWND box);

/// False when memory has run out.
bool createStateBlock(HWND box);
void freeStateBlock(HWND box);

/// What the block holds is cut to the room there is: 12 characters of pattern, 127 of directory.
void storeState(HWND box, std::string_view pattern, std::string_view directory);

} // namespace qv::dorvik
