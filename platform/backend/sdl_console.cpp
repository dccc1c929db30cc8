/*
 * Implements the platform's console on one SDL window: it copies the program's screen pixels into
 * the window and passes SDL's events on as input. OPENCONSOLE builds the object and open() creates
 * the window, after which the program calls poll() while it is busy and wait() when it has nothing
 * to do. Both lead to takeEvents(), which empties SDL's queue, and to present(), which copies only
 * changed rectangles unless the window was exposed. The two time stamps keep a busy program from
 * doing either too often.
 */
#include "platform/backend/sdl_beeper.h"
#include "platform/backend/sdl_cursor.h"
#include "platform/backend/sdl_input.h"
#include "platform/gdi/screen.h"
#include "platform/user/console.h"

#include <cstdlib>
#include <memory>

namespace qv::backend {
namespace {

constexpr SIZE kSmallestWindow{640, 480};

/// How often, in milliseconds, a busy program looks for input and shows what it has drawn.
constexpr uint64_t kInputInterval = 2;
// 16 ms allows about 60 pictures a second.
constexpr uint64_t kFrameInterval = 16;

/// SDL's video, for as long as the object lives.
class Video {
public:
    // The order matters. The first hints must stand before SDL_Init, which acts on them. chosen_
    // is read before the driver hint is set here, or our own list would pass for the person's
    // choice. The last hint needs the name of the driver, which is known only after SDL_Init, but
    // still comes before the first window surface.
    Video()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "4");
        chosen_ = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
        // Without a runtime directory Wayland cannot be reached, and trying prints a line of its own.
        if (!chosen_ && !canReachWayland())
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
        // X11 takes the changed rectangles directly, which beats uploading a texture.
        if (SDL_Init(SDL_INIT_VIDEO) == 0 && driver() == "x11")
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~Video() { SDL_Quit(); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    /// Without a desktop SDL falls back on drivers that show nothing; those count only when asked for.
    static bool works()
    {
        const bool showsNothing = driver() == "offscreen" || driver() == "dummy" || driver() == "evdev";
        return !driver().empty() && (!showsNothing || chosen_);
    }

private:
    static bool canReachWayland()
    {
        const char* display = std::getenv("WAYLAND_DISPLAY");
        // An absolute WAYLAND_DISPLAY is the path of the socket itself and needs no runtime
        // directory; a plain name such as "wayland-0" is looked up inside that directory.
        return std::getenv("XDG_RUNTIME_DIR") || (display && display[0] == '/');
    }

    static std::string_view driver()
    {
        const char* name = SDL_GetCurrentVideoDriver();
        return name ? name : "";
    }

    /// Whether the person named the drivers to try.
    static inline bool chosen_ = false;
};

class SdlConsole : public Console {
public:
    /// Answers why it cannot.
    std::optional<std::string> open()
    {
        if (!Video::works())
            return "no desktop was found (is DISPLAY or WAYLAND_DISPLAY set?)";
        // If SDL cannot tell the usable bounds, these large values stay and the window simply gets
        // the size of the screen.
        SDL_Rect room{0, 0, INT16_MAX, INT16_MAX};
        SDL_GetDisplayUsableBounds(0, &room);
        window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::min<int>(screenSize().width, room.w),
                                       std::min<int>(screenSize().height, room.h), SDL_WINDOW_RESIZABLE));
        // Asking for the surface already here turns a driver that cannot provide one into a reason
        // to report, instead of a window that stays blank.
        if (!window_ || !SDL_GetWindowSurface(window_.get()))
            return SDL_GetError();

        SDL_SetWindowMinimumSize(window_.get(), kSmallestWindow.width, kSmallestWindow.height);
        // Fetched anew because the minimum size may have enlarged the window, and a surface is no
        // longer valid after a change of size. The desktop then takes the size that the window
        // really got, which may differ from the one asked for.
        const SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (surface)
            resizeDesktop(surface->w, surface->h);
        return std::nullopt;
    }

    void poll() override
    {
        const uint64_t now = SDL_GetTicks64();
        if (now - lastInput_ >= kInputInterval)
            takeEvents();
        if (now - lastFrame_ >= kFrameInterval)
            present();
    }

    bool wait(std::optional<uint32_t> timeout) override
    {
        // What has been drawn must be shown before sleeping, whatever the frame interval says,
        // since the sleep may have no end.
        present();
        // An open beeper needs takeEvents() to close it, so the sleep is cut to 500 ms at most: no
        // timeout becomes 500, while 100 stays 100.
        if (beeper_.sounding())
            timeout = std::min(timeout.value_or(Beeper::kLifetime), Beeper::kLifetime);
        // With a null event SDL leaves the event in its queue, where takeEvents() finds it. -1
        // waits without limit, so larger timeouts are capped to keep them from turning negative as
        // an int.
        SDL_WaitEventTimeout(nullptr,
                             timeout ? static_cast<int>(std::min<uint32_t>(*timeout, INT32_MAX)) : -1);
        takeEvents();
        return true;
    }

