// SCAN's entry points.
#include "acquisition/frontends/scan/scan_dialog.h"
#include "acquisition/frontends/scan/scan_state.h"
#include "common/extension.h"
#include "common/scan_conversation.h"
#include "extensions/kit/services.h"
#include "extensions/kit/statements.h"
#include "platform/kernel/path.h"
#include "platform/user/clipboard.h"

namespace qv::scan {
namespace {

int16_t showScanDialog(HWND mainWindow, ProgressProc progress)
{
    ScanState& scan = state();
    if (scan.busy)
        return -1;
    scan.busy = true;
    scan.progress = progress;
    kit::connect(mainWindow, progress);
    kit::record("QvScanShow()");
    scan.profilePath = kit::profilePath();
    char directory[kMaxPath] = {};
    kit::request(SVC_GETAPPDIR, toParam(directory));
    scan.programDirectory = directory;
    scan.requestFormat = RegisterClipboardFormat(kRequestFormat);
    scan.imageFormat = RegisterClipboardFormat(kImageFormat);
    if (!scan.requestFormat || !scan.imageFormat) {
        scan.busy = false;
        return -1;
    }
    // The state outlives this call, so the result is set back to -1 for each run; a dialog that
    // ends without storing an image then answers -1 and not the id of an earlier scan.
    scan.result = ImageId{-1};
    scan.busy = false;
    runScanDialog(mainWindow);
    return scan.result.value;
}

} // namespace
} // namespace qv::scan

int16_t INTERFACEFUNCTION(int16_t, HWND mainWindow, uint16_t, InstanceId, int16_t, int16_t,
                          ProgressProc progress)
{
    return qv::guarded(int16_t{-1}, [&] { return qv::scan::showScanDialog(mainWindow, progress); });
}

// Playing a recorded QvScanShow() opens no dialog and leaves the images alone; it only reports
// success so that the macro goes on.
MacroResult MACROEXECFUNCTION(HWND, uint16_t, const MacroArgBlock*, MacroExecBlock*)
{
    return MACRO_OK;
}

// Frees a driver that is still loaded when Windows unloads the library. A dialog that closed
// normally has unloaded its own, and then this does nothing.
QV_EXPORT int16_t WEP(int16_t)
{
    qv::scan::state().driver.unload();
    return 1;
}
