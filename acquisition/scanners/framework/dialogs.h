// What the driver's dialogs share: the dialog entries' frame, the prologue of every dialog procedure, access
// to controls that a driver's template may leave out, and the lists of the driver's resources.
//
// One procedure serves every driver's template of a dialog: a control that the template lacks reads as no
// selection (-1) and is never written.
#pragma once

#include "common/scanner.h"
#include "common/status.h"
#include "platform/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::scanners {

/// The start of every dialog's working block: the context that it works on.
struct DialogBlock {
    int16_t context = 0;
};

/// A dialog entry: -13 while a scan runs, -3 when the handle is no open context, else runs the driver's
/// template modally with the block and answers 1, however the dialog ended.
int16_t runDriverDialog(HWND parent, DialogBlock& block, ResourceId name, DLGPROC procedure);

/// A dialog entry over a working block of its own, made for the context: as `runDriverDialog`, and -11 when
/// the block cannot be made.
template <class Block>
int16_t runDialogWithBlock(HWND parent, int16_t context, ResourceId name, DLGPROC procedure)
{
    return guarded(int16_t{SCANERR_NOMEMORY}, [&] {
        Block block;
        block.context = context;
        return runDriverDialog(parent, block, name, procedure);
    });
}

/// The prologue of a dialog procedure, for every message: the block, kept as the property "staticdata"
/// from WM_INITDIALOG until WM_DESTROY, with its context made current. Null when the message has no block,
/// or when its context is gone and the dialog has been ended.
DialogBlock* dialogBlock(HWND dialog, uint16_t message, LPARAM lParam);

/// A dialog procedure's body: `handle` gets every message that has the dialog's block, as a `Block`; without
/// one only WM_INITDIALOG is answered as dealt with. No exception leaves it.
template <class Block>
LRESULT handleWithBlock(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam,
                        LRESULT (*handle)(HWND, Block&, uint16_t, WPARAM, LPARAM))
{
    return guarded(LRESULT{0}, [&]() -> LRESULT {
        DialogBlock* block = dialogBlock(dialog, message, lParam);
        if (!block)
            return message == WM_INITDIALOG ? 1 : 0;
        return handle(dialog, static_cast<Block&>(*block), message, wParam, lParam);
    });
}

/// Whether the driver is of the older family, whose dialogs open where their templates place them.
bool olderFamily();
/// Centres the dialog on the screen, keeping its size; the older family's stay where they are.
void centreDialog(HWND dialog);
/// Centres it and titles it with the prefix and the device's name.
void openDialog(HWND dialog, std::string_view prefix);

bool hasItem(HWND dialog, int id);
/// -1 when the dialog has no such control.
LRESULT sendItem(HWND dialog, int id, uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0);
void enableItem(HWND dialog, int id, bool enable);
void setItemText(HWND dialog, int id, std::string_view text);
/// Fills a combo box, if there is one, and selects the entry, if it is one.
void fillCombo(HWND dialog, int id, const std::vector<std::string>& texts, int selected);
/// The selected entry, -1 for none or no control.
int comboSelection(HWND dialog, int id);

/// A list of texts of the driver's resources, each ended by a zero byte, the list by an empty one. Empty
/// when the driver has no such list.
std::vector<std::string> textList(ResourceId id);

struct ValueEntry {
    std::string text;
    int16_t value = 0;
};
/// The same with a 16-bit value after each text.
std::vector<ValueEntry> valueList(ResourceId id);

/// A scroll bar of a dialog with its range and page step, and the text that shows its position.
struct DialogBar {
    HWND bar;
    int minimum = 0, maximum = 0, page = 1;
    int textId = -1;
    bool percent = false;
};

struct BarRange {
    int id;
    int minimum, maximum, page;
};

/// Sets up the bar, if the dialog has it: range, page, position and text. A bar with no control holds
/// a null window.
DialogBar makeBar(HWND dialog, const BarRange& range, int textId, int position, bool percent);
/// Where a WM_HSCROLL request takes the bar, clamped to its range, with its text shown.
int scrollBar(HWND dialog, const DialogBar& bar, WPARAM code, LPARAM lParam);
int barPosition(const DialogBar& bar);
/// The text of a position: a level as a percentage of the maximum with one decimal ("50.3%"), else up to
/// four digits.
std::string barText(const DialogBar& bar, int position);

} // namespace qv::scanners

/// The configuration dialog of SETUP's "&Configure..", answered as the other entries.
int16_t INITCONFIGDLG(HWND parent, int16_t context, int16_t flag, int32_t reserved);

QV_EXPORT LRESULT MARGINSDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SETUPDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT CONFIGDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT ABOUTDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
