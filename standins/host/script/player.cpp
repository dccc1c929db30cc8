/*
 * Plays a macro script in two passes: `parseScript` turns the whole text into statements and looks
 * up the command of each call, then an `Executor` runs them in order. A misspelt command on the
 * last line therefore ends the play before the first statement has done anything. Script variables
 * and the assignments noted for recording belong to the `Executor` and last for one play. `stop`
 * and `waitForStep` act while a statement is running, and reach the loops through `stopped_` and
 * `waiting_`.
 */
#include "standins/host/script/player.h"

#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/script/dispatch.h"
#include "standins/host/script/variables.h"
#include "standins/host/window/progress_display.h"

#include <map>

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

const MacroCommand& commandOf(const Call& call)
{
    const MacroCommand* command = findCommand(call.name);
    return command ? *command : throw UserError("Unknown statement " + call.name + ".");
}

/// A line of a script, checked before any line runs.
struct ParsedLine {
    // Counts from 1 and includes blank lines and comments, so that a message points to the right
    // line of the script.
    int number;
    // A view into the script, whose text must outlive the parsed lines.
    std::string_view text;
    Statement statement;
};

std::vector<ParsedLine> parseScript(std::string_view script, const std::string& name)
{
    std::vector<ParsedLine> lines;
    int number = 0;
    for (const std::string_view line : splitLines(script)) {
        ++number;
        explaining(formatText("%s:%d", name.c_str(), number), [&] {
            if (std::optional<Statement> statement = parseLine(line)) {
                // Called only for the error that an unknown name raises; the command is looked up
                // again when the line runs.
                if (const Call* call = std::get_if<Call>(&*statement))
                    commandOf(*call);
                lines.push_back({number, trimmed(line), std::move(*statement)});
            }
        });
    }
    return lines;
}

/// The variable that a value names, if it is one.
std::optional<std::string> variableOf(const Value& value)
{
    if (const Name* name = std::get_if<Name>(&value))
        return lowerCase(name->text);
    if (const Element* element = std::get_if<Element>(&value))
        return lowerCase(element->variable);
    return std::nullopt;
}

/// Runs the statements. One whose extension records nothing is recorded as it was played, after the
/// assignments to the variables that it names, so that a recording of the play repeats it; that includes
/// statements that found nothing to do, which do nothing again.
class Executor {
public:
    void run(const ParsedLine& line)
    {
        line_ = line.text;
        std::visit(*this, line.statement);
    }

    void operator()(const FieldAssignment& assignment)
    {
        variables_.assign(assignment);
        noteAssignment(assignment.variable);
    }

    void operator()(const ElementAssignment& assignment)
    {
        variables_.assign(assignment);
        noteAssignment(assignment.variable);
    }

    void operator()(const Call& call)
    {
        const MacroCommand& command = commandOf(call);
        // Taken before the call, because an extension hands over its statements while it executes.
        // The same count afterwards means that it recorded nothing.
        const size_t recorded = app().recorder.extensionStatements();
        const MacroResult result = execute(command, variables_.bind(command, call));
        checkForHiddenFailure();
        if (result < 0)
            throw UserError(describe(result));
        // Comes after the failure checks, so that a failed statement changes no script array.
        variables_.storeResults();
        // A step played interactively is recorded as the user left it, or not at all if cancelled.
        if (command.module && !app().player.isInteractive() &&
            app().recorder.extensionStatements() == recorded)
            recordAsPlayed(call);
        showChanges();
    }

private:
    void noteAssignment(const std::string& variable)
    {
        assignments_[lowerCase(variable)].emplace_back(line_);
    }

    // After `levels(0) = 5` and `levels(1) = 9`, a call that names `levels(1)` records both
    // assignments and then itself. The exchange empties the list, so the next such call adds only
    // assignments made since. Names that were not assigned to, such as constants, are not in the
    // map and add nothing.
    void recordAsPlayed(const Call& call)
    {
        for (const Value& value : call.arguments) {
            const std::optional<std::string> variable = variableOf(value);
            const auto assigned = variable ? assignments_.find(*variable) : assignments_.end();
            if (assigned != assignments_.end())
                app().recorder.add(std::exchange(assigned->second, {}));
        }
        app().recorder.add(line_);
    }

    Variables variables_;
    std::string_view line_;
    std::map<std::string, std::vector<std::string>> assignments_;
};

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
    // Declared before `playing` and so destroyed after it: the last refresh of the status comes
    // when the scoped change of `playing_` is over, also when an exception ends the play.
    const AtScopeEnd showEnd([] {
        app().tools.announceMarked();
        app().status.refresh();
    });
    const ScopedValue playing(playing_, true);
    mode_ = mode;
    stopped_ = false;
    app().status.refresh();
    // The mark would otherwise be read as part of the first statement.
    if (script.starts_with(kByteOrderMark))
        script.remove_prefix(kByteOrderMark.size());

    const std::vector<ParsedLine> lines = parseScript(script, name);
    Executor executor;
    for (const ParsedLine& line : lines) {
        explaining(formatText("%s:%d", name.c_str(), line.number), [&] {
            try {
                executor.run(line);
            } catch (const std::bad_alloc&) {
                check(IMGERR_NOMEMORY);
            }
        });
        // Tested after each statement, the last one included, so a stop takes effect between
        // statements and not in the middle of one.
        if (stopped_)
            throw Cancelled();
    }
}

void Player::stop()
{
    stopped_ = true;
    // Ends the message loop in `waitForStep`; without this the running statement would go on
    // waiting for its step.
    waiting_ = false;
}

void Player::waitForStep(std::string_view prompt)
{
    if (!isInteractive() || stopped_)
        return;
    waiting_ = true;
    app().status.showPrompt(prompt);
    // A loop that ends with false stops the whole play, so later steps return at once instead of
    // waiting again.
    if (!runMessageLoop([this] { return !waiting_; }))
        stop();
    app().status.showPrompt("");
}

} // namespace qv::host
