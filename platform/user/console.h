// Where the screen is shown and input comes from: a window on the desktop, the test driver, or nowhere.
// Windows work the same without a console; they merely get no input.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// Shows the screen in a window on the desktop. Answers why it cannot, or nothing when it can.
QV_PLATFORM std::optional<std::string> openDisplay();
QV_PLATFORM void closeDisplay();

/// Makes a top-level window fill the screen from now on. It loses its own caption and frame: the desktop's
/// window shows its title, and closing that sends it WM_CLOSE.
QV_PLATFORM void setMainWindow(HWND window);

/// Gives the screen another size; the main window follows, and the others stay within reach.
QV_PLATFORM void resizeDesktop(int width, int height);

class Console {
public:
    virtual ~Console() = default;

    /// Feeds the input that has arrived and shows what has changed. Called very often.
    virtual void poll() = 0;
    /// The same, but first waits for input, or until the timeout if there is one. False when none will come.
    virtual bool wait(std::optional<uint32_t> timeout) = 0;

    virtual void beep() = 0;
    virtual void setTitle(const std::string& /*title*/) {}
    /// None hides the pointer.
    virtual void showCursor(HCURSOR /*cursor*/) {}
    virtual void warpPointer(POINT /*point*/) {}

    /// Nothing when the console has no clipboard of its own.
    virtual std::optional<std::string> clipboardText() { return std::nullopt; }
    virtual void setClipboardText(const std::string& /*text*/) {}
};

/// The export OPENCONSOLE of backend.so: a new console, or null and the reason.
using OpenConsole = Console*(std::string* reason);

/// The console stays the caller's; null for none. Forgets all input, queued messages, timers without a
/// window, the pointer's state and the clipboard.
QV_PLATFORM void attachConsole(Console* console);

/// A console feeds input through these. They only queue it, so they are safe at any time.
QV_PLATFORM void feedPointer(POINT point);
QV_PLATFORM void feedButton(uint16_t button, bool down, bool secondClick = false);
QV_PLATFORM void feedWheel(int notches);
/// `character` is what the press types, if that is printable.
QV_PLATFORM void feedKey(uint16_t key, bool down, char16_t character = 0);
QV_PLATFORM void feedResize(int width, int height);
QV_PLATFORM void feedCloseRequest();

/// The characters of a UTF-8 text; those that 16 bits cannot hold are left out.
QV_PLATFORM std::u16string decodeText(std::string_view text);
/// The key that types a character.
QV_PLATFORM uint16_t keyForCharacter(char16_t character);

} // namespace qv
