/*
 * Writes captures and option changes as macro statements and sends their text to the main window.
 * The wParam of the message tells an assignment (1) from a statement (0). A capture of an area or
 * the screen first assigns to qvRect and then records the call that uses it, so the order of these
 * messages matters.
 */
#include "acquisition/frontends/shotbox/recording.h"

#include "acquisition/frontends/shotbox/settings.h"
#include "common/host.h"
#include "extensions/kit/statements.h"
#include "platform/user/queue.h"

namespace qv::shotbox {
namespace {

constexpr WPARAM kAssignment = 1;

void assign(const std::string& line)
{
    // SendMessage() returns only after the message is handled, so the pointer into the string
    // stays valid long enough.
    SendMessage(state().mainWindow, WM_HOSTRECORDMACRO, kAssignment, toParam(line.c_str()));
}

void record(const std::string& statement)
{
    SendMessage(state().mainWindow, WM_HOSTRECORDMACRO, 0, toParam(statement.c_str()));
}

int cursorFlag()
{
    return state().settings.captureCursor != 0 ? 1 : 0;
}

} // namespace

void recordAreaCapture(const RECT& rect)
{
    assign(formatText("qvRect.left=%d", rect.left));
    assign(formatText("qvRect.top=%d", rect.top));
    assign(formatText("qvRect.right=%d", rect.right));
    assign(formatText("qvRect.bottom=%d", rect.bottom));
    record(formatText("QvCapArea(qvRect,%d)", cursorFlag()));
}

void recordScreenCapture()
{
    // Only the left edge is assigned: -1 marks the whole screen, and the other three fields are
    // left out.
    assign("qvRect.left=-1");
    record(formatText("QvCapArea(qvRect,%d)", cursorFlag()));
}

void recordWindowCapture(bool client)
{
    const std::string& title = state().lastTitle;
    const int which = client ? 1 : 0;
    // Without a usable title the first argument is the number 0 instead of a quoted string.
    if (title.empty() || title.find('"') != std::string::npos)
        record(formatText("QvCapWindow(0, %d, %d)", which, cursorFlag()));
    else
        record(formatText("QvCapWindow(\"%s\", %d, %d)", title.c_str(), which, cursorFlag()));
}

void recordFileAndHotKey()
{
    const Settings& settings = state().settings;
    const kit::FormatEntry* format = currentFormat();
    record(formatText("QvCapFile(\"%s\", \"%s\", \"%s\", %d)", format ? format->pattern.c_str() : "",
                      captureDirectory().c_str(), settings.nameTemplate.c_str(), state().counter));
    // The modifiers are split into three flags: Alt and Shift together give 1, 0, 1.
    record(formatText("QvCapHotKey(\"%s=%d\", %d, %d, %d)", hotKeyName().c_str(), settings.hotKey,
                      settings.hotKeyModifiers & kAlt ? 1 : 0, settings.hotKeyModifiers & kCtrl ? 1 : 0,
                      settings.hotKeyModifiers & kShift ? 1 : 0));
}

} // namespace qv::shotbox
