/*
 * Holds the one State of the module, loads and stores its settings in the profile, and derives
 * directory, file names and hot-key text from them. readSettings() keeps a copy of what it loaded,
 * and writeSettings() compares against that copy to write only what changed. The other functions
 * read the live settings at each call, so a change in the options dialog takes effect at once.
 */
#include "acquisition/frontends/shotbox/settings.h"

#include "extensions/kit/profile_section.h"
#include "extensions/kit/services.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/hook.h"

namespace qv::shotbox {
namespace {

constexpr const char* kSection = "SHOTBOXLIB";
// Counters run from 0 to kHighestCounter, so this is how many names one template can give.
constexpr int kNames = kHighestCounter + 1;

using Number = int16_t Settings::*;

struct NumberKey {
    const char* key;
    Number field;
};

// Reading and writing both walk this table, so a new numeric setting needs only a row here and its
// field.
constexpr NumberKey kNumbers[] = {
    {"CaptureCursor", &Settings::captureCursor}, {"HotKey", &Settings::hotKey},
    {"HotKeyMod", &Settings::hotKeyModifiers},   {"FileFormat", &Settings::fileFormat},
    {"SaveArea", &Settings::saveArea},
};

std::string cut(std::string text, size_t most)
{
    if (text.size() > most)
        text.resize(most);
    return text;
}

/// The directory of the host's profile, as the files go when no other is set.
std::string hostDirectory()
{
    return std::string(directoryOf(kit::profilePath()));
}

} // namespace

State& state()
{
    static State all;
    return all;
}

void readSettings()
{
    const kit::ProfileSection section(kSection);
    Settings& settings = state().settings;
    // Starts from the defaults, which then serve as the fallbacks for the values read below.
    settings = Settings{};
    settings.path = cut(section.text("Path", ""), kLongestPath);
    // A stored template with a forbidden character is ignored and the default stays.
    if (std::string stored = cut(section.text("Template", settings.nameTemplate), kLongestTemplate);
        isTemplate(stored))
        settings.nameTemplate = std::move(stored);
    for (const NumberKey& number : kNumbers)
        settings.*number.field = section.number(number.key, settings.*number.field);
    state().read = settings;
}

void writeSettings()
{
    const kit::ProfileSection section(kSection);
    const Settings& now = state().settings;
    const Settings& before = state().read;
    // A path that differs only in case counts as unchanged.
    if (!equalsIgnoringCase(now.path, before.path))
        section.write("Path", now.path);
    if (!equalsIgnoringCase(now.nameTemplate, before.nameTemplate))
        section.write("Template", now.nameTemplate);
    for (const NumberKey& number : kNumbers) {
        if (now.*number.field != before.*number.field)
            section.write(number.key, now.*number.field);
    }
    state().read = now;
}

bool isTemplate(std::string_view text)
{
    // Refuses wildcards, spaces, quotation marks, separators and colons, as the template is the
    // start of a file name. An empty template passes.
    return text.find_first_of("*? \"\\/:") == std::string_view::npos;
}

std::string captureDirectory()
{
    const std::string& path = state().settings.path;
    // A folder that no longer exists falls back to the host's directory, but the setting keeps its
    // value.
    return !path.empty() && isDirectory(path) ? path : hostDirectory();
}

const kit::FormatEntry* currentFormat()
{
    const auto& formats = state().formats;
    const int16_t index = state().settings.fileFormat;
    // The index comes from the profile or a list box, so it may be negative or beyond the formats
    // there are; the sign is tested before the cast.
    if (!formats || index < 0 || static_cast<size_t>(index) >= formats->entries().size())
        return nullptr;
    return &formats->entries()[static_cast<size_t>(index)];
}

std::optional<std::string> nextFileName(const kit::FormatEntry& format)
{
    const std::string directory = captureDirectory();
    // Drops the star of the pattern: "*.bmp" gives ".bmp".
    const std::string extension = format.pattern.empty() ? "" : format.pattern.substr(1);
    int& counter = state().counter;
    for (int tried = 0; tried < kNames; ++tried) {
        const std::string name =
            formatText("%s%04d%s", state().settings.nameTemplate.c_str(), counter, extension.c_str());
        // Advances before the name is tested, so the next call goes on after this number. With
        // template "SHOT", counter 7 gives "SHOT0007.bmp" and leaves 8; after the highest counter
        // comes 0.
        counter = counter >= kHighestCounter ? 0 : counter + 1;
        const std::string path = joinPath(directory, name);
        if (!pathExists(path))
            return path;
    }
    // Every number has been tried once and each name is taken.
    return std::nullopt;
}

std::string hotKeyName()
{
    LPARAM key = keyDataOf(static_cast<uint16_t>(state().settings.hotKey));
    // The flag belongs to the high word of the key data. It tells keys with the same scan code
    // apart, such as the arrow keys and those of the numeric pad.
    if (state().hotKeyExtended)
        key |= LPARAM{KF_EXTENDED} << 16;
    std::array<char, 128> name{};
    GetKeyNameText(key | LPARAM{KF_DONTCARE} << 16, name.data(), static_cast<int>(name.size()));
    // The buffer starts zeroed, so a key without a name gives an empty string.
    return name.data();
}

std::string hotKeyText()
{
    const int16_t modifiers = state().settings.hotKeyModifiers;
    std::string text;
    if (modifiers & kAlt)
        text += "Alt ";
    if (modifiers & kCtrl)
        text += "Ctrl ";
    if (modifiers & kShift)
        text += "Shift ";
    return text + hotKeyName();
}

} // namespace qv::shotbox
