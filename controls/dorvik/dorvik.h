// DORVIK: the file box, a small file-open panel for any dialog. Loading the module registers its class.
//
// The box is always 133 by 133 dialog units. It starts in the directory of its owner's module with the
// pattern "*.*", and its lists stay empty until one of the two is set.
#pragma once

#include "controls/ctlkit/dialog_editor.h"
#include "platform/user/messages.h"

inline constexpr const char* kFileBoxClass = "Dorvik";

/// lParam is a text, or for the last two a buffer of wParam bytes.
enum FileBoxMessage : uint16_t {
    DVKM_SETDIRECTORY = WM_USER + 1, ///< an empty text stands for the directory of the owner's module
    DVKM_SETPATTERN,                 ///< such as "*.tif;*.bmp"; a path in front is listed, but not moved to
    DVKM_SELECTFILE,                 ///< the first that begins with the text
    DVKM_GETDIRECTORY,               ///< these two first apply the name field, as a double click does
    DVKM_GETNAME,
};

/// WM_COMMAND to the owner: wParam the id, lParam (1 for the file list or 0 for the directories, code).
enum FileBoxNotification : uint16_t {
    DVKN_PICKED = WM_USER + 6,
    DVKN_DOUBLECLICK, ///< the name field has been applied
};

/// The ids of the children.
enum FileBoxChild : int {
    DVK_NAMELABEL = 101,
    DVK_DIRECTORYLABEL,
    DVK_NAME,
    DVK_DIRECTORY,
    DVK_FILES,
    DVK_DIRECTORIES,
};

QV_EXPORT LRESULT DVKWNDFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

/// For a dialog editor: a block with the `CTLINFO`, which it frees. The size is in pixels, and 0 until a file
/// box has been made. No handle when memory has run out.
QV_EXPORT HGLOBAL DVKINFO();
/// Lets the user edit the title and id in a `CTLSTYLE`. Answers its block for OK, and else no handle.
QV_EXPORT HGLOBAL DVKSTYLE(HWND owner, HGLOBAL style, STRTOIDPROC textToId, IDTOSTRPROC idToText);
QV_EXPORT LRESULT DVKDLGFN(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
/// The box has no style flags to name: writes an empty text and answers 0.
QV_EXPORT uint16_t DVKFLAGS(uint32_t style, char* text, uint16_t size);
