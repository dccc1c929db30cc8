/*
 * Translates SDL's keyboard, text and mouse events into the calls that feed the windows. SDL
 * reports a key press and the text it types as two events, while the windows want them together,
 * so feed() holds a press in pressed_ until the next event shows whether text follows. Text takes
 * the held press along; any other event, or flush() at the end of the queue, sends it without a
 * character.
 */
#include "platform/backend/sdl_input.h"

#include "platform/user/console.h"
#include "platform/user/input.h"

namespace qv::backend {
namespace {

struct KeyName {
    SDL_Keycode code;
    uint16_t key;
};

/// The right Alt key is missing: on many keyboards it types characters.
constexpr KeyName kKeys[] = {{SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT},
                             {SDLK_RSHIFT, VK_SHIFT},    {SDLK_LCTRL, VK_CONTROL},
                             {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},
                             {SDLK_PAUSE, VK_PAUSE},     {SDLK_PAGEUP, VK_PRIOR},
                             {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_END, VK_END},
                             {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},
                             {SDLK_UP, VK_UP},           {SDLK_RIGHT, VK_RIGHT},
                             {SDLK_DOWN, VK_DOWN},       {SDLK_PRINTSCREEN, VK_SNAPSHOT},
                             {SDLK_INSERT, VK_INSERT},   {SDLK_DELETE, VK_DELETE},
                             {SDLK_KP_PLUS, VK_ADD},     {SDLK_KP_MINUS, VK_SUBTRACT}};

/// 0 for a key that means nothing to us unless it types.
uint16_t keyOf(SDL_Keycode code)
{
    // The table goes first because SDLK_DELETE is a small number, 127, and would otherwise be
    // looked up as a character below.
    if (const KeyName* name = std::ranges::find(kKeys, code, &KeyName::code); name != std::end(kKeys))
        return name->key;
    // Both sets of function keys are consecutive, so SDLK_F3 becomes VK_F1 + 2.
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<uint16_t>(VK_F1 + code - SDLK_F1);
    // The range is checked before the cast, which would cut a larger code down to some unrelated
    // character.
    return code > 0 && code <= UINT16_MAX ? keyForCharacter(static_cast<char16_t>(code)) : 0;
}

uint16_t buttonOf(uint8_t button)
{
    return button == SDL_BUTTON_LEFT     ? VK_LBUTTON
           : button == SDL_BUTTON_RIGHT  ? VK_RBUTTON
           : button == SDL_BUTTON_MIDDLE ? VK_MBUTTON
                                         : 0;
}

} // namespace

void InputFeeder::feed(const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT) {
        feedText(event.text.text);
        return;
    }
    // The held press must go out before this event is handled: a quick press and release would
    // otherwise arrive as release, then press.
    flush();
    switch (event.type) {
    case SDL_KEYDOWN:
        pressed_ = keyOf(event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        if (const uint16_t key = keyOf(event.key.keysym.sym))
            feedKey(key, false);
        break;
    case SDL_MOUSEMOTION:
        feedPointer(makePoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position goes first, so that the button acts where the click happened even if no
        // motion event came before it.
        feedPointer(makePoint(event.button.x, event.button.y));
        // Only the second click of a series counts as double; a third, with clicks at 3, is a
        // plain press again.
        feedButton(buttonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                   event.button.clicks == 2);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0)
            feedWheel(event.wheel.y);
        break;
    default:
        break;
    }
}

void InputFeeder::flush()
{
    // Clearing pressed_ while reading it keeps a second flush from repeating the press.
    if (const uint16_t key = std::exchange(pressed_, 0))
        feedKey(key, true);
}

void InputFeeder::feedText(const char* text)
{
    // With Control a key is a command, whatever the keyboard layout would make of it.
    if (SDL_GetModState() & KMOD_CTRL && pressed_)
        return;
    for (const char16_t character : decodeText(text)) {
        // Only the first character goes with the held key. If one press types "äb", the key
        // carries "ä" and "b" follows as a VK_CHARACTER of its own.
        const uint16_t key = std::exchange(pressed_, 0);
        feedKey(key ? key : VK_CHARACTER, true, character);
        // A real key is released by its own SDL_KEYUP; VK_CHARACTER has no such event and is
        // released here.
        if (!key)
            feedKey(VK_CHARACTER, false);
    }
}

} // namespace qv::backend
