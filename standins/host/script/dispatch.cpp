/*
 * Routes one command to whoever runs it: `execute` calls the extension's entry when the command
 * has a module and the host's own statement otherwise. `runHostCommand` puts an outside program's
 * message through the same path, but copies its argument block first and turns a failure into a
 * result instead of letting it escape.
 */
#include "standins/host/script/dispatch.h"

#include "common/extension.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/script/host_statements.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

MacroResult runInExtension(const MacroCommand& command, const MacroArgBlock& arguments)
{
    const auto run =
        explaining(command.name, [&] { return app().extensions.statementEntry(command.module); });
    std::array<char, kMacroTitleSize> title{};
    MacroExecBlock exec{showProgress, toParam(title.data())};
    const MacroResult result = run(app().frame, command.code, &arguments, &exec);
    app().recorder.operationEnded();
    return result;
}

/// An outside program's block holds only the cells that it counts, and says nothing of its arrays.
MacroArgBlock copyOf(const MacroArgBlock* given)
{
    MacroArgBlock block{};
    // The count is clamped before it sizes the copy: -5 becomes 0, and the cells past it stay zero
    // from the initialisation.
    block.count = std::clamp<int16_t>(given->count, 0, kMaxMacroArguments);
    std::copy_n(given->cells.begin(), block.count, block.cells.begin());
    return block;
}

} // namespace

MacroResult execute(const MacroCommand& command, const MacroArgBlock& arguments)
{
    if (command.module)
        return runInExtension(command, arguments);
    runHostStatement(command.code, arguments);
    return MACRO_OK;
}

LRESULT runHostCommand(WPARAM code, LPARAM arguments)
{
    const MacroCommand* command = findCommand(static_cast<uint16_t>(code));
    const auto* given = pointerFrom<const MacroArgBlock>(arguments);
    if (!command || !command->automated || !given)
        return MACRO_BADCODE;

    // Stands as the answer when `execute` throws inside `attempt`.
    MacroResult result = MACRO_FAILED;
    attempt([&] {
        result = execute(*command, copyOf(given));
        checkForHiddenFailure();
    });
    showChanges();
    return result;
}

} // namespace qv::host
