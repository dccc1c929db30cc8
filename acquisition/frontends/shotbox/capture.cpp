// `CAPTURESCREEN`: the lines of the screen, each shown inverted while it is read, into a file in the class
// that the format takes. Whatever fails, the screen is as it was before any box tells of it.

#include "acquisition/frontends/shotbox/capture.h"

#include "acquisition/frontends/shotbox/cursor_overlay.h"
#include "acquisition/frontends/shotbox/screen_lines.h"
#include "formats/library/toviff.h"
#include "platform/dialogs/message_box.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/rect.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

#include <vector>

namespace qv::shotbox {
namespace {

constexpr const char* kCaption = "Screen Capture";
constexpr const char* kNoMemory = "Memory Allocation Error.";

/// What went wrong, told once the screen is whole again.
struct Outcome {
    CaptureResult result = CAPTURE_DONE;
    std::vector<std::string> messages;
    bool beeps = false;

    // Messages add up while the code is overwritten, so the last failure decides the result. A
    // missing plug-in, for instance, leaves two messages and CAPTURE_NOPLUGIN.
    Outcome& fail(CaptureResult code, std::string message)
    {
        result = code;
        messages.push_back(std::move(message));
        return *this;
    }
};

std::optional<RECT> areaRect(Area area, const RECT* given)
{
    const RECT screen = makeRect(0, 0, screenSize().width, screenSize().height);
    RECT wanted = screen;
    if (area == Area::Window || area == Area::Client) {
        const HWND window = GetActiveWindow();
        if (!window)
            return std::nullopt;
        state().lastTitle = GetWindowText(window);
        if (area == Area::Window) {
            wanted = windowRect(window);
        } else {
            const RECT client = clientRect(window);
            // The client rectangle is in the window's own coordinates, so its corner is moved to
            // screen coordinates and the size is kept.
            POINT corner{client.left, client.top};
            ClientToScreen(window, &corner);
            wanted = rectAt(corner.x, corner.y, widthOf(client), heightOf(client));
        }
    } else if (area == Area::Dragged) {
        if (!given)
            return std::nullopt; // an area that names no rectangle has nothing in it
        wanted = *given;
    }
    // Clipping keeps the reader on lines that exist. On a 640 by 480 screen, a window from (-50,
    // 100) to (350, 400) becomes (0, 100) to (350, 400); one wholly outside gives nothing.
    const RECT shown = intersection(wanted, screen);
    return IsRectEmpty(shown) ? std::nullopt : std::optional(shown);
}

/// The class of the file: the screen's own where the format takes it, else the nearest that it takes.
ColorClass fileClass(const kit::FormatEntry& format, bool trueColour)
{
    const auto takes = [&](ColorClass colorClass) { return format.compressionMask(colorClass) != 0; };
    // A true-colour screen tries RGB before palette, and other screens the reverse. A true-colour
    // screen with a format that takes palette and grey is therefore saved as palette.
    const ColorClass first = trueColour ? IFFCL_RGB : IFFCL_PALETTE;
    const ColorClass second = trueColour ? IFFCL_PALETTE : IFFCL_RGB;
    for (const ColorClass colorClass : {first, second, IFFCL_GRAY})
        if (takes(colorClass))
            return colorClass;
    // Bilevel is the last resort and is returned without asking the format.
    return IFFCL_BILEVEL;
}

int16_t bitsOf(ColorClass colorClass, int screenBits)
{
    if (colorClass == IFFCL_BILEVEL)
        return 1;
    // Bits count per sample, so RGB and grey get 8. Palette follows the screen up to 8: a 4-bit
    // screen gives 4, a 24-bit one saved as palette gives 8.
    return static_cast<int16_t>(colorClass == IFFCL_PALETTE ? std::min(screenBits, 8) : 8);
}

SampleLayout layoutOf(int16_t bits)
{
    return bits == 1 ? IFFLAYOUT_SCALED : bits == 4 ? IFFLAYOUT_RAW : IFFLAYOUT_PACKED;
}

/// Dots per inch of the screen.
int32_t screenDpi(HDC screen)
{
    constexpr int kThousandths = 1000;
    // HORZSIZE is in millimetres, so MulDiv yields thousandths of a pixel per millimetre, and 254
    // / 10000 turns these into pixels per inch. For 640 pixels over 169 mm: 3787, then 962398 /
    // 10000 = 96.
    return (MulDiv(GetDeviceCaps(screen, HORZRES), kThousandths, GetDeviceCaps(screen, HORZSIZE)) * 254 +
            500) /
           10000;
}

struct FileWriter {
    ImageFileDesc desc;
    bool open = false;

    // Closes the file on a return that did not call close.
    ~FileWriter()
    {
        if (open)
            TOVIFFCLOSE(&desc);
    }

