// Numbered file names, directory walks and a file chosen by the user, for outside programs.
#include "automation/telvane/telvane.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/file_search.h"
#include "platform/kernel/text.h"

#include <cstring>

namespace qv::telvane {
namespace {

constexpr size_t kLongestPadding = 8;

/// Copies the text with its terminator when it fits the caller's buffer.
bool deliver(const std::string& text, char* out)
{
    // The terminator needs a byte too, so 255 characters fit and 256 are refused with `out`
    // unwritten.
    if (!out || text.size() >= kTelvaneNameSize)
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// With n = 7, "shot##.tif" gives "shot07.tif", "shot.tif" gives "shot7.tif" and "shot" gives
// "shot7".
std::string numbered(std::string_view pattern, int16_t n)
{
    if (const size_t last = pattern.rfind('#'); last != std::string_view::npos) {
        size_t first = last;
        while (first > 0 && pattern[first - 1] == '#')
            --first;
        const size_t run = last - first + 1;
        // Width 0 turns padding off, so a run of nine or more '#' is replaced by the bare number.
        // The width counts a minus sign: "###" with -5 gives "-05".
        const int width = run <= kLongestPadding ? static_cast<int>(run) : 0;
        return std::string(pattern.substr(0, first)) + formatText("%0*d", width, n) +
               std::string(pattern.substr(last + 1));
    }
    // The '\' test keeps the number out of a relative path's dots: "..\shot" becomes "..\shot7".
    // For a dot at the very end, substr answers an empty text and the number goes before that dot.
    if (const size_t dot = pattern.rfind('.');
        dot != std::string_view::npos && pattern.substr(dot + 1, 1) != "\\")
        return std::string(pattern.substr(0, dot)) + std::to_string(n) + std::string(pattern.substr(dot));
    return std::string(pattern) + std::to_string(n);
}

/// The match that `n` picks: the first for 0, n further for n > 0, the last for -1.
const FoundEntry* pick(const std::vector<FoundEntry>& found, int16_t n)
{
    if (found.empty())
        return nullptr;
    if (n == -1)
        return &found.back();
    // An index below -1 or past the end picks nothing. The sign is tested before the cast, which
    // would make a negative n huge.
    return n >= 0 && static_cast<size_t>(n) < found.size() ? &found[static_cast<size_t>(n)] : nullptr;
}

int32_t kindOf(const FoundEntry& entry)
{
    if (entry.attributes & kDirectory)
        return 2;
    return entry.attributes & kVolumeLabel ? 3 : 1;
}

} // namespace
} // namespace qv::telvane

using namespace qv;
using namespace qv::telvane;

int32_t QVSTAUTONAME(const char* pattern, int16_t n, char* out)
{
    if (pattern)
        deliver(numbered(pattern, n), out);
    return 0;
}

int32_t QVSTSEARCHDIR(const char* directory, const char* pattern, int16_t n, char* out)
{
    // An empty directory becomes "\", which searches the root and not the current directory.
    std::string prefix(textOrEmpty(directory));
    if (!prefix.ends_with('\\'))
        prefix += '\\';
    const std::vector<FoundEntry> found =
        findEntries(prefix + (pattern && *pattern ? pattern : "*.*"), kEveryEntry);
    const FoundEntry* entry = pick(found, n);
    // A name too long for `out` answers 0, the same as no match.
    return entry && deliver(prefix + entry->name, out) ? kindOf(*entry) : 0;
}

int32_t QVSTGETNAME(const char* title, const char* initialDirectory, const char* filter, char* out)
{
    FileRequest request{.title = std::string(textOrEmpty(title)),
                        .directory = std::string(textOrEmpty(initialDirectory))};
    if (filter && *filter)
        request.types.push_back({filter, filter});
    request.types.push_back({"All the files", "*.*"});
    // OFN_NOCHANGEDIR keeps the user's browsing from moving the program's current directory.
    request.flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return GetOpenFileName(request) && deliver(request.path, out) ? 1 : 0;
}