    void beep() override { beeper_.beep(); }
    void setTitle(const std::string& title) override { SDL_SetWindowTitle(window_.get(), title.c_str()); }
    void warpPointer(POINT point) override { SDL_WarpMouseInWindow(window_.get(), point.x, point.y); }

    void showCursor(HCURSOR cursor) override
    {
        SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
        const CursorShape* shape = cursorShape(cursor);
        // The new cursor is set before reset() frees the old one, so the cursor in use is not the
        // one freed. If none can be made, the old one stays.
        if (SDL_Cursor* made = shape ? makeCursor(*shape) : nullptr) {
            SDL_SetCursor(made);
            cursor_.reset(made);
        }
    }

    std::optional<std::string> clipboardText() override
    {
        const Owned<char*, SDL_free> text(SDL_GetClipboardText());
        return text ? text.get() : "";
    }

    void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

private:
    void takeEvents()
    {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT)
                feedCloseRequest();
            else if (event.type != SDL_WINDOWEVENT)
                input_.feed(event);
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                feedResize(event.window.data1, event.window.data2);
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                exposed_ = true;
        }
        // The queue is empty, so no text will follow a key press that is still held back.
        input_.flush();
        beeper_.closeWhenDone();
        lastInput_ = SDL_GetTicks64();
    }

    // Does nothing unless something changed or the window was exposed. lastFrame_ moves only when
    // something was shown, so the first change after a quiet spell appears at the next poll().
    void present()
    {
        SDL_Surface* surface = exposed_ || screenHasChanged() ? SDL_GetWindowSurface(window_.get()) : nullptr;
        if (!surface)
            return;
        // Window and screen can differ in size for a while during a resize; only the part that
        // both have may be copied, or the copy would run past one of the buffers.
        const RECT shared = makeRect(0, 0, std::min<int>(surface->w, screenSize().width),
                                     std::min<int>(surface->h, screenSize().height));
        std::vector<RECT> changes = takeScreenChanges();
        // After an exposure the old contents of the window cannot be relied on, so the whole
        // shared area replaces the single changes.
        if (std::exchange(exposed_, false))
            changes = {shared};

        std::vector<SDL_Rect> copied;
        for (const RECT& change : changes) {
            if (const RECT rect = intersection(change, shared); !IsRectEmpty(rect))
                copied.push_back(copy(rect, *surface));
        }
        SDL_UpdateWindowSurfaceRects(window_.get(), copied.data(), static_cast<int>(copied.size()));
        lastFrame_ = SDL_GetTicks64();
    }

    static SDL_Rect copy(const RECT& rect, SDL_Surface& surface)
    {
        const int width = screenSize().width;
        // The surface's pitch is in bytes and may include padding, so rows are counted with it and
        // not with the width. The source has no padding: on a screen 640 wide, a rectangle at left
        // 10, top 2 starts at pixel 2 * 640 + 10 = 1290, with rows 2560 bytes apart.
        uint8_t* target = static_cast<uint8_t*>(surface.pixels) + ptrdiff_t{rect.top} * surface.pitch +
                          rect.left * surface.format->BytesPerPixel;
        SDL_ConvertPixels(widthOf(rect), heightOf(rect), SDL_PIXELFORMAT_RGB888,
                          &screenPixels()[rect.top * width + rect.left], width * int{sizeof(uint32_t)},
                          surface.format->format, target, surface.pitch);
        return {rect.left, rect.top, widthOf(rect), heightOf(rect)};
    }

    // Members are destroyed in reverse order, so video_ must stay first: its SDL_Quit() then runs
    // after the window, the cursor and the audio device are released.
    Video video_;
    Owned<SDL_Window*, SDL_DestroyWindow> window_;
    Owned<SDL_Cursor*, SDL_FreeCursor> cursor_;
    Beeper beeper_;
    InputFeeder input_;
    uint64_t lastInput_ = 0;
    uint64_t lastFrame_ = 0;
    bool exposed_ = false;
};

} // namespace
} // namespace qv::backend

QV_EXPORT qv::Console* OPENCONSOLE(std::string* reason)
{
    // On failure the unique_ptr destroys the half-opened console, and with it SDL; the reason is a
    // copy and survives that. On success the caller owns the console and the reason is empty.
    auto console = std::make_unique<qv::backend::SdlConsole>();
    const std::optional<std::string> failure = console->open();
    *reason = failure.value_or("");
    return failure ? nullptr : console.release();
}
