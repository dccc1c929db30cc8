#include "standins/host/script/player.h"

#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/script/dispatch.h"
#include "standins/host/script/variables.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string describe(MacroResult result)
{
    switch (result) {
    case MACRO_NOIMAGE:
        return "No image is open.";
    case MACRO_NOFFTDATA:
        return "The active image has no FFT data.";
    case MACRO_OPFAILED:
        return "The operation failed on this image.";
    default:
        return formatText("The statement failed with result %d.", result);
    }
}

struct Executor {
    void operator()(const FieldAssignment& assignment) { variables.assign(assignment); }
    void operator()(const ElementAssignment& assignment) { variables.assign(assignment); }

    void operator()(const Call& call)
    {
        const MacroCommand* command = findCommand(call.name);
        if (!command)
            throw UserError("Unknown statement " + call.name + ".");
        const MacroResult result = execute(*command, variables.bind(*command, call));
        checkForHiddenFailure();
        if (result < 0)
            throw UserError(describe(result));
        variables.storeResults();
        showChanges();
    }

    Variables variables;
};

void playLine(std::string_view line, Executor& executor)
{
    try {
        if (const std::optional<Statement> statement = parseLine(line))
            std::visit(executor, *statement);
    } catch (const std::bad_alloc&) {
        check(IMGERR_NOMEMORY);
    }
}

} // namespace

void Player::playFile(const std::string& path, PlayMode mode)
{
    const std::optional<std::string> script = readWholeFile(path);
    if (!script)
        throw UserError("Cannot read " + path + ": " + lastFileError() + ".");
    play(*script, path, mode);
}

void Player::play(std::string_view script, const std::string& name, PlayMode mode)
{
    const AtScopeEnd showEnd([] {
        app().tools.announceMarked();
        app().status.refresh();
    });
    const ScopedValue playing(playing_, true);
    mode_ = mode;
    stopped_ = false;
    app().status.refresh();
    if (script.starts_with(kByteOrderMark))
        script.remove_prefix(kByteOrderMark.size());

    Executor executor;
    int number = 0;
    for (const std::string_view line : splitLines(script)) {
        explaining(formatText("%s:%d", name.c_str(), ++number), [&] { playLine(line, executor); });
        if (stopped_)
            throw Cancelled();
    }
}

void Player::stop()
{
    stopped_ = true;
    waiting_ = false;
}

void Player::waitForStep(std::string_view prompt)
{
    if (!isInteractive() || stopped_)
        return;
    waiting_ = true;
    app().status.showPrompt(prompt);
    if (!runMessageLoop([this] { return !waiting_; }))
        stop();
    app().status.showPrompt("");
}

} // namespace qv::host
