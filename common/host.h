// What extensions may ask of the host's main window, and what the host tells them.
#pragma once

#include "common/tovimmgr.h"
#include "platform/gdi/types.h"
#include "platform/user/messages.h"

/// wParam: a `HostService`; lParam: its value or record.
inline constexpr uint16_t WM_HOSTSERVICE = 0x1400;
/// lParam: the text. wParam: 0 for a statement, 1 for an assignment that precedes the next statement.
inline constexpr uint16_t WM_HOSTRECORDMACRO = 0x1500;
/// With wParam 0 and a prompt, waits for an interactive step and answers non-zero if the extension is still
/// to apply it. With `kEndInteractiveStep`, ends any such wait.
inline constexpr uint16_t WM_HOSTINTERACTIVE = 0x1506;
inline constexpr WPARAM kEndInteractiveStep = 0xFFFF;
/// wParam: a `MacroCode`; lParam: its `MacroArgBlock`. Runs the command as its statement runs, and answers
/// its `MacroResult`.
inline constexpr uint16_t WM_HOSTCOMMAND = 0x1501;

/// WM_COMMAND ids of a call that another task posts: the caller first sends `ID_HOSTCALLBEGIN` with a
/// `HostCallExchange*`, and the host posts `ID_HOSTCALLDONE` to the caller's window once it has handled that
/// message, with the window in lParam's low word and the low word of the result in its high word. The host
/// answers `ID_HOSTCALLBEGIN` with `kHostCallNoted` once it has noted the call; any other answer means that
/// it will never complete it, so the caller must not post the message and wait.
inline constexpr uint16_t ID_HOSTCALLBEGIN = 0x4B9D;
inline constexpr uint16_t ID_HOSTCALLDONE = 0x4B9E;
inline constexpr LRESULT kHostCallNoted = 1;

struct HostCallExchange {
    HWND caller;
    uint16_t message;
    uint16_t wParam;
};

/// Each comment gives lParam and, behind an arrow, the answer.
enum HostService : uint16_t {
    SVC_GETINIPATH = 1,       ///< a buffer of `kMaxPath` for the profile's path
    SVC_LUTCHANGED = 2,       ///< the active image's display table is new
    SVC_UNDOBEGIN = 3,        ///< `UndoBlock*`
    SVC_UNDOEND = 4,          ///< the block's window
    SVC_REGISTERCLIENT = 6,   ///< `ClientRegistration*` -> client id
    SVC_UNREGISTERCLIENT = 7, ///< client id
    SVC_GETACTIVEIMAGE = 8,   ///< -> image, negative for none
    SVC_GETACTIVEWINDOW = 9,  ///< -> window
    SVC_IMAGECHANGED = 10,    ///< the active image's pixels or palette have changed
    SVC_LUTUPDATE = 11,       ///< show the new display table
    SVC_GETAREARECT = 15,     ///< `RECT*` <- the bounds of the active image's area, or all of it
    SVC_GETIMAGELIST = 17,    ///< `ImageListBlock*`
    SVC_ADOPTIMAGE = 19,      ///< a new image, which the host takes over and shows -> its window
    SVC_SHOWSTATUS = 23,      ///< a text for the status line
    SVC_SETFGCOLOR = 28,      ///< `ColorBlock*`, relayed to every client as this message itself
    SVC_SETBGCOLOR = 29,      ///< `ColorBlock*`, relayed in the same way
    SVC_GETFGCOLOR = 30,      ///< `ColorBlock*`
    SVC_GETBGCOLOR = 31,      ///< `ColorBlock*`
    SVC_OPENIMAGEDLG = 33,    ///< -> an image that the user chose and the caller owns, or a `LoadFailure`
    SVC_LOADIMAGE = 34,       ///< a path -> an image that the caller owns, or a `LoadFailure`
    SVC_READIMAGE = 36,       ///< the same
    SVC_NEWIMAGEWINDOW = 38,  ///< `NewWindowBlock*` -> window, or 0 for an image that it holds already
    SVC_CLIPBOUNDS = 40,      ///< `RECT*`, whose left and top become those of where overlays may be drawn
    SVC_SELECTFILES = 41,     ///< -> a global block that the caller frees: a directory and names; or none
    SVC_COPYIMAGE = 42,       ///< an image, put on the clipboard as `CF_DIB` -> 1, or 0 on failure
    SVC_GETAPPDIR = 43,       ///< a buffer of `kMaxPath` for the modules' directory and a backslash
    SVC_SAVEIMAGE = 45,       ///< an image, written to the file of its path -> 0, or -1 on failure
    SVC_GETDISPLAYRECT = 56,  ///< `DisplayRectBlock*`
    SVC_WINDOWIMAGE = 57,     ///< window -> image, negative for none
    SVC_IMAGETOWINDOW = 58,   ///< `PointMapBlock*`
    SVC_WINDOWTOIMAGE = 59,   ///< `PointMapBlock*`
    SVC_WINDOWNUMBER = 60,    ///< window, 0 for the active one -> its number in statements
    SVC_NUMBERWINDOW = 62,    ///< image number -> window
    SVC_SETDIALOG = 63,       ///< the modeless dialog that gets dialog keys, or 0
    SVC_GETMENUCOMMAND = 65,  ///< `MenuCommandQuery*` -> the menu command's id
    SVC_AREACHANGED = 66,     ///< 0: a change begins; `RECT*`: the new shape, all zero for `PROP_ARZPOINTS`
    SVC_SYNCAREA = 71,        ///< bring the active image's area up to date
    SVC_TOOLCHANGED = 72,     ///< a tool was selected or applied
    SVC_AREADRAGINFO = 73,    ///< `RECT*` of the shape being dragged
    SVC_SELECTAREASHAPE =
        74, ///< (`AreaShape`, stage): stage 1 selects the tool; `ARZSHAPE_CLEAR` drops the area
    SVC_ISINTERACTIVE = 77, ///< -> whether a macro is playing interactively
    SVC_SETAREA = 81,       ///< `ArzAreaDef*`
    SVC_GETAREA = 82,       ///< `ArzAreaDef*`; the vertices stay the host's
    SVC_RUNMACRO = 83,      ///< `RunMacroBlock*` -> 0, or -1 when the macro failed
    SVC_GETAPPTITLE = 85,   ///< a buffer of `kAppTitleSize`
    SVC_PLACEOBJECT = 147,  ///< `PlaceObjectBlock*`: the user drags the mask over the active image
    SVC_CANCELOBJECT = 148, ///< takes the floating object away without calling its procedure
};

