#include "automation/telvane/tracked_windows.h"

#include "automation/telvane/registration.h"
#include "common/tovimmgr.h"
#include "platform/kernel/memory.h"
#include "platform/user/queue.h"

#include <cstring>
#include <string>

namespace qv::telvane {
namespace {

/// The title as a record keeps it: at most 31 characters.
std::string recordedTitle(HWND window)
{
    std::string title = GetWindowText(window);
    title.resize(std::min(title.size(), sizeof(TrackedWindow::title) - 1));
    return title;
}

} // namespace

void trackWindow(HWND window)
{
    auto* record = static_cast<TrackedWindow*>(IMALLOC(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TrackedWindow)));
    if (!record)
        return;
    record->window = window;
    const std::string title = recordedTitle(window);
    std::memcpy(record->title, title.c_str(), title.size() + 1);
    record->next = registration().tracked;
    registration().tracked = record;
}

void closeTrackedWindows()
{
    TrackedWindow*& head = registration().tracked;
    while (TrackedWindow* record = head) {
        head = record->next;
        // A window that was retitled, or whose handle went to another window, is not ours to close.
        if (IsWindow(record->window) && recordedTitle(record->window) == record->title)
            SendMessage(record->window, WM_CLOSE);
        IMFREE(record);
    }
}

} // namespace qv::telvane
