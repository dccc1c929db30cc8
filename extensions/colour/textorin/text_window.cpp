/*
 * Runs the one text dialog and keeps its text floating over the image until the host reports where
 * it was dropped. Changes of font, style and spacing go from onDialog through command into the
 * shared tool state, and update() then draws a new mask and hands it to the host as the pending
 * object; typed text waits for the Update button. The host answers through APPLYTEXTTODOCUMENT,
 * which burns the mask in or forgets it. toggleWindow opens the dialog, start fills it from the
 * stored font, and finish stores the font and withdraws what is still pending.
 */
#include "extensions/colour/textorin/text_window.h"

#include "common/utility.h"
#include "extensions/colour/textorin/burn.h"
#include "extensions/colour/textorin/font_settings.h"
#include "extensions/kit/client.h"
#include "extensions/kit/modeless_dialog.h"
#include "extensions/kit/number_field.h"
#include "platform/gdi/art.h"
#include "platform/kernel/text.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"

#include <algorithm>

namespace qv::textorin {
namespace {

using namespace ui;

constexpr int kFaces = 1000, kSizes = 1002, kText = 1004, kBold = 1005, kUnderline = 1006, kItalic = 1007;
constexpr int kStrikeOut = 1008, kNormal = 1009, kUpdate = 1013, kShadow = 1014, kEnclosed = 1015;
constexpr int kSpacing = 1016, kSpacingSpin = 1017;
constexpr int kSmallest = 8, kLargest = 120, kMostSpacing = 100;
constexpr size_t kSpacingChars = 3;

// clang-format off
const Dialog declaration{"SELFONT", "Text", Column{
    Grid{2, Label{99, "Font &Face:"}, Label{106, "Font &Size:"},
            Combo{kFaces, Style{CBS_SORT}, Chars{22}, Stretch}, Combo{kSizes, Style{CBS_SORT}, Chars{5}}},
    Edit{kText, Style{ES_MULTILINE | WS_VSCROLL}, Chars{30, 4}},
    Group{101, "Font Style:", Grid{3, Check{kNormal, "&Normal"}, Check{kBold, "&Bold"}, Check{kItalic, "&Italic"},
                                      Check{kUnderline, "U&nderline"}, Check{kStrikeOut, "Stri&ke Out"}, Spacer{0},
                                      Check{kShadow, "&Drop Shadow"}, Check{kEnclosed, "&Enclosed"}}},
    Row{Label{1018, "S&pacing:"}, Edit{kSpacing, Chars{3}}, Custom{kSpacingSpin, SPIN_CLASS, Pixels{16, 0}, NoTabStop},
        Spacer{}, Button{kUpdate, "&Update"}}}, Style{WS_MINIMIZEBOX}};
// clang-format on

const IconArt textIcon{"TEXTICON", {"                                ", "  ############################  ",
                                    "  ############################  ", "  ##..........####..........##  ",
                                    "  #...........####...........#  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ............####............  ", "  ............####............  ",
                                    "  ..........########..........  ", "  ..........########..........  "}};

/// The tool's one window and what it has handed to the host.
struct TextTool {
    kit::ModelessDialog window;
    uint16_t menuCommand = 0;
    // True from the host's acceptance of a mask until it is applied, dropped or cancelled. While
    // it is false, cancelPending asks nothing of the host.
    bool pending = false;
    LOGFONT font{};
    // The spacing, shadow and enclosed settings outlive the window, since start does not reset
    // them; the font is read anew at each opening.
    int spacing = 0;
    bool shadow = false;
    bool enclosed = false;
    // The bitmap behind the pending object, and the one that applyText burns, so it has to stay
    // until the host answers.
    OwnedBitmap mask;
    bool rasterSizes = false;
};

TextTool tool;
kit::Client client{TEXTCLIENT};

HWND item(int id)
{
    return GetDlgItem(tool.window.window(), id);
}

std::string sizeText(int height)
{
    // Padding to three places makes the sorted list run by number, "  8" before " 10" before
    // "100". It also keeps the combo box, which searches by prefix, from finding 80 for 8 or 120
    // for 12.
    return formatText("%3d", height);
}

void checkMenuItem(bool checked)
{
    CheckMenuItem(GetMenu(kit::mainWindow()), tool.menuCommand, MF_BYCOMMAND | (checked ? MF_CHECKED : 0));
}

void cancelPending()
{
    if (tool.pending)
        kit::request(SVC_CANCELOBJECT);
    tool.pending = false;
}

void update()
{
    if (!kit::activeWindow())
        return;
    // Comes before the new mask, since assigning that frees the bitmap from which the pending
    // object was made.
    cancelPending();
    const std::vector<std::string> lines = linesOf(GetDlgItemText(tool.window.window(), kText));
    tool.mask = renderMask(lines, {tool.font, tool.spacing});
    // Without text, or without a bitmap, the old object is already withdrawn and nothing takes its
    // place.
    if (!tool.mask)
        return;
    const PlaceObjectBlock block{tool.mask.get(), 0, 0, static_cast<int16_t>(tool.enclosed ? 0 : 1),
                                 APPLYTEXTTODOCUMENT};
    tool.pending = kit::request(SVC_PLACEOBJECT, toParam(&block)) != 0;
}

void selectSize()
{
    const HWND sizes = item(kSizes);
    if (SendMessage(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                    toParam(sizeText(tool.font.lfHeight).c_str())) >= 0)
        return;
    SendMessage(sizes, CB_SETCURSEL, 0);
}

/// The sizes of the chosen face: a raster face's own heights, or the sizes 8 to 120 of a scalable one. A
/// face without fonts keeps the font as it is.
void fillSizes()
{
    const std::vector<FontRecord> fonts = fontsOf(tool.font.lfFaceName);
    if (fonts.empty())
        return;
    // Pitch and name come from the first record found, so that they agree with the chosen face
    // whatever the font held before.
    tool.font.lfPitchAndFamily = fonts.front().font.lfPitchAndFamily;
    setFaceName(tool.font, fonts.front().font.lfFaceName);
    const HWND sizes = item(kSizes);
    SendMessage(sizes, CB_RESETCONTENT);
    tool.rasterSizes = (fonts.front().fontType & RASTER_FONTTYPE) != 0;
    if (tool.rasterSizes) {
        for (const FontRecord& record : fonts) {
            const std::string text = sizeText(record.metrics.tmHeight);
            // Several records of a face can share one height, and the list shows each height once.
            if (SendMessage(sizes, CB_FINDSTRING, static_cast<WPARAM>(-1), toParam(text.c_str())) < 0)
                SendMessage(sizes, CB_ADDSTRING, 0, toParam(text.c_str()));
        }
    } else {
        for (int height = kSmallest; height <= kLargest; ++height)
            SendMessage(sizes, CB_ADDSTRING, 0, toParam(sizeText(height).c_str()));
    }
    // A height that the new face also offers is kept; otherwise the height and width of its first
    // record take over. Selecting by message sends no CBN_SELCHANGE, so filling the list does not
    // start an update.
    if (SendMessage(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                    toParam(sizeText(tool.font.lfHeight).c_str())) >= 0)
        return;
    tool.font.lfHeight = fonts.front().font.lfHeight;
    tool.font.lfWidth = fonts.front().font.lfWidth;
    selectSize();
}

void fillFaces()
{
    const HWND faces = item(kFaces);
    SendMessage(faces, CB_RESETCONTENT);
    for (const std::string& face : allFaces())
        SendMessage(faces, CB_ADDSTRING, 0, toParam(face.c_str()));
    if (SendMessage(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1), toParam(tool.font.lfFaceName)) < 0) {
        // The stored face is not in the list, so the first one is shown and the font takes its
        // name, which fillSizes then looks up.
        SendMessage(faces, CB_SETCURSEL, 0);
        setFaceName(tool.font, GetWindowText(faces));
    }
}

void showStyle(HWND dialog)
{
    CheckDlgButton(dialog, kBold, tool.font.lfWeight == FW_BOLD);
    CheckDlgButton(dialog, kItalic, tool.font.lfItalic != 0);
    CheckDlgButton(dialog, kUnderline, tool.font.lfUnderline != 0);
    CheckDlgButton(dialog, kStrikeOut, tool.font.lfStrikeOut != 0);
    CheckDlgButton(dialog, kShadow, tool.shadow);
    CheckDlgButton(dialog, kEnclosed, tool.enclosed);
}

void start(HWND dialog)
{
    // Comes first, because item() finds the controls through tool.window.
    tool.window.onInitDialog(dialog);
    tool.pending = false;
    tool.font = readFont();
    fillFaces();
    // Needs the face name that fillFaces has settled.
    fillSizes();
    showStyle(dialog);
    SetDlgItemText(dialog, kSpacing, std::to_string(tool.spacing));
    SetFocus(item(kText));
    tool.mask = {};
}

bool checked(int id)
{
    return IsDlgButtonChecked(tool.window.window(), id);
}

void styleChanged(int id)
{
    const HWND dialog = tool.window.window();
    switch (id) {
    case kBold:
        tool.font.lfWeight = checked(kBold) ? FW_BOLD : FW_NORMAL;
        break;
    case kItalic:
        tool.font.lfItalic = checked(kItalic) ? 1 : 0;
        break;
    case kUnderline:
        tool.font.lfUnderline = checked(kUnderline) ? 1 : 0;
        break;
    case kStrikeOut:
        tool.font.lfStrikeOut = checked(kStrikeOut) ? 1 : 0;
        break;
    case kShadow:
        tool.shadow = checked(kShadow);
        break;
    case kEnclosed:
        tool.enclosed = checked(kEnclosed);
        break;
    default: // Normal
        tool.font.lfWeight = FW_NORMAL;
        tool.font.lfItalic = tool.font.lfUnderline = tool.font.lfStrikeOut = 0;
        tool.shadow = tool.enclosed = false;
        // Brings the boxes of the single styles in line with the cleared fields; it does not touch
        // the box of Normal.
        showStyle(dialog);
        update();
        return;
    }
    // A click on any single style ends Normal, even when it took that style away.
    CheckDlgButton(dialog, kNormal, false);
    update();
}

void spacingTyped(int notification)
{
    const HWND dialog = tool.window.window();
    // Setting the field from code sends these notifications too. With the focus elsewhere, as in
    // start, they are ignored, so opening the window places no text.
    if (GetFocus() != item(kSpacing))
        return;
    const std::string text = GetDlgItemText(dialog, kSpacing).substr(0, kSpacingChars);
    // EN_UPDATE arrives before the edit shows the new text and EN_CHANGE after it, so bad typing
    // is dealt with before the value is used.
    if (notification == EN_UPDATE) {
        kit::refuseBadTyping(dialog, kSpacing, UTLISINTEGER(text.c_str()));
    } else if (notification == EN_CHANGE) {
        // An empty field counts as 0 and 250 as 100; the value is limited here, not the text in
        // the field.
        tool.spacing = std::clamp(std::atoi(text.c_str()), 0, kMostSpacing);
        update();
    }
}

void spacingStepped(int notification)
{
    if (notification == SPIN_ENDED)
        return update();
    // The focus has to be in the field before its text is set: the EN_CHANGE that follows then
    // passes the test in spacingTyped, and the text is redrawn at each step.
    SetFocus(item(kSpacing));
    tool.spacing = std::clamp(tool.spacing + (notification == SPIN_UP ? 1 : -1), 0, kMostSpacing);
    SetDlgItemText(tool.window.window(), kSpacing, std::to_string(tool.spacing));
}

void command(int id, int notification)
{
    switch (id) {
    case kFaces:
        if (notification == CBN_SELCHANGE) {
            setFaceName(tool.font, GetWindowText(item(kFaces)));
            fillSizes();
            update();
        }
        return;
    case kSizes:
        if (notification == CBN_SELCHANGE) {
            tool.font.lfHeight = static_cast<int16_t>(std::atoi(GetWindowText(item(kSizes)).c_str()));
            // Width 0 lets GDI choose the width that suits the height. A width left over from
            // another size would stretch or squeeze the letters.
            tool.font.lfWidth = 0;
            update();
        }
        return;
    case kBold:
    case kItalic:
    case kUnderline:
    case kStrikeOut:
    case kShadow:
    case kEnclosed:
    case kNormal:
        return styleChanged(id);
    case kSpacing:
        return spacingTyped(notification);
    case kSpacingSpin:
        return spacingStepped(notification);
    case kUpdate:
        return update();
    case IDCANCEL:
        // Leads to WM_DESTROY and so to finish, as WM_CLOSE does.
        DestroyWindow(tool.window.window());
        return;
    default:
        return;
    }
}

void finish()
{
    writeFont(tool.font);
    // Has to come before the mask is freed, since the pending object was made from it.
    cancelPending();
    tool.mask = {};
    client.leave();
    checkMenuItem(false);
    tool.window.onDestroy();
}

} // namespace

