#pragma once

#include "extensions/kit/services.h"

namespace qv::kit {

/// A procedure's registration with the host.
class Client {
public:
    constexpr explicit Client(ClientProc procedure, ClientKind kind = CLIENT_EXTENSION)
        : registration_{kind, procedure}
    {
    }

    bool isRegistered() const { return id_ >= 0; }

    /// Neither does anything the second time.
    void join()
    {
        if (!isRegistered())
            id_ = static_cast<int16_t>(request(SVC_REGISTERCLIENT, toParam(&registration_)));
    }

    void leave()
    {
        if (isRegistered())
            request(SVC_UNREGISTERCLIENT, std::exchange(id_, kNone));
    }

    /// For `HOSTN_UNREGISTERED`.
    void forget() { id_ = kNone; }

private:
    static constexpr int16_t kNone = -1;

    ClientRegistration registration_;
    int16_t id_ = kNone;
};

} // namespace qv::kit
