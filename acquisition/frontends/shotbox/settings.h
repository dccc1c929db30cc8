// What a capture takes and where it goes: the settings of the section "SHOTBOXLIB", the formats table and
// the module's state between captures.
#pragma once

#include "extensions/kit/format_registry.h"
#include "platform/user/hook.h"
#include "platform/user/messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::shotbox {

enum class Area : int16_t { Screen = 0, Window = 1, Client = 2, Dragged = 3 };

enum Modifier : int16_t { kAlt = 1, kCtrl = 2, kShift = 4 };

struct Settings {
    std::string path;
    std::string nameTemplate = "GRAB";
    int16_t captureCursor = 0;
    int16_t hotKey = 118; ///< F7
    int16_t hotKeyModifiers = 0;
    int16_t fileFormat = 0;
    int16_t saveArea = 0;

    bool operator==(const Settings&) const = default;
};

struct State {
    Settings settings;
    Settings read; ///< as the profile had them
    int counter = 0;
    bool hotKeyExtended = false;
    HWND mainWindow{};
    int hookUsers = 0;
    HHOOK hook{};
    HWND settingUp{}; ///< the hot-key dialog while it is open
    std::string lastTitle;
    std::optional<kit::FormatRegistry> formats;
};

State& state();

inline constexpr size_t kLongestPath = 127;
inline constexpr size_t kLongestTemplate = 4;
inline constexpr int kHighestCounter = 9999;

/// A template is the start of a file name: nothing that makes its names patterns, breaks their statement or
/// leads out of the capture directory.
bool isTemplate(std::string_view text);

void readSettings();
/// Each key only when its value changed.
void writeSettings();

/// The directory of the files: the one that the settings name if it exists, else the host's.
std::string captureDirectory();

/// The current format, if the table has it.
const kit::FormatEntry* currentFormat();

/// The next name of the template, the counter and the format's extension that no file has; the counter
/// moves on past it. None when all 10,000 are taken.
std::optional<std::string> nextFileName(const kit::FormatEntry& format);

/// The hot key's name, such as "F7", from its scan code.
std::string hotKeyName();
/// "Alt Ctrl F7": the name with the modifiers.
std::string hotKeyText();

} // namespace qv::shotbox
