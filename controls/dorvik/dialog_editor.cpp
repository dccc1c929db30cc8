// What a dialog editor asks of the library.
#include "common/status.h"
#include "controls/dorvik/dorvik.h"
#include "controls/dorvik/layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::ui;

namespace {

constexpr uint16_t kVersion = 100;
constexpr uint32_t kDefaultStyle = 0x40000040;
// The buffer in show is one byte larger than this, so an id text of the full 20 characters still
// ends in a zero.
constexpr uint16_t kIdTextSize = 20;

/// Only the first two have an effect.
enum : int {
    kTitle = 256,
    kId,
    kName,
    kPath,
    kFilesOnly,
    kDirectoriesOnly,
    kFilesLeft,
    kDirectoriesLeft,
    kBorder
};

// clang-format off
const Dialog styleDialog{"DorvikStyle", "Dorvik Control Style...", Column{
    Grid{2, Label{"&Group text:"}, Edit{kTitle, Chars{24}},
            Label{"&ID:"},         Edit{kId, Chars{24}},
            Label{"&Name:"},       Edit{kName, Chars{24}},
            Label{"&Path:"},       Edit{kPath, Chars{24}}},
    Group{"List boxes", Radio{kFilesOnly, "File Only"},
                        Radio{kDirectoriesOnly, "Dir Only"},
                        Radio{kFilesLeft, "File(left) - Dir(right)"},
                        Radio{kDirectoriesLeft, "Dir(left) - File(right)"}},
    Check{kBorder, "Border"},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

struct Editing {
    // The block stays the caller's. It is locked here only while it is read or written.
    HGLOBAL style;
    // Answers the id in the high word and a nonzero low word for success. With the test's
    // converter "77" gives MAKELONG(1, 77).
    STRTOIDPROC textToId = nullptr;
    IDTOSTRPROC idToText = nullptr;
};

// Fills the fields from the block. The class name is written into the block here already, so it
// stays there even when the user cancels.
void show(HWND dialog, const Editing& editing)
{
    // A block that cannot be locked closes the dialog at once with false, which DVKSTYLE turns
    // into an empty handle.
    const Locked<CTLSTYLE> style(editing.style);
    if (!style)
        return EndDialog(dialog, false);
    // The search stops at the end of the array, so a title without a terminator is not read past
    // its room.
    SetDlgItemText(dialog, kTitle, {style->title, std::ranges::find(style->title, '\0')});
    char id[kIdTextSize + 1] = {};
    if (editing.idToText)
        editing.idToText(style->id, id, kIdTextSize);
    SetDlgItemText(dialog, kId, id);
    // Without a converter the id can be neither shown nor typed, so its field is greyed.
    enableItem(dialog, kId, editing.idToText);
    // This has to follow the two texts: setting them raises EN_CHANGE, and obey would then enable
    // OK before the user has changed anything.
    enableItem(dialog, IDOK, false);
    copyText(style->className, kFileBoxClass);
}

// Stores title and id together or not at all. A missing converter or a text it rejects gives a low
// word of 0, and the dialog then stays open with the block's title and id untouched.
void accept(HWND dialog, const Editing& editing)
{
    const uint32_t found = editing.textToId ? editing.textToId(GetDlgItemText(dialog, kId).c_str()) : 0;
    const Locked<CTLSTYLE> style(editing.style);
    if (!style || !LOWORD(found))
        return;
    // A title longer than the array is cut to fit.
    copyText(style->title, GetDlgItemText(dialog, kTitle));
    style->id = HIWORD(found);
    EndDialog(dialog, true);
}

// OK becomes available on the first edit that leaves both fields filled, and is greyed again when
// either is emptied.
void obey(HWND dialog, int id, int event)
{
    if (id == IDOK)
        accept(dialog, *pointerFrom<Editing>(GetWindowLong(dialog, DWL_USER)));
    else if (id == IDCANCEL)
        EndDialog(dialog, false);
    else if ((id == kTitle || id == kId) && event == EN_CHANGE)
        enableItem(dialog, IDOK,
                   !GetDlgItemText(dialog, kTitle).empty() && !GetDlgItemText(dialog, kId).empty());
}

} // namespace

HGLOBAL DVKINFO()
{
    // Both are 0 until a file box has taken its dialog units.
    const auto [width, height] = dorvik::boxSize();
    return describeControl(kVersion, kFileBoxClass, "Dorvik Control",
                           {.width = width,
                            .height = height,
                            .style = kDefaultStyle,
                            .description = "A panel for choosing a file"});
}

HGLOBAL DVKSTYLE(HWND owner, HGLOBAL style, STRTOIDPROC textToId, IDTOSTRPROC idToText)
{
    // The dialog holds a pointer to this local, which works because runDialog returns only after
    // the dialog has ended.
    const Editing editing{style, textToId, idToText};
    return guarded(HGLOBAL{}, [&] {
        return runDialog(styleDialog, owner, DVKDLGFN, toParam(&editing)) > 0 ? style : HGLOBAL{};
    });
}

LRESULT DVKDLGFN(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return guarded(false, [&] {
        if (message == WM_INITDIALOG) {
            SetWindowLong(dialog, DWL_USER, lParam);
            show(dialog, lParam ? *pointerFrom<Editing>(lParam) : Editing{});
        } else if (message == WM_COMMAND) {
            // The id comes in wParam and the notification code in the high word of lParam.
            obey(dialog, wParam, HIWORD(lParam));
        }
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
}

uint16_t DVKFLAGS(uint32_t /*style*/, char* text, uint16_t size)
{
    if (text && size > 0)
        *text = '\0';
    return 0;
}
