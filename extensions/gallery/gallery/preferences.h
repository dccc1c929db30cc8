// The gallery's page of the host's preferences dialog, which the host finds by these names.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/gdi/icon.h"

QV_EXPORT HICON GETPREFICON();
/// Creates the page inside the owner and hands out its procedure and the page itself.
QV_EXPORT HWND GETPREFDIALOG(HWND owner, DLGPROC* procedure, HWND* page);
/// Takes the host's OK as command 1, which keeps the page's choices, and its Cancel as 2.
QV_EXPORT LRESULT DLGPREFPROC(HWND page, uint16_t message, WPARAM wParam, LPARAM lParam);
