// The controls of the timed dialog: where the files of a series go, how many there are and how far apart,
// and its start.

#include "acquisition/frontends/grabdesk/capture_dialog.h"
#include "acquisition/frontends/grabdesk/controls.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "acquisition/frontends/grabdesk/timed_series.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/statements.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <algorithm>
#include <cstring>

namespace qv::grabdesk {
namespace {

// The characters a prefix may keep. Letters stand here in upper case only, so filteredPrefix() has
// to raise a character before it looks it up.
constexpr std::string_view kPrefixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_`~!@#$%^&(){}";
constexpr size_t kLongestName = 8;
constexpr int kLastFileNumber = 32767;
constexpr int kTimeDigits = 3;
constexpr int kLongestDirectory = 119;

// What the dialog holds between messages. The frame count waits here in 32 bits because the field
// takes up to 999999 while the settings hold it in 16; start() copies it over only after
// namesFit() has accepted it.
struct Typing {
    // Set while the code itself changes the edit fields, so that the EN_CHANGE this causes does
    // not lead back into filter().
    bool filtering = false;
    int32_t frames = 0; ///< as typed, which may be more than a series can number
};

Typing typing;

AcqSettings& settings()
{
    return dialog().settings();
}

HWND window()
{
    return dialog().window;
}

// Prefix and number share 8 characters, so a one-digit number leaves 7 and a two-digit number
// leaves 6. This looks at the count in the settings and not at the base number, so namesFit()
// still has to measure the real names.
size_t prefixLimit()
{
    return settings().frames <= 9 ? 7 : 6;
}

std::string textOf(int id, size_t most)
{
    std::string text = GetWindowText(GetDlgItem(window(), id));
    if (text.size() > most)
        text.resize(most);
    return text;
}

/// Upper case, and only the characters that a file name of a series may have.
std::string filteredPrefix(std::string_view typed)
{
    std::string kept;
    for (const char c : typed) {
        const char upper = upperCase(c);
        if (kPrefixCharacters.find(upper) != std::string_view::npos)
            kept += upper;
    }
    return kept;
}

std::string digitsOf(std::string_view typed)
{
    std::string kept;
    std::ranges::copy_if(typed, std::back_inserter(kept), [](char c) { return c >= '0' && c <= '9'; });
    return kept;
}

/// Puts back what the filter keeps, with the caret one place back, when it dropped a character.
void filter(int id)
{
    const std::string typed = textOf(id, id == kPrefix ? 7 : kTimeDigits);
    const std::string kept = id == kPrefix ? filteredPrefix(typed) : digitsOf(typed);
    // The comparison is with the whole text of the field, not the shortened copy, so a text over
    // the limit is also put back, even when each of its characters is allowed.
    if (kept == GetWindowText(GetDlgItem(window(), id)))
        return;
    // Read before the text is replaced, because the replacement moves the caret. The high word is
    // the end of the selection.
    const auto caret = static_cast<int>(HIWORD(SendDlgItemMessage(window(), id, EM_GETSEL)));
    typing.filtering = true;
    SetDlgItemText(window(), id, kept);
    typing.filtering = false;
    // With an "a" typed inside "12", typed is "1a2", kept is "12" and the caret was at 2; one
    // dropped character makes it 1, between the digits again. A letter that was only raised to
    // upper case drops nothing and leaves the caret where it was.
    const int dropped = static_cast<int>(typed.size() - kept.size());
    const int back = std::clamp(caret - dropped, 0, static_cast<int>(kept.size()));
    SendDlgItemMessage(window(), id, EM_SETSEL, 0, MAKELONG(back, back));
}

void showText(int id, std::string_view text)
{
    SetDlgItemText(window(), id, text);
}

void browse()
{
    FileRequest request{window()};
    request.title = text(kPrefixTitle);
    request.types = {{std::string(text(kPrefixFilter)) + "(*.TIF)", "*.TIF"}};
    request.defaultExtension = ".TIF";
    request.fileName = settings().prefix;
    request.directory = settings().directory;
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileName(request))
        return;
    std::string directory(directoryOf(request.path));
    // A lone separator is the root and stays. "C:\" becomes "C:", and seriesPrefix() adds the
    // separator again.
    if (directory.size() > 1 && (directory.ends_with('/') || directory.ends_with('\\')))
        directory.pop_back();
    // "my scan.tif" gives "MYSCAN", as the blank is not an allowed character; the next step cuts
    // "HOLIDAY" to "HOLIDA" when the settings ask for more than 9 frames.
    std::string prefix = filteredPrefix(withoutExtension(fileNameOf(request.path)));
    prefix.resize(std::min(prefix.size(), prefixLimit()));
    copyText(settings().directory, directory);
    copyText(settings().prefix, prefix);
    typing.filtering = true;
    showText(kPath, settings().directory);
    showText(kPrefix, settings().prefix);
    typing.filtering = false;
}

// An empty field counts as 0, and three digits give at most 999, which fits 16 bits.
int16_t timeField(int id)
{
    return static_cast<int16_t>(leadingInteger(textOf(id, kTimeDigits)).value_or(0));
}

/// The names of the first and the last file fit 8 characters, and the last number 16 bits.
bool namesFit()
{
    const AcqSettings& record = settings();
    // The sum is made in 32 bits, so that even 9999 + 999999 - 1 reaches the comparison without
    // overflow.
    const int last = record.baseNumber + typing.frames - 1;
    if (last > kLastFileNumber) {
        complain(text(kNumberTooLarge));
        return false;
    }
    const std::string first = formatText("%s%d", record.prefix, record.baseNumber);
    // The number can grow a digit on the way: "SAMPLE" from 95 with 10 frames ends at 104, so
    // SAMPLE95 fits but SAMPLE104 has 9 characters and the start is refused.
    const std::string final = formatText("%s%d", record.prefix, last);
    if (first.size() <= kLongestName && final.size() <= kLongestName)
        return true;
    complain(formatText(text(kNameTooLong), (final.size() > first.size() ? final : first).c_str()));
    return false;
}

/// The first file is made empty, asking before it replaces one, so that a directory that cannot take it
/// shows now.
bool firstFileMade(const Series& series)
{
    const std::string path = formatText("%s%d.TIF", seriesPrefix(series).c_str(), series.baseNumber);
    if (pathExists(path) && MessageBox(window(), formatText(text(kOverwriteFirst), path.c_str()),
                                       text(kCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!writeWholeFile(path, {})) {
        complain(text(kNoFile));
        return false;
    }
    return true;
}

void start()
{
    // The same command is posted again after live has been stopped, so the start begins afresh
    // from a later message; timedCommand() brings it back here.
    if (dialog().live) {
        stopLive();
        PostMessage(window(), WM_COMMAND, kTimedStart);
        return;
    }
    AcqSettings& record = settings();
    // filter() changes only the fields, so the texts are fetched here. They go into the settings
    // before the check because namesFit() reads the prefix there, and they stay there when the
    // start is refused.
    copyText(record.prefix, textOf(kPrefix, 7));
    copyText(record.directory, textOf(kPath, kLongestDirectory));
    if (!namesFit())
        return;
    record.frames = static_cast<int16_t>(typing.frames);
    record.hours = timeField(kHours);
    record.minutes = timeField(kMinutes);
    record.seconds = timeField(kSeconds);
    // The hours are widened before the multiplication, as 999 hours are 3596400 seconds. 1 minute
    // and 30 seconds give 90.
    record.interval = record.seconds + record.minutes * 60 + int32_t{record.hours} * 3600;
    // The driver refuses a short interval too, but only after the first file would have been emptied.
    if (record.interval < 2)
        return complain(text(kIntervalTooShort));
    const Series series{record.directory, record.prefix, record.baseNumber, record.frames, record.interval};
    if (!firstFileMade(series))
        return;
    ShowWindow(window(), SW_HIDE);
    // This returns only when the status dialog has closed, so the local series outlives its use
    // and the window stays hidden meanwhile.
    runSeries(window(), series);
    // The statement is recorded whatever the outcome, since runSeries() hands none back.
    kit::record(formatText("QvAcqTimed(%s, %s, %d, %d, %ld)", record.directory, record.prefix,
                           record.baseNumber, record.frames, static_cast<long>(record.interval)));
    ShowWindow(window(), SW_SHOW);
}

} // namespace

void setUpTimed()
{
    AcqSettings& record = settings();
    // Filtering counts as on until the last line, because filling the fields below raises
    // EN_CHANGE too.
    typing = Typing{true, record.frames};
    SendDlgItemMessage(window(), kPrefix, EM_LIMITTEXT, prefixLimit());
    SendDlgItemMessage(window(), kPath, EM_LIMITTEXT, 120);
    showText(kPath, record.directory);
    kit::setNumber(window(), kFrames, record.frames, 1, 999999);
    kit::setNumber(window(), kBaseNumber, record.baseNumber, 0, 9999);
    showText(kPrefix, record.prefix);
    for (const int id : {kHours, kMinutes, kSeconds})
        SendDlgItemMessage(window(), id, EM_LIMITTEXT, kTimeDigits);
    showText(kHours, std::to_string(static_cast<uint16_t>(record.hours)));
    showText(kMinutes, std::to_string(static_cast<uint16_t>(record.minutes)));
    showText(kSeconds, std::to_string(static_cast<uint16_t>(record.seconds)));
    record.externalTrigger = 0;
    typing.filtering = false;
}

bool timedCommand(int id, int notification)
{
    // The commands are taken only while the dialog is open in its timed form; false leaves them to
    // the caller.
    if (!dialog().isCommand(kTimedCommand))
        return false;
    switch (id) {
    case kPrefix:
    case kHours:
    case kMinutes:
    case kSeconds:
        if (notification == EN_CHANGE && !typing.filtering)
            filter(id);
        return true;
    case kFrames:
        // The count is taken over when an edit or a spin ends, not at each key, so a half-typed
        // number never gets here.
        if (notification == NUMN_SPINRELEASE || notification == NUMN_EDITEND)
            typing.frames = static_cast<int32_t>(kit::numberIn(window(), kFrames));
        return true;
    case kBaseNumber:
        if (notification == NUMN_SPINRELEASE || notification == NUMN_EDITEND)
            settings().baseNumber = kit::wholeNumberIn(window(), kBaseNumber);
        return true;
    case kBrowse:
        browse();
        return true;
    case kTimedStart:
        start();
        return true;
    default:
        return false;
    }
}

} // namespace qv::grabdesk
