/*
 * Holds the clipboard as bytes by format and keeps its text in step with the desktop's. Programs
 * open it, set or get blocks and close it, which frees those blocks but keeps the bytes. A look
 * for a format first goes through followDesktop, which may replace the contents with newer text
 * from outside. The table of registered names stands apart and outlives a reset.
 */
#include "platform/kernel/text.h"
#include "platform/user/internal/events.h"

using namespace qv;
using namespace qv::user;

namespace {

/// Contents are kept as plain bytes; blocks exist only while the clipboard is open.
struct Clipboard {
    bool open = false;
    std::map<uint16_t, std::string> contents;
    std::vector<OwnedGlobal> blocks;
};

Clipboard& clipboard()
{
    static Clipboard& instance = *new Clipboard;
    return instance;
}

std::string withLineEnds(std::string_view text, std::string_view end)
{
    std::string converted;
    for (size_t index = 0; index < text.size(); ++index) {
        // A CR before an LF is dropped and the LF becomes the wanted end, so text already in CR LF
        // does not get its CR doubled; a lone CR stays.
        if (text[index] == '\n')
            converted += end;
        else if (!text.substr(index).starts_with("\r\n"))
            converted += text[index];
    }
    return converted;
}

/// Takes over what another program has copied since.
void followDesktop()
{
    const std::optional<std::string> outside = console() ? console()->clipboardText() : std::nullopt;
    auto& contents = clipboard().contents;
    // Compared with LF ends, the form storeText sends out, so that our own text coming back does
    // not wipe the other formats. Empty text from outside changes nothing.
    if (outside && !outside->empty() &&
        (!contents.contains(CF_TEXT) || *outside != withLineEnds(contents[CF_TEXT], "\n")))
        contents = {{CF_TEXT, withLineEnds(*outside, "\r\n")}};
}

void storeText(std::string_view text)
{
    clipboard().contents[CF_TEXT] = text;
    if (console())
        console()->setClipboardText(withLineEnds(text, "\n"));
}

} // namespace

/// Never destroyed, as the numbers are never given back.
std::vector<std::string>& registeredFormats()
{
    static auto& names = *new std::vector<std::string>;
    return names;
}

constexpr uint16_t kFirstRegisteredFormat = 0xC000;

void qv::user::resetClipboard()
{
    clipboard() = {};
}

bool OpenClipboard(HWND /*window*/)
{
    return !std::exchange(clipboard().open, true);
}

bool CloseClipboard()
{
    // Frees the blocks taken by SetClipboardData and those handed out by GetClipboardData, whose
    // handles must not be used afterwards.
    clipboard().blocks.clear();
    return std::exchange(clipboard().open, false);
}

bool EmptyClipboard()
{
    if (!clipboard().open)
        return false;
    clipboard().contents.clear();
    // Otherwise followDesktop would bring the old text back.
    if (console())
        console()->setClipboardText("");
    return true;
}

HGLOBAL SetClipboardData(uint16_t format, HGLOBAL block)
try {
    const Locked<char> locked(block);
    if (!clipboard().open || !locked)
        return {};
    const std::string_view bytes(locked.items().data(), locked.items().size());
    // Text ends at its first zero, or at the end of the block if there is none.
    if (format == CF_TEXT)
        storeText(bytes.substr(0, bytes.find('\0')));
    else
        clipboard().contents[format] = bytes;
    // Ownership passes only after the copy, so that a failure before this leaves the block with
    // the caller.
    clipboard().blocks.emplace_back(block);
    return block;
} catch (const std::bad_alloc&) {
    return {};
}

HGLOBAL GetClipboardData(uint16_t format)
try {
    if (!clipboard().open || !IsClipboardFormatAvailable(format))
        return {};
    const std::string& bytes = clipboard().contents[format];
    // Text gets one byte more, zeroed by GHND, as its terminator: abc takes 4 bytes.
    OwnedGlobal block(GlobalAlloc(GHND, bytes.size() + (format == CF_TEXT)));
    std::ranges::copy_n(bytes.begin(), block ? std::ssize(bytes) : 0,
                        Locked<char>(block.get()).items().begin());
    return clipboard().blocks.emplace_back(std::move(block)).get();
} catch (const std::bad_alloc&) {
    return {};
}

bool IsClipboardFormatAvailable(uint16_t format)
{
    followDesktop();
    return clipboard().contents.contains(format);
}

std::string qv::clipboardText()
{
    return IsClipboardFormatAvailable(CF_TEXT) ? clipboard().contents[CF_TEXT] : "";
}

void qv::setClipboardText(std::string_view text)
{
    // Other formats go too, as they belong to an earlier copy.
    clipboard().contents.clear();
    storeText(text);
}

uint16_t RegisterClipboardFormat(std::string_view name)
try {
    std::vector<std::string>& names = registeredFormats();
    const auto found = std::ranges::find_if(
        names, [name](const std::string& each) { return equalsIgnoringCase(each, name); });
    // Numbers run from 0xC000 to 0xFFFF, so 16384 names fit; a known name is still found when the
    // table is full.
    if (name.empty() || (found == names.end() && names.size() > UINT16_MAX - kFirstRegisteredFormat))
        return 0;
    if (found != names.end())
        return static_cast<uint16_t>(kFirstRegisteredFormat + (found - names.begin()));
    names.emplace_back(name);
    return static_cast<uint16_t>(kFirstRegisteredFormat + names.size() - 1);
} catch (const std::bad_alloc&) {
    return 0;
}

int GetClipboardFormatName(uint16_t format, char* buffer, int size)
{
    const std::vector<std::string>& names = registeredFormats();
    if (format < kFirstRegisteredFormat ||
        format - kFirstRegisteredFormat >= static_cast<int>(names.size()) || !buffer || size <= 0)
        return 0;
    return static_cast<int>(
        copyText({buffer, static_cast<size_t>(size)}, names[format - kFirstRegisteredFormat]));
}