/// Why `SVC_LOADIMAGE`, `SVC_READIMAGE` or `SVC_OPENIMAGEDLG` has no image. Only the first is about the
/// file's contents; the others are refusals, after which trying the next file of a list makes no sense.
enum LoadFailure : int16_t {
    LOAD_UNREADABLE = -1, ///< the file holds no image that the host can read
    LOAD_NOFILE = -2,     ///< there is no such file, or the user chose none
    LOAD_NOMEMORY = -3,
    LOAD_CANCELLED = -4, ///< the user stopped the reading
};

/// WM_COMMAND to an image window whose display palette has changed: the host shows it anew.
inline constexpr uint16_t HOSTCMD_REPAINT = 123;

/// The host sends these to clients when the cell colours of a palette may have changed.
inline constexpr uint16_t HOSTN_PALETTECHANGED = 1027; ///< the active image's palette
inline constexpr uint16_t HOSTN_DISPLAYCHANGED = 1028; ///< the active image's display table

inline constexpr uint16_t HOSTN_TOOLEND = 2000;       ///< to tools: the tool is being ended
inline constexpr uint16_t HOSTN_IMAGESCHANGED = 2001; ///< the active image is closing and has left the list
inline constexpr uint16_t HOSTN_UNREGISTERED = 2002;  ///< the registration is gone; a tool leaves its window
inline constexpr uint16_t HOSTN_TOOLWINDOW = 2003;    ///< to tools: work on this window
inline constexpr uint16_t HOSTN_CLOSING = 2004;       ///< the host is closing
inline constexpr uint16_t HOSTN_SERVICE = 2011; ///< a service was requested, other than in a notification

inline constexpr size_t kAppTitleSize = 64;
inline constexpr size_t kMaxOpenImages = 40;
/// The room in the array that the host hangs on every image as `PROP_ARZPOINTS`.
inline constexpr size_t kMaxOutlinePoints = 4096;

enum ClientStage : int16_t { STAGE_BEFORE = 0, STAGE_AFTER = 1 };

/// Gets the notifications, WM_ENABLE of the main window, and the image windows' messages before and after
/// the host's own handling; WM_PAINT comes with a `RECT*`. A non-zero low word consumes a pointer message.
using ClientProc = LRESULT (*)(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                               LPARAM lParam);

enum ClientKind : int16_t { CLIENT_TOOL = 0, CLIENT_EXTENSION = 1 };

struct ClientRegistration {
    ClientKind kind;
    ClientProc procedure;
};

struct UndoBlock {
    const char* title; ///< may be null
    RECT rect;
    HWND window; ///< none: the active one
};

struct NewWindowBlock {
    ImageId image;
    const char* title; ///< null: "Untitled" and a number, or with `flag` 1 the name of the image's file
    int16_t flag;      ///< 1: the image is as loaded from its file, and unchanged
};

/// The two arrays may be the same.
struct PointMapBlock {
    HWND window; ///< none: the active one
    POINT* imagePoints;
    POINT* windowPoints;
    uint16_t count;
};

struct ImageListBlock {
    std::array<ImageId, kMaxOpenImages> images;
    std::array<HWND, kMaxOpenImages> windows;
    uint16_t count;
};

struct ColorBlock {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
    uint16_t paletteIndex;
    uint16_t gray;
    uint16_t bilevel;
};

/// The host fills in the bounds of the window's selection, or all of its image.
struct DisplayRectBlock {
    HWND window;
    RECT rect;
};

struct MenuCommandQuery {
    const char* module; ///< the file name, such as "SIEVERA.DLL"
    int16_t subCommand; ///< -1 for a module with one command
};

enum AreaShape : uint16_t {
    ARZSHAPE_NONE = 0,
    ARZSHAPE_BOX = 1,
    ARZSHAPE_ELLIPSE = 2,
    ARZSHAPE_POLYGON = 3,
    ARZSHAPE_CLEAR = 0xFFFF,
};

struct ArzAreaDef {
    uint16_t reserved;
    AreaShape shape;
    RECT bounds;           ///< of a box or an ellipse
    const POINT* vertices; ///< of a polygon
    uint16_t vertexCount;
};

/// Two texts, each null or a path or statements; `mode` -1 runs `second` after `first`.
struct RunMacroBlock {
    const char* first;
    const char* second;
    int16_t mode;
};

/// Called by the host once the user has dropped the floating object, with where in image coordinates and
/// `apply` 1, or when the user has discarded it, with an empty rectangle and 0.
using ApplyObjectProc = int16_t (*)(RECT rect, int16_t apply);

/// A mask of white on black. While it floats, its black lets the image show through if it is transparent.
struct PlaceObjectBlock {
    HBITMAP mask;
    int16_t reserved1;
    int16_t reserved2;
    int16_t transparent;
    ApplyObjectProc apply;
};
