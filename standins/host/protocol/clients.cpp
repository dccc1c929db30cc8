/*
 * Keeps the registered client procedures by id and passes messages to them, one kind at a time.
 * Every route ends in one private call, which stops at the first client that consumes a message
 * and lets only a few mouse messages be consumed. Notifications take the same route but set a flag
 * first, so that services requested while they run are not announced in turn.
 */
#include "standins/host/protocol/clients.h"

#include "standins/host/application.h"

namespace qv::host {
namespace {

/// A release is for everybody: it ends whatever each of them began.
constexpr bool canBeConsumed(uint16_t message)
{
    return message == WM_SETCURSOR || message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK;
}

} // namespace

int16_t Clients::add(const ClientRegistration& registration)
{
    if (!registration.procedure || clients_.size() == INT16_MAX)
        return -1;
    // Ids run from 1 to 32767 and then start again: 32767 % 32767 + 1 is 1. An id still in use
    // makes emplace fail and the next is tried; the size check above ensures that one is free.
    do
        latestId_ = static_cast<int16_t>(latestId_ % INT16_MAX + 1);
    while (!clients_.emplace(latestId_, registration).second);
    return latestId_;
}

bool Clients::forward(HWND window, ClientStage stage, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const MSG forwarded{window, message, wParam, lParam};
    // The tools are not asked once an extension has consumed the message.
    return call(CLIENT_EXTENSION, forwarded, stage) || call(CLIENT_TOOL, forwarded, stage);
}

void Clients::notify(uint16_t notification, HWND window, WPARAM wParam, LPARAM lParam)
{
    const ScopedValue inside(notifying_, true);
    forward(window, STAGE_AFTER, notification, wParam, lParam);
}

void Clients::notifyTools(uint16_t notification, HWND window)
{
    const ScopedValue inside(notifying_, true);
    call(CLIENT_TOOL, {window, notification}, STAGE_AFTER);
}

void Clients::serviceRequested(HostService service, LPARAM argument)
{
    const Document* active = app().workspace.active();
    if (!notifying_)
        notify(HOSTN_SERVICE, active ? active->window : app().frame, service, argument);
}

bool Clients::call(ClientKind kind, const MSG& message, ClientStage stage)
{
    // The loop runs over a copy, so a procedure may add or remove clients without upsetting it.
    // One removed meanwhile is skipped by the lookup in the live map; one added meanwhile waits
    // for the next message.
    for (const auto& [id, client] : std::map(clients_)) {
        if (client.kind != kind || !clients_.contains(id))
            continue;
        const LRESULT answer =
            client.procedure(message.hwnd, id, stage, message.message, message.wParam, message.lParam);
        // Only the low word of the answer counts, and for other messages it is ignored, so that
        // all clients of the kind see them.
        if (LOWORD(answer) != 0 && canBeConsumed(message.message))
            return true;
    }
    return false;
}

} // namespace qv::host
