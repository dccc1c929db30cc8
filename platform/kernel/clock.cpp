/*
 * Serves real time from a steady clock until useVirtualClock fills virtualTime, which from then on
 * is the only source.
 */
#include "platform/kernel/clock.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

const auto start = std::chrono::steady_clock::now();
std::optional<uint64_t> virtualTime;
void (*pollHook)() = nullptr;

} // namespace

uint32_t GetTickCount()
{
    // Without this step, a loop that waits for the tick count to change would never end on a
    // virtual clock.
    if (virtualTime)
        ++*virtualTime;
    // Runs before the time is read, so time that the hook passes is included.
    if (pollHook)
        pollHook();
    return static_cast<uint32_t>(qv::milliseconds());
}

namespace qv {

uint64_t milliseconds()
{
    if (virtualTime)
        return *virtualTime;
    return (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1);
}

void setPollHook(void (*hook)())
{
    pollHook = hook;
}

void useVirtualClock()
{
    virtualTime = milliseconds();
}

bool clockIsVirtual()
{
    return virtualTime.has_value();
}

void passTime(uint32_t duration)
{
    if (virtualTime)
        *virtualTime += duration;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(duration));
}

} // namespace qv
