// The scan dialog "ScanDlg" and the choice of an own scanner, "SELECT".
#pragma once

#include "platform/user/messages.h"

namespace qv::scan {

enum ScanControl : int {
    kAcquire = 1,
    kCancel = 2,
    kSelect = 100,
    kSetup = 101,
    kMargins = 102,
    kUseCalibration = 103,
    kConvertHalftone = 104,
    kTwainScanners = 105,
    kOwnScanners = 106,
    kScannerName = 107,
    kScannerList = 108,
};

/// Runs "ScanDlg" modal on the main window; what it answers is the dialog's result.
int runScanDialog(HWND owner);

/// Writes "ScannerType" and "ScannerDriver".
void writeSettings();

/// Ends the dialog after the conversation with the TWAIN program is over.
void closeScanDialog(HWND dialog, int result);

} // namespace qv::scan
