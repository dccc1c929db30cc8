/*
 * Turns statuses into exceptions, and exceptions into what the user sees. `check` throws and
 * `attempt` catches around a whole action. Failures that nobody returns gather in `hiddenReason`
 * until `checkForHiddenFailure` throws them.
 */
#include "standins/host/failures.h"

#include "platform/dialogs/message_box.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"

namespace qv::host {
namespace {

std::optional<MessageBoxHook> messageHook;
std::optional<std::string> hiddenReason;

int keepMessage(std::string_view text, std::string_view /*caption*/, uint16_t style)
{
    noteHiddenFailure(text);
    return cautiousAnswer(style);
}

Status takeFailureOf(const char* library, const char* entry)
{
    // A library that is not loaded, or lacks the entry, counts as having no failure; asking does
    // not load it.
    const auto take = findExport<Status()>(GetModuleHandle(library), entry);
    return take ? take() : IMG_OK;
}

std::string describe(Status status)
{
    switch (status) {
    case IMGERR_BADARG:
        return "The operation does not support this size, element or value.";
    case IMGERR_BADTYPE:
        return "The operation does not support this type of image.";
    case IMGERR_BADIMAGE:
    case IMGERR_NOACCESS:
        return "The image cannot be opened.";
    case IMGERR_TOOSMALL:
    case IMGERR_BADSIZE:
        return "The operation does not support this size of image.";
    case IMGERR_NOMEMORY:
        return "There is not enough memory.";
    default:
        return formatText("The operation failed with status %d.", status);
    }
}

void showError(const std::string& text)
{
    MessageBox(GetActiveWindow(), text, kTitle, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void check(Status status)
{
    // Cancelling has its own exception, which `attempt` shows in the status line instead of a
    // message box.
    if (status == IMGERR_CANCELLED)
        throw Cancelled();
    if (status < 0)
        throw UserError(describe(status));
}

bool attempt(const std::function<void()>& action)
{
    // Only these three kinds are handled; another exception passes through to the caller.
    try {
        action();
        return true;
    } catch (const Cancelled& cancelled) {
        app().status.showMessage(cancelled.what());
    } catch (const UserError& error) {
        showError(error.what());
    } catch (const std::bad_alloc&) {
        showError(describe(IMGERR_NOMEMORY));
    }
    return false;
}

void showFailure(const std::string& reason)
{
    showError(reason);
}

void noteHiddenFailure(std::string_view reason)
{
    // The first reason is kept until it is taken, and later ones are ignored.
    if (!hiddenReason)
        hiddenReason = reason;
}

void checkForHiddenFailure()
{
    // Both libraries are asked before anything can throw. Otherwise a noted reason would leave
    // their failures to turn up in a later, unrelated check.
    const Status filter = takeFailureOf("VEXFLT.DLL", "FLTTAKEFAILURE");
    const Status operation = takeFailureOf("VEXOP.DLL", "OPTAKEFAILURE");
    // The exchange empties the reason before the throw, so it is reported once.
    if (const auto message = std::exchange(hiddenReason, std::nullopt))
        throw UserError(*message);
    check(filter);
    check(operation);
}

void treatMessageBoxesAsFailures(bool on)
{
    // Switching either way drops a reason left from before.
    hiddenReason.reset();
    messageHook.reset();
    if (on)
        messageHook.emplace(keepMessage);
}

} // namespace qv::host
