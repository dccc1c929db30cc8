// What the frame and the document windows share: the program's state and the documents' operations.
#pragma once

#include "platform/user/user.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::macroedit {

inline constexpr const char* kFrameClass = "mpframe";
inline constexpr const char* kDocumentClass = "mpchild";
inline constexpr int kClientId = 3244;
inline constexpr int kEditId = 3244;
inline constexpr int kFirstDocumentId = 4100;

struct Editor {
    HWND frame;
    HWND client;
    HWND activeDocument; ///< none when no document is active
    HWND activeEdit;
    WNDPROC editProcedure = nullptr; ///< the edit class's own, behind `EDITSUBCLASSPROC`
    uint32_t nextDocumentStyle = WS_MAXIMIZE;
};

Editor& editor();

void registerDocumentClass();

/// The document windows that have no owner, front to back.
std::vector<HWND> documents();
HWND editOf(HWND document);

/// A new window titled "Untitled", or none when it cannot be made.
HWND newDocument();
/// A window with the file, or none after telling why it cannot be opened.
HWND openDocument(const std::string& path);
/// Asks for a name; false when the person cancels.
bool chooseSaveName(HWND document);
/// True once the document is saved; it may ask for a name first.
bool saveDocument(HWND document);
/// Asks to save a changed document; false when it must stay open.
bool mayClose(HWND document);
bool mayCloseAll();

/// Shows the caret's line and column of the active document in the frame's title.
void showCaretPosition();

} // namespace qv::macroedit
