// Turns SDL's mouse and keyboard events into input for the windows.
#pragma once

#include <SDL.h>

namespace qv::backend {

class InputFeeder {
public:
    /// Ignores events that are no input.
    void feed(const SDL_Event& event);
    /// To be called when no more events are waiting.
    void flush();

private:
    void feedText(const char* text);

    /// A press is held back, because the text that it types comes as the next event.
    uint16_t pressed_ = 0;
};

} // namespace qv::backend
