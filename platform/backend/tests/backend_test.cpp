/*
 * Tests the display from the outside, with SDL's dummy driver in place of a desktop. Events are
 * pushed into SDL's own queue and the effects are read back from the window procedure, the window
 * surface and the clipboard. The driver is chosen through the environment, which has to be set
 * before openDisplay().
 */
#include "platform/user/console.h"
#include "platform/user/user.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace {

using namespace qv;

std::u16string typed;

LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        typed += wParam;
    return DefWindowProc(window, message, wParam, lParam);
}

void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

TEST(Display, SaysWhyItCannotOpen)
{
    // With x11 demanded and no display named, SDL has nothing to connect to, even if the tests run
    // on a desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        unsetenv(name);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_THAT(openDisplay(), testing::Optional(testing::HasSubstr("DISPLAY")));
}

TEST(Display, ShowsTheMainWindowAndBringsItTextAndTheRequestToClose)
{
    // Naming the driver matters: the dummy one shows nothing and is accepted only when asked for.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(openDisplay(), std::nullopt);
    const AtScopeEnd close(closeDisplay);
    const WNDCLASS description{
        .lpfnWndProc = procedure, .hbrBackground = stockBrush(RGB(1, 2, 3)), .lpszClassName = "Main"};
    RegisterClass(&description);
    const HWND window = CreateWindow("Main", "Title", WS_VISIBLE, 0, 0, 10, 10, {}, {}, {});
    setMainWindow(window);
    processWaitingMessages();

    push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_a}}});
    push({.text = {.type = SDL_TEXTINPUT, .text = "äb"}});
    // The keypad's Enter brings no text event, yet must still arrive as '\r'.
    push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_KP_ENTER}}});
    runMessageLoop([] { return typed.ends_with('\r'); });
    EXPECT_EQ(typed, u"äb\r");

    // This event is no input; it only gives WaitMessage() something to wake up for, so that the
    // picture can be checked afterwards.
    push({.type = SDL_USEREVENT});
    WaitMessage();
    SDL_Window* shown = SDL_GetWindowFromID(1);
    const SDL_Surface* surface = SDL_GetWindowSurface(shown);
    EXPECT_STREQ(SDL_GetWindowTitle(shown), "Title");
    // The window was created 10 by 10, so this holds only if the main window is stretched over the
    // whole surface.
    EXPECT_EQ(clientRect(window), makeRect(0, 0, surface->w, surface->h));
    // The last pixel is the bottom right corner. RGB(1, 2, 3) must appear there with red in the
    // highest of the three bytes.
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[surface->w * surface->h - 1], 0x010203U);

    setClipboardText("a\r\nb");
    EXPECT_STREQ((Owned<char*, SDL_free>(SDL_GetClipboardText()).get()), "a\nb");
    SDL_SetClipboardText("c\nd");
    EXPECT_EQ(clipboardText(), "c\r\nd");

    push({.type = SDL_QUIT});
    EXPECT_TRUE(runMessageLoop([window] { return !IsWindow(window); }));
}

} // namespace
