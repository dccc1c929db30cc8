// Combinel, the extension for arithmetic, logic and backgrounds: its entry points.

#include "extensions/kit/statements.h"
#include "extensions/processing/combinel/apply.h"
#include "extensions/processing/combinel/ops_dialog.h"

using namespace qv;
using namespace qv::combinel;

namespace {

// `letUserApply` asks for a dialog by these numbers, and `INTERFACEFUNCTION` tells the two
// commands apart by them.
constexpr int16_t kShowOperations = 100;
constexpr int16_t kShowBackground = 101;

/// The arguments of `QvOpShow`.
constexpr int kCloseOperations = 0;
constexpr int kCloseBackground = 2;

/// Every statement ends in its destination, and those with an operation have it just before. The record
/// holds the active image already.
OpsRecord recordFrom(uint16_t code, const MacroArgBlock& cells, OpsRecord record)
{
    // For `QvOpImageArithmetics`, with its four arguments, this is 3: the destination is in cell
    // 3, the operation in 2, the offset or scale in 1 and the window in 0. The code must belong to
    // a known command, which `play` checks first.
    const size_t last = findCommand(code)->arguments().size() - 1;
    record.destination = cells.integer(last) != 0 ? kNewImage : kCurrentImage;
    record.withNumber = code == MC_OP_NUMBERARITHMETICS || code == MC_OP_NUMBERLOGIC;
    record.isLogic = code == MC_OP_IMAGELOGIC || code == MC_OP_NUMBERLOGIC;
    record.subtract = code != MC_OP_BKGNDCORRECT;
    // Relies on the order of the codes: the two background statements come before this one and
    // have no operation.
    if (code >= MC_OP_IMAGEARITHMETICS)
        record.operation = (record.isLogic ? kLogic : kArithmetic) + cells.integer(last - 1);
    // Cell 0 is a window number in these statements, but the operand itself in those with a
    // number.
    if (!record.withNumber) {
        record.secondWindow = kit::windowNumbered(cells.integer(0));
        record.secondImage = kit::imageIn(record.secondWindow);
    }

    // The cells are read by type, so each statement needs its own branch. An image statement has
    // one real for two fields; both get it, and the operation later picks the one it uses.
    if (code == MC_OP_BKGNDCORRECT)
        record.blackLevel = LOWORD(cells.cells[1]);
    else if (code == MC_OP_IMAGEARITHMETICS)
        record.offset = record.scale = cells.real(1);
    else if (code == MC_OP_NUMBERARITHMETICS)
        record.realValue = cells.real(0);
    else if (code == MC_OP_NUMBERLOGIC)
        record.intValue = cells.integer(0);
    return record;
}

void letUserApply(const OpsRecord& proposed, bool isBackground)
{
    OpsDialog& dialog = isBackground ? backgroundDialog() : operationsDialog();
    // Has to be read before the dialog is opened. A dialog that the user had open keeps its own
    // settings and stays open afterwards; one opened for the macro takes over the statement's
    // values and goes away again.
    const bool wasOpen = dialog.life.isOpen();
    kit::openThroughMenu("COMBINEL.DLL", isBackground ? kShowBackground : kShowOperations);
    if (!wasOpen)
        dialog.adopt(proposed);
    kit::waitForUser("Select Operation And Apply");
    if (!wasOpen)
        dialog.life.destroy();
}

MacroResult play(uint16_t code, const MacroArgBlock* cells)
{
    if (code == MC_OP_SHOW) {
        if (cells->integer(0) == kCloseOperations)
            operationsDialog().life.close();
        else if (cells->integer(0) == kCloseBackground)
            backgroundDialog().life.close();
        // An argument other than 0 or 2 closes nothing and counts as done too.
        return MACRO_OK;
    }
    const bool interactive = kit::isInteractive();
    OpsRecord active;
    active.takeActiveImage();
    // Must come before `recordFrom`, which uses the command found for the code without a check.
    if (!kit::isInBlock(code, MC_OP_BKGNDSUBTRACT, MC_OP_NUMBERLOGIC))
        return MACRO_BADCODE;

    const OpsRecord record = recordFrom(code, *cells, active);
    // Within the block the background statements have the lowest codes, so a new code must not be
    // put among them.
    const bool isBackground = code <= MC_OP_BKGNDCORRECT;
    if (interactive)
        letUserApply(record, isBackground);
    else if (isBackground)
        applyBackground(record);
    else
        applyOperation(record);
    return MACRO_OK;
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/,
                          InstanceId /*active*/, int16_t /*reserved2*/, int16_t subCommand,
                          ProgressProc progress)
{
    // The kit is connected before anything else, because the dialogs and statements work through
    // it. `MACROEXECFUNCTION` keeps the same order.
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [subCommand] {
        if (subCommand == kShowOperations)
            operationsDialog().show();
        else if (subCommand == kShowBackground)
            backgroundDialog().show();
        else
            joinHost();
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, args); });
}

int16_t RESSOURCEFUNCTION(int16_t /*reserved1*/, int16_t /*reserved2*/, int16_t code, int16_t /*reserved3*/,
                          int16_t /*reserved4*/, ToolBitmapRequest* request)
{
    return kit::loadToolBitmaps(code, request);
}
