// The gallery window: the thumbnails of the active gallery in a grid, with the gallery's menu.
#pragma once

#include "extensions/gallery/gallery/shelf.h"
#include "extensions/kit/services.h"

QV_EXPORT LRESULT GALLERYMAINDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT GALLERYCLIENT(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                                LPARAM lParam);

namespace qv::gallery {

/// The menu's commands.
enum Command : uint16_t {
    kNew = 1001,
    kOpen = 1003,
    kAdd = 1005,
    kDelete = 1006,
    kExit = 1007,
    kUpdate = 1008,
    kClose = 1010,
    kPhotoCd = 1500,
    kCopy = 1100,
    kMove = 1101,
    kSort = 1104,
    kRemove = 1105,
    kInfo = 1107,
    kTagAll = 1108,
    kUntagAll = 1109,
    kRemoveFromDisk = 1111,
    kFirstView = 10000,
};

HWND galleryWindow();
bool windowExists();

/// Creates the window, owned by the host's window, with the host menu's item that it keeps checked.
bool createWindow(uint16_t menuItem, bool shown);
void restoreIfMinimized();
/// Closes the window and, with it, every gallery.
void destroyWindow();

/// After the active gallery or its entries changed: the grid, the scroll bar, the title, the View menu
/// and the menu's states follow.
void showActive();
/// The same, keeping the View menu.
void refreshGrid();
void updateMenuStates();
void rebuildViewMenu();
/// Only the tag of one entry, which must be visible to be drawn.
void redrawEntry(size_t entry);

} // namespace qv::gallery
