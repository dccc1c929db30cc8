// The dialog that chooses a printer: one of the print server's queues, or a PDF file.
#pragma once

#include "platform/gdi/printer.h"
#include "platform/kernel/memory.h"
#include "platform/user/messages.h"

inline constexpr uint32_t PD_RETURNDC = 0x0100;
inline constexpr uint32_t PD_RETURNIC = 0x0200;

/// The names that `CreateDC` takes, as strings behind the record at these byte offsets.
struct DEVNAMES {
    uint16_t wDriverOffset = 0;
    uint16_t wDeviceOffset = 0;
    uint16_t wOutputOffset = 0;
    uint16_t wDefault = 0;
};

inline constexpr uint16_t DN_DEFAULTPRN = 0x0001; ///< the print server's default queue

struct PRINTDLG {
    uint32_t lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner;
    /// A `DEVMODE` and a `DEVNAMES` block: what the dialog starts from, if given, and what was chosen.
    /// The caller frees them.
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    /// With `PD_RETURNDC` or `PD_RETURNIC`, a context on the chosen printer, which the caller deletes.
    HDC hDC;
    uint32_t Flags = 0;
};

/// False when the user cancels, which changes nothing.
QV_PLATFORM bool PrintDlg(PRINTDLG& request);

namespace qv {

/// The ids of the dialog's controls.
enum PrintDialogId { kPrinterListId = 100, kPrintFileId, kPaperListId, kPortraitId, kLandscapeId };

/// The last item of the printer list.
inline constexpr const char* kPrintToFile = "Print to file (PDF)";

} // namespace qv
