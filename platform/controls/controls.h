// The standard controls: the window classes "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX" and
// "SCROLLBAR". They notify their parent with WM_COMMAND: wParam the id, lParam (control, code).
//
// Their messages are numbered from WM_USER, as those of custom controls are, so each goes to its own class
// only.
#pragma once

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/static.h"
#include "platform/user/user.h"

/// Answers to WM_GETDLGCODE: the keys that a control keeps from its dialog, and what it is.
inline constexpr int DLGC_WANTARROWS = 0x0001;
inline constexpr int DLGC_WANTTAB = 0x0002;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;
inline constexpr int DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr int DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr int DLGC_RADIOBUTTON = 0x0040;
inline constexpr int DLGC_WANTCHARS = 0x0080;
inline constexpr int DLGC_STATIC = 0x0100;
inline constexpr int DLGC_BUTTON = 0x2000;

/// The kinds in WM_CTLCOLOR. A parent that answers no brush gets the usual colours.
inline constexpr int CTLCOLOR_EDIT = 1;
inline constexpr int CTLCOLOR_LISTBOX = 2;
inline constexpr int CTLCOLOR_BTN = 3;
inline constexpr int CTLCOLOR_STATIC = 6;

/// Owner drawing. A control with LBS_OWNERDRAWFIXED or BS_OWNERDRAW sends its parent WM_MEASUREITEM once,
/// when it is made, and WM_DRAWITEM for each item that it paints; wParam is the control's id.
inline constexpr uint16_t WM_DRAWITEM = 0x002B;    ///< lParam: DRAWITEMSTRUCT*
inline constexpr uint16_t WM_MEASUREITEM = 0x002C; ///< lParam: MEASUREITEMSTRUCT*, whose height may change

inline constexpr uint16_t ODT_LISTBOX = 2;
inline constexpr uint16_t ODT_BUTTON = 4;
inline constexpr uint16_t ODA_DRAWENTIRE = 0x0001;
inline constexpr uint16_t ODS_SELECTED = 0x0001; ///< also a button that is pressed
inline constexpr uint16_t ODS_DISABLED = 0x0004;
inline constexpr uint16_t ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
    uint16_t CtlType;
    uint16_t CtlID;
    uint16_t itemID;
    uint16_t itemWidth;
    uint16_t itemHeight;
    intptr_t itemData;
};

/// The context is the control's, with its font and the usual colours; what the parent selects into it
/// stays its to put back.
struct DRAWITEMSTRUCT {
    uint16_t CtlType;
    uint16_t CtlID;
    uint16_t itemID; ///< 0xFFFF for none: a list without items shows its focus
    uint16_t itemAction;
    uint16_t itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    intptr_t itemData;
};

/// These act on the first child with that id.
QV_PLATFORM LRESULT SendDlgItemMessage(HWND parent, int id, uint16_t message, WPARAM wParam = 0,
                                       LPARAM lParam = 0);
QV_PLATFORM void SetDlgItemText(HWND parent, int id, std::string_view text);
QV_PLATFORM std::string GetDlgItemText(HWND parent, int id);

namespace qv {

QV_PLATFORM void enableItem(HWND parent, int id, bool enable);
QV_PLATFORM void showItem(HWND parent, int id, bool show);

/// Compares without regard to case.
QV_PLATFORM bool hasClass(HWND window, std::string_view className);

/// The height of a push button, an edit or a combo box.
QV_PLATFORM int fieldHeight();
/// The least size at which a "BUTTON" or "STATIC" shows all of its text; zero for other classes. A static
/// text is wrapped at `width`.
QV_PLATFORM SIZE sizeForText(std::string_view className, uint32_t style, std::string_view text,
                             HFONT font = {}, int width = INT16_MAX);

QV_PLATFORM bool registerStandardControls();
/// Whoever includes this header has the classes, even if it only ever names them.
inline const bool kHasStandardControls = registerStandardControls();

} // namespace qv
