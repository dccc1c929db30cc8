// The records through which a dialog editor lists a library's control and edits a placed one.
#pragma once

#include "platform/kernel/memory.h"

#include <string_view>

inline constexpr size_t CTLCLASS = 20;
inline constexpr size_t CTLTITLE = 94;
inline constexpr size_t CTLDESCR = 64;
inline constexpr size_t CTLTYPES = 5;

/// One variety of a control, as it is first placed.
struct CTLTYPE {
    uint16_t type = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint32_t style = 0;
    char description[CTLDESCR] = {};
};

struct CTLINFO {
    uint16_t version = 0;
    uint16_t typeCount = 0;
    char className[CTLCLASS] = {};
    char title[CTLTITLE] = {};
    CTLTYPE types[CTLTYPES];
};

/// A placed control.
struct CTLSTYLE {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    char className[CTLCLASS] = {};
    char title[CTLTITLE] = {};
};

/// The editor's symbols. Answers (whether the text names an id, that id).
using STRTOIDPROC = uint32_t (*)(const char* text);
/// Answers the length of the text.
using IDTOSTRPROC = uint16_t (*)(uint16_t id, char* text, uint16_t size);

namespace qv {

/// A block of 512 bytes, which the editor frees, with the `CTLINFO` of a control that has one variety.
/// No handle when memory has run out.
HGLOBAL describeControl(uint16_t version, std::string_view className, std::string_view title,
                        const CTLTYPE& type);

} // namespace qv
