// The window class and its messages.
#include "common/status.h"
#include "controls/ctlkit/control_window.h"
#include "controls/dorvik/browser.h"
#include "controls/dorvik/layout.h"
#include "controls/dorvik/window_words.h"
#include "platform/controls/controls.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::dorvik;

namespace {

// As the answer to WM_CREATE, -1 makes CreateWindow fail.
constexpr LRESULT kRefused = -1;

// Turns the messages of one box into calls on its browser, its layout and its state block, and
// reports the user's choices to the parent window.
class FileBox {
public:
    explicit FileBox(HWND window) : window_(window), browser_(window) {}

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_CREATE:
            return create(*pointerFrom<CREATESTRUCT>(lParam)) ? 0 : kRefused;
        case WM_DESTROY:
            freeStateBlock(window_);
            return 0;
        case WM_SIZE:
            // layOut sets the box's own size again, which sends a nested WM_SIZE. That ends by
            // itself, because setting an unchanged size sends none.
            layOut(window_);
            return 0;
        case WM_SETFONT:
            applyFont(window_, handleFrom<HFONT>(wParam));
            return 0;
        case WM_GETDLGCODE:
            // Keeps the dialog manager from using the arrow keys to move between controls.
            return DLGC_WANTARROWS;
        case WM_ENABLE:
            // Disabling a parent leaves the children's own state as it was, so it is passed on to
            // each of them.
            for (const HWND child : childrenOf(window_))
                EnableWindow(child, wParam);
            return 0;
        case WM_PAINT:
            frameRect(PaintContext(window_), clientRect(window_), kBlack);
            return 0;
        case WM_COMMAND:
            // Notifications from the name field and the labels are dropped here.
            if (wParam == DVK_FILES || wParam == DVK_DIRECTORIES)
                followList(static_cast<FileBoxChild>(wParam), HIWORD(lParam));
            return 0;
        case DVKM_SETDIRECTORY:
            browser_.setDirectory(textOrEmpty(pointerFrom<char>(lParam)));
            return 0;
        case DVKM_SETPATTERN:
            browser_.setPattern(textOrEmpty(pointerFrom<char>(lParam)));
            return 0;
        case DVKM_SELECTFILE:
            // When no file begins with the text, the owner hears nothing.
            if (browser_.selectFile(pointerFrom<char>(lParam)))
                notify(DVKN_PICKED, DVK_FILES);
            return 0;
        case DVKM_GETDIRECTORY:
        case DVKM_GETNAME:
            // The typed name comes first, since it may change the directory or the name that is
            // then read. This happens even when no buffer is given.
            browser_.applyName();
            return lParam ? SendDlgItemMessage(window_, message == DVKM_GETNAME ? DVK_NAME : DVK_DIRECTORY,
                                               WM_GETTEXT, wParam, lParam)
                          : 0;
        default:
            return DefWindowProc(window_, message, wParam, lParam);
        }
    }

private:
    bool create(const CREATESTRUCT& creation)
    {
        // The handles are kept only once all the children and the state block exist. Any failure
        // refuses the window.
        if (!createChildren(window_, creation) || !createStateBlock(window_))
            return false;
        keepChildren(window_);
        return true;
    }

    // A double click arrives after the selection change of its first click, so the name field
    // already holds the item when it is applied. Selecting a directory is not reported, but
    // opening one is.
    void followList(FileBoxChild list, int event)
    {
        if (event == LBN_SELCHANGE) {
            browser_.nameSelection(list);
            if (list == DVK_FILES)
                notify(DVKN_PICKED, list);
        } else if (event == LBN_DBLCLK) {
            browser_.applyName();
            notify(DVKN_DOUBLECLICK, list);
        }
    }

    void notify(FileBoxNotification code, FileBoxChild list) const
    {
        // For a picked file the low word is 1 and the high word WM_USER + 6, together 0x04060001.
        SendMessage(GetParent(window_), WM_COMMAND, GetDlgCtrlID(window_), MAKELONG(list == DVK_FILES, code));
    }

    HWND window_;
    Browser browser_;
};

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE module)
{
    // CS_GLOBALCLASS lets dialogs of other modules create the box. Without CS_DBLCLKS the window
    // would get no double clicks of its own, and the redraw styles repaint the whole frame after a
    // change of size.
    const WNDCLASS description{.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                               .lpfnWndProc = DVKWNDFN,
                               .cbWndExtra = kExtraBytes,
                               .hInstance = module,
                               .hCursor = LoadCursor({}, IDC_ARROW),
                               .hbrBackground = GetSysColorBrush(COLOR_WINDOW),
                               .lpszClassName = kFileBoxClass};
    // A class that cannot be registered gives 0, which makes loading the module fail.
    return RegisterClass(&description);
}

LRESULT DVKWNDFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // An error during WM_CREATE has to refuse the window, as an answer of 0 would let it live on
    // half made.
    return guarded(message == WM_CREATE ? kRefused : 0,
                   [&] { return dispatchToControl<FileBox>(window, message, wParam, lParam); });
}
