#pragma once

#include "platform/kernel/scope.h"

#include <SDL.h>

namespace qv::backend {

/// A short tone, or silence on a machine without sound. The device is open only while it sounds, since an
/// open one keeps a thread busy.
class Beeper {
public:
    static constexpr uint32_t kLifetime = 500;

    void beep();
    bool sounding() const { return bool(device_); }
    void closeWhenDone();

private:
    Owned<SDL_AudioDeviceID, SDL_CloseAudioDevice> device_;
    uint64_t started_ = 0;
    bool mute_ = false;
};

} // namespace qv::backend
