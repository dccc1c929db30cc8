// CONTRAST, the extension that equalises, binarizes and stretches: its entry points.

#include "analysis/vexarz/area.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/contrast/apply.h"
#include "extensions/processing/contrast/dialogs.h"
#include "imaging/tovenh/tovenh.h"

using namespace qv;
using namespace qv::contrast;

namespace {

/// The equalisations come in the order of their modes.
enum SubCommand { kFirstEqualisation = 1, kLastEqualisation = 5, kBinarize = 10, kStretch = 11 };

// Both services are requested before the redraw, so the window is painted once the new table has
// been announced.
void showNewDisplayTable()
{
    kit::request(SVC_LUTCHANGED);
    kit::request(SVC_LUTUPDATE);
    kit::redisplay(kit::activeWindow());
}

// Guards both dialogs of the menu; on a colour or palette image their commands do nothing.
bool activeImageIsGray()
{
    const PixelType type = Image(kit::activeImage()).type();
    return type == IMT_GRAY || type == IMT_GRAY12 || type == IMT_FLOAT;
}

void runCommand(int subCommand, InstanceId active)
{
    if (subCommand >= kFirstEqualisation && subCommand <= kLastEqualisation) {
        // Subcommands 1 to 5 become modes 0 to 4, so 3 is mode 2, recorded as EQ_BELL.
        const auto mode = static_cast<int16_t>(subCommand - kFirstEqualisation);
        TOVHISTEQ(active, mode);
        kit::record(formatText("QvHstEqualize(%s)", constantName(ConstantGroup::Equalization, mode)));
        showNewDisplayTable();
    } else if (subCommand == kBinarize && activeImageIsGray()) {
        binarizeAsking();
    } else if (subCommand == kStretch && activeImageIsGray()) {
        stretchAsking();
    }
}

// Shared by the statements that take ranges; they call it before any pixel is changed, and the
// macro gets a failure after the message.
MacroResult refuseLevels()
{
    kit::showMessage(kit::mainWindow(), "The ends of a range must lie between 0 and 255.");
    return MACRO_OPFAILED;
}

MacroResult playEqualize(const MacroArgBlock& cells)
{
    kit::syncArea();
    // The temporary instance lives until the end of this full expression, so its id stays valid
    // throughout the library call.
    TOVHISTEQ(AreaInstance(kit::activeImage(), IMA_READWRITE).id(), cells.integer(0));
    showNewDisplayTable();
    return MACRO_OK;
}

MacroResult playBinarize(const MacroArgBlock& cells, MacroExecBlock* exec)
{
    // The two levels may come in either order: 200, 100 holds the same levels as 100, 200. Any
    // non-zero third cell means white on black.
    const Threshold threshold{{cells.integer(0), cells.integer(1)}, cells.integer(2) != 0};
    if (!threshold.range.isValid())
        return refuseLevels();
    apply(threshold, kit::titled(exec, kThresholdTitle));
    return MACRO_OK;
}

MacroResult playStretch(const MacroArgBlock& cells, MacroExecBlock* exec)
{
    constexpr int kWrapBit = 1;
    // Fractions are dropped, so 7.9 counts as 7. Clamping keeps a huge value out of range: 65536
    // would become 0 in a plain 16-bit cast and pass the check below.
    const auto level = [&](size_t index) { return clampToShort(truncateToInt(cells.real(index))); };
    const int options = cells.integer(4);
    // The options combine the wrap bit with an Affected value: 3 is wrapping on the output range,
    // 4 is the whole scale with clipping.
    const Stretch stretch{{level(0), level(1)},
                          {level(2), level(3)},
                          (options & kWrapBit) != 0,
                          affectedFrom(options & ~kWrapBit)};
    if (!stretch.input.isValid() || !stretch.output.isValid())
        return refuseLevels();
    apply(stretch, kit::titled(exec, kStretchTitle), Pace::SkipTenths);
    return MACRO_OK;
}

MacroResult play(uint16_t code, const MacroArgBlock* cells, MacroExecBlock* exec)
{
    // The code is checked before the image, so an unknown one gives MACRO_BADCODE even when no
    // image is open.
    if (code != MC_HST_EQUALIZE && code != MC_LUT_BINARIZE && code != MC_LUT_STRETCH)
        return MACRO_BADCODE;
    if (!kit::activeImage())
        return MACRO_NOIMAGE;
    if (code == MC_HST_EQUALIZE)
        return playEqualize(*cells);
    return code == MC_LUT_BINARIZE ? playBinarize(*cells, exec) : playStretch(*cells, exec);
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t /*menuCommand*/, InstanceId active,
                          int16_t /*reserved2*/, int16_t subCommand, ProgressProc progress)
{
    // Must come first, since the dialogs and messages below ask the kit for the main window.
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [=] {
        runCommand(subCommand, active);
        // The answer is the same whether a dialog was confirmed, cancelled or never opened.
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, args, exec); });
}

int16_t RESSOURCEFUNCTION(int16_t /*reserved1*/, int16_t /*reserved2*/, int16_t code, int16_t /*reserved3*/,
                          int16_t /*reserved4*/, ToolBitmapRequest* request)
{
    return kit::loadToolBitmaps(code, request);
}
