#include "platform/kernel/profile.h"

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <map>

using namespace qv;

namespace {

std::optional<std::map<std::string, std::string>> unwrittenProfiles;

/// Empty for a profile that does not exist; nothing for one that cannot be read.
std::optional<std::string> loadText(std::string_view path)
{
    if (unwrittenProfiles) {
        if (const auto found = unwrittenProfiles->find(fullPath(path)); found != unwrittenProfiles->end())
            return found->second;
    }
    return pathExists(path) ? readWholeFile(path) : "";
}

bool storeText(std::string_view path, const std::string& text)
{
    if (unwrittenProfiles) {
        (*unwrittenProfiles)[fullPath(path)] = text;
        return true;
    }
    return makeDirectory(directoryOf(fullPath(path))) && writeWholeFile(path, text);
}

std::optional<std::string_view> sectionNameOf(std::string_view line)
{
    line = trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    return trimmed(line.substr(1, line.find(']') - 1));
}

/// Empty for a line that holds no key.
std::string_view keyOf(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || trimmed(line).starts_with(';') || sectionNameOf(line))
        return "";
    return trimmed(line.substr(0, equals));
}

std::string_view valueOf(std::string_view line)
{
    const std::string_view value = trimmed(line.substr(line.find('=') + 1));
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// A profile's lines, and which of them belong to one section.
class Section {
public:
    Section(std::string_view text, std::string_view name) : name_(name)
    {
        for (const std::string_view line : splitLines(text))
            lines_.emplace_back(line);

        const auto heading = std::ranges::find_if(lines_, [name](const std::string& line) {
            const auto found = sectionNameOf(line);
            return found && equalsIgnoringCase(*found, name);
        });
        exists_ = heading != lines_.end();
        first_ = end_ = heading - lines_.begin() + (exists_ ? 1 : 0);
        for (size_t i = first_; i < lines_.size() && !sectionNameOf(lines_[i]); ++i) {
            if (!trimmed(lines_[i]).empty())
                end_ = i + 1;
        }
    }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> keys;
        for (size_t i = first_; i < end_; ++i) {
            if (const std::string_view key = keyOf(lines_[i]); !key.empty())
                keys.emplace_back(key);
        }
        return keys;
    }

    std::optional<std::string_view> value(std::string_view key) const
    {
        const size_t index = indexOf(key);
        return index < end_ ? std::optional(valueOf(lines_[index])) : std::nullopt;
    }

    /// The whole profile's text with the key's line replaced, added or, when `line` is empty, removed.
    std::string textWith(std::string_view key, const std::string& line) const
    {
        const size_t index = indexOf(key);
        std::string text = joined(0, index);
        if (!exists_ && !line.empty())
            text.append(text.empty() ? "[" : "\n[").append(name_).append("]\n");
        if (!line.empty())
            text.append(line).append("\n");
        return text + joined(index < end_ ? index + 1 : index, lines_.size());
    }

private:
    size_t indexOf(std::string_view key) const
    {
        size_t index = first_;
        while (index < end_ && (key.empty() || !equalsIgnoringCase(keyOf(lines_[index]), key)))
            ++index;
        return index;
    }

    std::string joined(size_t first, size_t end) const
    {
        std::string text;
        for (size_t i = first; i < end; ++i)
            text.append(lines_[i]).append("\n");
        return text;
    }

    std::string_view name_;
    std::vector<std::string> lines_;
    bool exists_ = false;
    size_t first_ = 0;
    size_t end_ = 0;
};

std::string entryLine(std::string_view key, std::string_view value)
{
    const char* quote = value != trimmed(value) || value.starts_with('"') ? "\"" : "";
    return std::string(key).append("=").append(quote).append(value).append(quote);
}

} // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::string_view path)
{
    return std::string(Section(loadText(path).value_or(""), section).value(key).value_or(fallback));
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback,
                             std::string_view path)
{
    return leadingInteger(GetPrivateProfileString(section, key, "", path)).value_or(fallback);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value, std::string_view path)
{
    const std::string line = entryLine(key, value.value_or(""));
    const bool readsBack = !key.empty() && keyOf(line) == key && line.find_first_of("\r\n") == line.npos &&
                           section.find_first_of("]\r\n") == section.npos;
    const std::optional<std::string> before = loadText(path);
    if (!readsBack || !before)
        return false;

    const std::string after = Section(*before, section).textWith(key, value ? line : "");
    return after == *before || storeText(path, after);
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback)
{
    return GetPrivateProfileString(section, key, fallback, joinPath(configurationDirectory(), "win.ini"));
}

std::vector<std::string> qv::profileKeys(std::string_view section, std::string_view path)
{
    return Section(loadText(path).value_or(""), section).keys();
}

void qv::keepProfilesInMemory(bool on)
{
    unwrittenProfiles.reset();
    if (on)
        unwrittenProfiles.emplace();
}