void toggleWindow(uint16_t menuCommand)
{
    // Stored before anything else, because checkMenuItem works on this item.
    tool.menuCommand = menuCommand;
    const bool checkedInMenu =
        (GetMenuState(GetMenu(kit::mainWindow()), menuCommand, MF_BYCOMMAND) & MF_CHECKED) != 0;
    if (tool.window.isOpen() || checkedInMenu) {
        checkMenuItem(false);
        // Posted, so this call returns before the window goes; the menu item is already unchecked
        // by then.
        PostMessage(tool.window.window(), WM_CLOSE, 0, 0);
        return;
    }
    // Checked before the window opens and unchecked again if that fails. The client joins only
    // once there is a window for it to serve.
    checkMenuItem(true);
    bool opened = false;
    {
        const HiddenCursor hidden;
        opened = tool.window.open(declaration, SELFONTDLG);
    }
    if (!opened) {
        checkMenuItem(false);
        return;
    }
    client.join();
    ShowWindow(tool.window.window(), SW_SHOW);
}

/// Burns the floating text where it was dropped, or forgets it.
int16_t applyText(const RECT& rect, int16_t apply)
{
    // Whatever the answer, the object no longer floats, so a later cancelPending must not ask the
    // host to cancel it.
    tool.pending = false;
    if (apply == 0) {
        tool.mask = {};
        return 0;
    }
    // The mask is freed once it is burnt in; if burnMask fails, it stays in the tool.
    if (tool.mask && burnMask(bitsOf(tool.mask.get()), rect, {tool.shadow, tool.enclosed}))
        tool.mask = {};
    return 0;
}

