// Tintara, the extension that shows ranges of gray levels in colours: its entry points.

#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/colour/tintara/dialogs.h"
#include "extensions/colour/tintara/pseudo_colours.h"
#include "extensions/kit/statements.h"
#include "platform/dialogs/message_box.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

using namespace qv;
using namespace qv::tintara;

namespace {

constexpr int16_t kShowDialog = 100;
constexpr int kLastDivisions = -1;

// Interactive statements send a button's command to the open dialog, whose own handling does the
// work. SendMessage returns once the dialog has dealt with it; with no dialog open nothing
// happens.
void press(int button)
{
    if (const HWND dialog = openDialog())
        SendMessage(dialog, WM_COMMAND, button);
}

/// A statement's change, which the next use of the dialog or statement takes up.
void showAndKeep()
{
    showOnActiveImage();
    keepAsLast();
}

// An interactive call ignores the path and leaves the work to the dialog's button. A file that
// cannot be read ends the statement before `showAndKeep`, so nothing new is shown or kept.
void load(const char* path, bool interactive)
{
    if (interactive)
        return press(kLoad);
    if (!readFrom(path)) {
        MessageBox(kit::mainWindow(), "Cannot Read File", "", MB_OK);
        return;
    }
    showAndKeep();
}

void save(const char* path, bool interactive)
{
    if (interactive)
        return press(kSave);
    if (!writeTo(path))
        MessageBox(kit::mainWindow(), "Cannot Write File", "", MB_OK);
}

void setColour(const MacroArgBlock& cells)
{
    // Taken up first, so that the index is checked against the state that was kept last.
    takeLast();
    const int k = cells.integer(0);
    if (!divisions.holds(k))
        return;
    currentDivision = k;
    const auto component = [&](size_t i) { return static_cast<uint8_t>(cells.integer(i)); };
    divisions.setColour(k, {component(1), component(2), component(3)});
    showAndKeep();
}

void setDivisions(int count)
{
    if (count < 1 || count > kMostDivisions)
        return;
    // `spreadEvenly` gets only the divisions, so the new count must be in them before the call.
    divisions.count = static_cast<int16_t>(count);
    spreadEvenly(divisions, Colours::New);
    showAndKeep();
}

void setRange(const MacroArgBlock& cells)
{
    takeLast();
    const int k = cells.integer(0);
    // Cells -1, 100, 200 set the start to 100 and the end to 200; cells 2, 100, 200 set the lower
    // and top values of division 2, which also becomes the current one.
    if (k == kLastDivisions) {
        divisions.start = cells.integer(1);
        divisions.end = cells.integer(2);
    } else if (divisions.holds(k)) {
        divisions.setLower(k, cells.integer(1));
        divisions.setTop(k, cells.integer(2));
        currentDivision = k;
    } else {
        return;
    }
    showAndKeep();
}

// Interactively, 0 and 2 press Cancel and OK, and 1 opens the dialog unless it is open already.
// Otherwise 0 and 1 act on the active image directly and 2 does nothing.
void show(int shown, bool interactive)
{
    if (interactive) {
        if (shown == 0)
            press(IDCANCEL);
        else if (shown == 1 && !openDialog())
            runDialog();
        else if (shown == 2)
            press(IDOK);
    } else if (shown == 0) {
        removeFromActiveImage();
    } else if (shown == 1) {
        takeLast();
        showOnActiveImage();
    }
}

MacroResult play(uint16_t code, const MacroArgBlock& cells)
{
    if (!kit::activeImage())
        return MACRO_BADCODE;
    const bool interactive = kit::isInteractive();
    switch (code) {
    case MC_PC_LOAD:
        load(cells.text(0), interactive);
        break;
    case MC_PC_SAVE:
        save(cells.text(0), interactive);
        break;
    case MC_PC_SETCOLOR:
        setColour(cells);
        break;
    case MC_PC_SETDIVISIONS:
        setDivisions(cells.integer(0));
        break;
    case MC_PC_SETRANGE:
        setRange(cells);
        break;
    case MC_PC_SHOW:
        show(cells.integer(0), interactive);
        break;
    default:
        return MACRO_BADCODE;
    }
    // The helpers return nothing, so this says that the code was known, not that the statement
    // took effect.
    return MACRO_OK;
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/, InstanceId active,
                          int16_t /*reserved2*/, int16_t subCommand, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [=] {
        if (subCommand == kShowDialog && active)
            runDialog();
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    // Comes before `play`, which asks the kit for the active image and the mode.
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, *args); });
}
