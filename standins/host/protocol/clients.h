#pragma once

#include "common/host.h"

#include <map>

namespace qv::host {

/// The procedures that extensions have registered. They may register and unregister while being called.
class Clients {
public:
    int16_t add(const ClientRegistration& registration);
    void remove(int16_t id) { clients_.erase(id); }

    /// Passes a window's message to the extensions and then to the tools; true when one consumed it.
    bool forward(HWND window, ClientStage stage, uint16_t message, WPARAM wParam, LPARAM lParam);
    bool forwardToTools(const MSG& message) { return call(CLIENT_TOOL, message, STAGE_AFTER); }

    void notify(uint16_t notification, HWND window, WPARAM wParam = 0, LPARAM lParam = 0);
    void notifyTools(uint16_t notification, HWND window);

    /// Sends `HOSTN_SERVICE`, except inside a notification: answering that would never end.
    void serviceRequested(HostService service, LPARAM argument);

private:
    bool call(ClientKind kind, const MSG& message, ClientStage stage);

    std::map<int16_t, ClientRegistration> clients_;
    int16_t latestId_ = 0;
    bool notifying_ = false;
};

} // namespace qv::host