LRESULT onClient(uint16_t message, WPARAM wParam)
{
    switch (message) {
    case WM_ENABLE:
        tool.window.enable(wParam != 0);
        break;
    case HOSTN_UNREGISTERED:
        // Forgotten before the clean-up, which then withdraws the object and, through an apply of
        // 0, frees the mask. The window itself stays open.
        client.forget();
        cancelPending();
        applyText({}, 0);
        break;
    case HOSTN_CLOSING:
        // Sent, not posted, so that the window is destroyed and finish has run before the host
        // goes on.
        SendMessage(tool.window.window(), WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT onDialog(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        start(window);
        // start has set the focus itself, and 0 keeps the dialog manager from moving it to the
        // first control.
        return 0;
    case WM_COMMAND:
        command(static_cast<int>(wParam), HIWORD(lParam));
        return 1;
    case WM_CTLCOLOR:
        // For this message a dialog procedure returns the brush itself, not a mark that it handled
        // the message.
        return GetStockObject(WHITE_BRUSH).value;
    case WM_ERASEBKGND:
        FillRect(handleFrom<HDC>(static_cast<intptr_t>(wParam)), clientRect(window),
                 GetStockObject(WHITE_BRUSH));
        // The return value only says that the message was handled. Its result travels in
        // DWL_MSGRESULT, where 1 means that the background is erased.
        SetWindowLong(window, DWL_MSGRESULT, 1);
        return 1;
    case WM_PAINT:
        // An open dialog is left to the default painting; only the minimised one draws its icon
        // here.
        if (!IsIconic(window))
            return 0;
        {
            const PaintContext dc(window);
            DrawIcon(dc, 0, 0, LoadIcon(thisModule(), "TEXTICON"));
        }
        return 1;
    case WM_SYSCOMMAND:
        // Without an icon of its class, the minimised window paints its own.
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            SetClassWord(window, GCW_HICON, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 1;
    case WM_ACTIVATE:
        tool.window.onActivate(wParam);
        return 0;
    case WM_DESTROY:
        finish();
        return 0;
    default:
        return 0;
    }
}

} // namespace qv::textorin

LRESULT SELFONTDLG(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(0, [&] { return qv::textorin::onDialog(window, message, wParam, lParam); });
}

LRESULT TEXTCLIENT(HWND /*window*/, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message, WPARAM wParam,
                   LPARAM /*lParam*/)
{
    return qv::guarded(0, [&] { return qv::textorin::onClient(message, wParam); });
}

int16_t APPLYTEXTTODOCUMENT(RECT rect, int16_t apply)
{
    return qv::guarded(int16_t{0}, [&] { return qv::textorin::applyText(rect, apply); });
}
