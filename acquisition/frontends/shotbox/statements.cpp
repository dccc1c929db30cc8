// `SCMACROEXECFUNCTION`: the capture statements played back.

#include "extensions/kit/statements.h"
#include "acquisition/frontends/shotbox/capture.h"
#include "acquisition/frontends/shotbox/selection.h"
#include "acquisition/frontends/shotbox/shotbox.h"
#include "common/command_table.h"
#include "extensions/kit/services.h"
#include "platform/kernel/text.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

namespace qv::shotbox {
namespace {

constexpr uint16_t kCaptureOptionsCommand = 110;

// Only `CAPTURE_NOMEMORY` fails the statement. The other results, such as `CAPTURE_NOFILE`, still
// answer `MACRO_OK`.
MacroResult answerOf(CaptureResult result)
{
    return result == CAPTURE_NOMEMORY ? MACRO_FAILED : MACRO_OK;
}

/// Keeps the statement waiting while the user drags, taking only the selection window's messages; other
/// windows are only painted, since a painting left undone would come back for ever.
void selectInteractively()
{
    const HWND window = startSelection();
    // The loop ends when the selection window is destroyed, and does not run at all if none was
    // made.
    while (IsWindow(window)) {
        MSG message;
        if (PeekMessage(&message, window, 0, 0, PM_REMOVE) ||
            (PeekMessage(&message, {}, 0, 0, PM_REMOVE) && message.message == WM_PAINT))
            processMessage(message);
        else if (!WaitMessage())
            break;
    }
}

MacroResult captureArea(const MacroArgBlock& cells, bool interactive)
{
    const auto* rect = pointerFrom<const RECT>(cells.cells[0]);
    Settings& settings = state().settings;
    settings.captureCursor = cells.integer(1);
    if (interactive && rect) {
        selectInteractively();
        return MACRO_OK;
    }
    // A missing rectangle or a left edge of -1 stands for the whole screen. The area and the
    // cursor setting stay in the settings afterwards, so the next hot key uses them too.
    const bool screen = !rect || rect->left == -1;
    settings.saveArea = static_cast<int16_t>(screen ? Area::Screen : Area::Dragged);
    return answerOf(capture(screen ? Area::Screen : Area::Dragged, rect));
}

void takeFile(const MacroArgBlock& cells)
{
    Settings& settings = state().settings;
    const std::string_view pattern = cells.text(0);
    if (const auto& formats = state().formats) {
        const auto& entries = formats->entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            // The format is found by its file pattern, such as "*.bmp", and the first match wins.
            // A pattern that the table lacks leaves the format as it was.
            if (entries[i].pattern == pattern) {
                settings.fileFormat = static_cast<int16_t>(i);
                break;
            }
        }
    }
    settings.path = std::string(cells.text(1)).substr(0, kLongestPath);
    // The name is cut to four characters before it is tested, so "GRABBER" becomes "GRAB"; a
    // refused one keeps the template before it.
    if (std::string name = std::string(cells.text(2)).substr(0, kLongestTemplate); isTemplate(name))
        settings.nameTemplate = std::move(name);
    const int counter = cells.integer(3);
    // 9999 is kept, while 20000 or -1 starts again at 0.
    state().counter = counter >= 0 && counter <= kHighestCounter ? counter : 0;
}

// The key comes as its name and code: "F8=119" sets 119. Without an equals sign nothing changes,
// not even the modifiers; with one but no number after it, the old key stays and the modifiers are
// still replaced.
void takeHotKey(const MacroArgBlock& cells)
{
    Settings& settings = state().settings;
    const std::string_view key = cells.text(0);
    const size_t equals = key.find('=');
    if (equals == std::string_view::npos)
        return;
    settings.hotKey = static_cast<int16_t>(leadingInteger(key.substr(equals + 1)).value_or(settings.hotKey));
    settings.hotKeyModifiers = static_cast<int16_t>(
        (cells.integer(1) ? kAlt : 0) | (cells.integer(2) ? kCtrl : 0) | (cells.integer(3) ? kShift : 0));
}

MacroResult captureWindow(const MacroArgBlock& cells)
{
    const char* title = cells.text(0);
    if (*title) {
        if (const HWND window = FindWindow(nullptr, title)) {
            BringWindowToTop(window);
            // Makes the raised window paint now, before its pixels are read. With no title, or
            // none that matches, the capture goes ahead without raising a window.
            UpdateWindow(window);
        }
    }
    Settings& settings = state().settings;
    const Area area = cells.integer(1) == 1 ? Area::Client : Area::Window;
    settings.saveArea = static_cast<int16_t>(area);
    settings.captureCursor = cells.integer(2);
    return answerOf(capture(area, nullptr));
}

MacroResult play(uint16_t code, const MacroArgBlock& cells)
{
    const bool interactive = kit::isInteractive();
    switch (code) {
    case MC_CAP_AREA:
        return captureArea(cells, interactive);
    case MC_CAP_FILE:
    case MC_CAP_HOTKEY:
        // Played interactively, both statements open the options for the user and their arguments
        // are not used.
        if (interactive)
            SendMessage(state().mainWindow, WM_COMMAND, kCaptureOptionsCommand);
        else if (code == MC_CAP_FILE)
            takeFile(cells);
        else
            takeHotKey(cells);
        return MACRO_OK;
    case MC_CAP_WINDOW:
        return captureWindow(cells);
    default:
        return MACRO_BADCODE;
    }
}

} // namespace
} // namespace qv::shotbox

using namespace qv;
using namespace qv::shotbox;

MacroResult SCMACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                                MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    // Must be set before `play`, which sends the options command to this window.
    state().mainWindow = mainWindow;
    return guarded(MACRO_FAILED, [&] { return args ? play(functionCode, *args) : MACRO_BADCODE; });
}
