#include "platform/kernel/handle_table.h"
#include "platform/user/hook.h"
#include "platform/user/internal/events.h"

#include <list>

using namespace qv;
using namespace qv::user;

namespace {

struct Hook {
    HHOOK handle;
    int16_t kind;
    HOOKPROC procedure;
    HINSTANCE module;
    HTASK task;  ///< whose input it sees; none: every task's
    HTASK owner; ///< that set it
};

struct Hooks {
    std::list<Hook> chain; ///< newest first
    uint16_t latestHandle = 0;
    Tally census{"hook"};
};

Hooks& hooks()
{
    static auto& all = *new Hooks;
    return all;
}

std::list<Hook>::iterator find(HHOOK handle)
{
    return std::ranges::find(hooks().chain, handle, &Hook::handle);
}

bool applies(const Hook& hook, int16_t kind)
{
    return hook.kind == kind && (!hook.task || hook.task == GetCurrentTask());
}

/// The first hook from `position` on that applies to the running task.
LRESULT callFrom(std::list<Hook>::iterator position, int16_t kind, int16_t code, WPARAM wParam, LPARAM lParam)
{
    const auto end = hooks().chain.end();
    position = std::find_if(position, end, [kind](const Hook& hook) { return applies(hook, kind); });
    return position == end ? 0 : position->procedure(code, wParam, lParam);
}

void removeWhere(const std::function<bool(const Hook&)>& matches)
{
    for (size_t removed = std::erase_if(hooks().chain, matches); removed > 0; --removed)
        hooks().census.remove();
}

void forgetHooksOfModule(HINSTANCE module)
{
    removeWhere([module](const Hook& hook) { return hook.module && hook.module == module; });
}

} // namespace

namespace qv::user {

LRESULT callKeyboardHooks(int16_t code, WPARAM key, LPARAM keyData)
{
    return callFrom(hooks().chain.begin(), WH_KEYBOARD, code, key, keyData);
}

void forgetHooksOfTask(HTASK task)
{
    removeWhere([task](const Hook& hook) { return hook.owner == task || hook.task == task; });
}

} // namespace qv::user

HHOOK SetWindowsHookEx(int16_t kind, HOOKPROC procedure, HINSTANCE module, HTASK task)
try {
    if (kind != WH_KEYBOARD || !procedure)
        return {};
    // Only once a hook is set, so that a program without hooks leaves the loader alone.
    [[maybe_unused]] static const bool watching = (onModuleUnload(forgetHooksOfModule), true);
    HHOOK handle;
    do
        handle.value = ++hooks().latestHandle;
    while (!handle || find(handle) != hooks().chain.end());
    hooks().chain.push_front({handle, kind, procedure, module, task, GetCurrentTask()});
    hooks().census.add();
    return handle;
} catch (const std::bad_alloc&) {
    return {};
}

bool UnhookWindowsHookEx(HHOOK hook)
{
    const auto found = find(hook);
    if (found == hooks().chain.end())
        return false;
    hooks().chain.erase(found);
    hooks().census.remove();
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, int16_t code, WPARAM wParam, LPARAM lParam)
{
    const auto found = find(hook);
    if (found == hooks().chain.end())
        return 0;
    return callFrom(std::next(found), found->kind, code, wParam, lParam);
}