    bool close()
    {
        // Cleared before the call, so the destructor does not close a second time even when this
        // close fails.
        open = false;
        return TOVIFFCLOSE(&desc) == IFF_OK;
    }
};

// Failures are recorded in the outcome and not shown, because a box would appear while the screen
// is still being captured. The format, screen and plug-in are checked before a file name is taken,
// so a failure there creates no file.
void writeFile(const RECT& rect, Outcome& outcome)
{
    const kit::FormatEntry* format = currentFormat();
    if (!format)
        return void(outcome.fail(CAPTURE_NOPLUGIN, "Error Initializing File Format."));
    ScreenLines screen(rect);
    if (!screen)
        return void(outcome.fail(CAPTURE_NOMEMORY, kNoMemory));
    if (screen.depth() <= 3)
        return void(outcome.fail(CAPTURE_NOMEMORY, "Cannot Capture 1-bit Screens."));
    const std::string plugIn = state().formats->plugInPath(*format);
    // The loader finds modules by its own mapping of such names, so only a load tells whether it is there.
    const Library found(LoadLibrary(plugIn));
    if (!found) {
        outcome.beeps = true;
        outcome.fail(CAPTURE_NOPLUGIN, formatText("Can't find %s.", plugIn.c_str()));
        return void(outcome.fail(CAPTURE_NOPLUGIN, "Error Initializing File Format."));
    }
    const std::optional<std::string> name = nextFileName(*format);
    if (!name)
        return void(outcome.fail(CAPTURE_NOFILE, "Error Creating File."));
    const bool trueColour = screen.isTrueColour();
    FileWriter file;
    // The descriptor keeps a pointer into plugIn. That string is declared before file, so it
    // outlives the close in the destructor.
    file.desc.plugIn = plugIn.c_str();
    file.desc.width = static_cast<int16_t>(widthOf(rect));
    file.desc.height = static_cast<int16_t>(heightOf(rect));
    file.desc.colorClass = fileClass(*format, trueColour);
    file.desc.bits = bitsOf(file.desc.colorClass, screen.depth());
    file.desc.compression = IFFCOMP_NONE;
    if (TOVIFFOPEN(&file.desc, name->c_str(), IFFMODE_WRITE) != IFF_OK)
        return void(outcome.fail(CAPTURE_NOFILE, "Error Creating File."));
    // Set only after a successful open, so a failed one is not followed by a close.
    file.open = true;
    TOVIFFCONTROL(&file.desc, IFFC_SAMPLELAYOUT, layoutOf(file.desc.bits), 0, nullptr);

    Palette768 palette = screen.palette();
    // This comes out true exactly when fileClass chose palette: a true-colour screen saved as RGB
    // needs none, and a format without the palette class cannot take one.
    const bool writesPalette =
        format->compressionMask(IFFCL_PALETTE) != 0 && !(trueColour && file.desc.colorClass == IFFCL_RGB);
    if (writesPalette && TOVIFFCONTROL(&file.desc, IFFC_PALETTE, 0, 0, palette.data()) != IFF_OK) {
        file.close();
        return void(outcome.fail(CAPTURE_NOPALETTE, "Error Writing Palette to File."));
    }
    int32_t dpi = screenDpi(screen.context());
    const IffError resolution = TOVIFFCONTROL(&file.desc, IFFC_RESOLUTION, IFFAXIS_X, 0, &dpi);
    // The codes 2, 3 and 4 do not stop the capture; the file is then written without an error
    // being reported. Other failures close it and end here.
    if (resolution != IFF_OK && resolution != 2 && resolution != 3 && resolution != 4) {
        file.close();
        return void(outcome.fail(CAPTURE_NORESOLUTION, "Error Writing Resolution to File."));
    }

    bool written = true;
    const bool bottomUp = file.desc.lineOrder == IFFORDER_BOTTOMUP;
    LineConverter convert(file.desc.colorClass, palette, widthOf(rect));
    for (int i = 0; i < heightOf(rect) && written; ++i) {
        // Lines are read in the order in which the file stores them. For top 100 and bottom 103, a
        // bottom-up file reads 102, 101, 100, and a top-down one 100, 101, 102.
        const int y = bottomUp ? rect.bottom - 1 - i : rect.top + i;
        const std::span<const uint8_t> line = convert(screen.read(y), trueColour);
        written = TOVIFFWRITE(&file.desc, line.data(), 1) == IFF_OK;
        if (!written)
            outcome.fail(CAPTURE_NOTWRITTEN, "Error Writing Data.");
    }
    // The close stands first in the condition, so it happens even after a failed write. Such a
    // write leaves two messages, this one and the one from the loop.
    if (!file.close() || !written)
        outcome.fail(CAPTURE_NOTWRITTEN, "Error Writing Image File.");
}

} // namespace

void complain(const std::string& message)
{
    MessageBox({}, message, kCaption, MB_OK | MB_ICONHAND);
}

CaptureResult capture(Area area, const RECT* rect)
{
    Outcome outcome;
    {
        // The inner block ends the overlay and restores the pointer before the beep and the boxes
        // below.
        const CursorOverlay cursor(state().settings.captureCursor != 0);
        const HCURSOR previous = SetCursor(LoadCursor(thisModule(), "SCRNCAPTCUR"));
        // writeFile uses the formats without testing them, so their absence has to be caught here.
        if (!state().formats) {
            outcome.fail(CAPTURE_NOMEMORY, kNoMemory);
        } else if (const std::optional<RECT> shown = areaRect(area, rect)) {
            writeFile(*shown, outcome);
        } else {
            // An empty area, such as a window capture with no active window, fails with a code but
            // without a message.
            outcome.result = CAPTURE_NOMEMORY;
        }
        SetCursor(previous);
    }
    if (outcome.beeps)
        MessageBeep();
    for (const std::string& message : outcome.messages)
        complain(message);
    return outcome.result;
}

} // namespace qv::shotbox
