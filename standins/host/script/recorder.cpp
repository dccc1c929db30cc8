/*
 * Gathers a macro's text line by line while `recording_` is set, and tells the undo history
 * whether an extension's change got a statement. The text outlasts `stop`, so it can still be
 * saved afterwards.
 */
#include "standins/host/script/recorder.h"

#include "platform/kernel/file.h"
#include "standins/host/application.h"
#include "standins/host/user_error.h"
#include "standins/host/window/main_window.h"

namespace qv::host {

void Recorder::start()
{
    // Must be set before the selection's statements are added, because `add` drops lines while
    // nothing is being recorded.
    recording_ = true;
    text_.clear();
    const Document* document = app().workspace.active();
    if (document && document->selection().shape != ARZSHAPE_NONE)
        add(document->selection().statements());
    app().status.refresh();
}

void Recorder::stop()
{
    recording_ = false;
    // Whoever needs the file's name has to read it before stopping.
    destination.clear();
    app().status.refresh();
}

void Recorder::add(std::string_view line)
{
    if (!recording_)
        return;
    for (const char c : line)
        text_ += c == '\n' || c == '\r' ? ' ' : c;
    text_ += '\n';
}

void Recorder::add(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        add(line);
}

void Recorder::expectStatementFor(Document& document)
{
    document.undo.setLatestRecorded(false);
    changedWindow_ = document.window;
    // Posted, not sent, so it is handled only after the running code has returned to the message
    // loop.
    PostMessage(app().frame, WM_OPERATIONDONE);
}

void Recorder::addFromExtension(std::string_view line)
{
    // Counted even when nothing is being recorded: the player compares counts to learn whether an
    // extension handed over a statement.
    ++extensionStatements_;
    add(line);
    if (Document* changed = app().workspace.inWindow(changedWindow_))
        changed->undo.setLatestRecorded(true);
}

void Recorder::save(const std::string& path) const
{
    if (!writeWholeFile(path, text_))
        throw UserError("Cannot write " + path + ": " + lastFileError() + ".");
}

} // namespace qv::host
