/*
 * Runs the scan dialog and keeps its controls in step with the scanner in use, which is either an
 * own driver loaded through ScannerDriver or the TWAIN conversation. Opening reads the profile,
 * lists the installed scanners and loads the current one; the radio buttons and the Select box
 * change the current scanner and load again. Both dialog procedures and their helpers share the
 * one object behind state(), where twainMode decides which way Acquire, Select and Cancel go.
 * Settings return to the profile on Cancel or after a successful scan.
 */
#include "acquisition/frontends/scan/scan_dialog.h"
#include "acquisition/frontends/scan/acquisition.h"
#include "acquisition/frontends/scan/scan_state.h"
#include "acquisition/frontends/scan/scan_texts.h"
#include "acquisition/frontends/scan/twain_client.h"
#include "common/utility.h"
#include "extensions/kit/wait_cursor.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

QV_EXPORT LRESULT SCANDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SELECTDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::scan {
namespace {

using namespace ui;

const Dialog kScanDialog{
    "SCANDLG", "Scan",
    Column{Group{"Scanners",
                 Row{Radio{kTwainScanners, "TWAIN Scanners"}, Radio{kOwnScanners, "Brenn Scanners"}}},
           Row{Label{"Scanner:"}, Label{kScannerName, "", Chars{32}}},
           Check{kUseCalibration, "&Use Calibration"}, Check{kConvertHalftone, "&Convert Halftone to Gray"},
           Buttons{Button{kAcquire, "&Acquire...", Default}, Button{kSelect, "Se&lect..."},
                   Button{kSetup, "&Setup..."}, Button{kMargins, "&Margins..."}, Button{kCancel, "Cancel"}}}};

const Dialog kSelectDialog{"SELECT", "Select Scanner",
                           Column{List{kScannerList, Chars{32, 8}},
                                  Buttons{Button{IDOK, "Select", Default}, Button{IDCANCEL, "Cancel"}}}};

constexpr const char* kSettings = "ScanLib";
constexpr size_t kSettingLength = 127;

void enable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on);
}

/// The scanners of "SCANNERS" whose driver the loader would find, in the section's order.
std::vector<Scanner> listScanners(const std::string& profile)
{
    std::vector<Scanner> scanners;
    for (const std::string& name : profileKeys("SCANNERS", profile)) {
        const std::string file =
            GetPrivateProfileString("SCANNERS", name, "", profile).substr(0, kSettingLength);
        // An empty file name has to be refused first, because the check would otherwise be made on
        // the program directory alone.
        if (!file.empty() && moduleFileExists(state().programDirectory + file))
            scanners.push_back({name, file});
    }
    return scanners;
}

bool listed(const std::string& name)
{
    return !driverFileOf(name).empty();
}

/// Conversion is there for a custom page or a scan of 1 bit a channel; -1 asks the page kind first.
void checkHalftone(HWND dialog, int pageKind)
{
    // The setup dialog may have changed the page, so its caller passes -1 and the driver is asked
    // afresh. If that call fails, the kind counts as 0 and the depth alone decides.
    if (pageKind < 0) {
        int16_t answer = 0;
        ScanCapsBlock block{};
        answer = state().driver.escape(SCAN_GETCAPS, nullptr, &block);
        pageKind = answer == SCAN_OK ? block.header.pageKind : 0;
    }
    // A depth that cannot be read comes back as -1, so it never passes for 1 bit. An unavailable
    // conversion is unchecked as well as disabled, or a tick left from before would still count.
    const bool available = pageKind == SCAN_PAGEKIND_CUSTOM || state().driver.attribute(SCANATTR_DEPTH) == 1;
    if (!available)
        CheckDlgButton(dialog, kConvertHalftone, false);
    enable(dialog, kConvertHalftone, available);
}

// Disables whatever depends on a loaded driver. loadScanner enables again what the next scanner
// offers, so after a failed load these controls stay disabled.
void unloadDriver(HWND dialog)
{
    state().driver.unload();
    for (const int id : {kMargins, kSetup, kAcquire, kUseCalibration, kConvertHalftone})
        enable(dialog, id, false);
}

// Calibration is on by default wherever its file exists; a choice made for the previous scanner is
// not carried over.
void showCalibration(HWND dialog, const std::string& file)
{
    const bool present = pathExists(file);
    CheckDlgButton(dialog, kUseCalibration, present);
    enable(dialog, kUseCalibration, present);
}

bool loadTwain(HWND dialog)
{
    ScanState& scan = state();
    // The mode is set before the conversation starts and taken back if it cannot start. In that
    // case the TWAIN button is disabled too and the choice moves to the own scanners.
    scan.twainMode = true;
    if (!enterTwainMode(dialog)) {
        scan.twainMode = false;
        CheckDlgButton(dialog, kTwainScanners, false);
        CheckDlgButton(dialog, kOwnScanners, true);
        enable(dialog, kTwainScanners, false);
        return false;
    }
    enable(dialog, kAcquire, true);
    enable(dialog, kConvertHalftone, true);
    SetDlgItemText(dialog, kAcquire, "&Acquire...");
    showCalibration(dialog, scan.programDirectory + kTwain + ".scf");
    SetDlgItemText(dialog, kScannerName, scan.current);
    return true;
}

/// Loads the current scanner and sets the dialog up for it.
bool loadScanner(HWND dialog)
{
    ScanState& scan = state();
    if (scan.current == kTwain)
        return loadTwain(dialog);
    if (scan.current.empty()) {
        showError(dialog, kSelectScanner);
        return false;
    }
    scan.twainMode = false;
    // load reports its own failure, so no second message is shown here. It also replaces a driver
    // that is still loaded.
    if (!scan.driver.load(dialog, scan.programDirectory, driverFileOf(scan.current)))
        return false;
    int16_t answer = 0;
    const ScanCapsHeader caps = scan.driver.capabilities(answer);
    if (answer != SCAN_OK) {
        showDriverError(dialog, answer);
        return false;
    }
    // Only page kinds below 4 get the driver's margins and setup dialogs; for the others both
    // buttons stay disabled.
    const bool ownPage = caps.pageKind < 4;
    enable(dialog, kMargins, ownPage);
    enable(dialog, kSetup, ownPage);
    enable(dialog, kAcquire, true);
    CheckDlgButton(dialog, kConvertHalftone, false);
    // The outside driver gets no halftone conversion, and its Acquire carries the dots that
    // announce a further dialog.
    if (scan.driver.outside()) {
        enable(dialog, kConvertHalftone, false);
        SetDlgItemText(dialog, kAcquire, "&Acquire...");
    } else {
        checkHalftone(dialog, caps.pageKind);
        SetDlgItemText(dialog, kAcquire, "&Acquire");
    }
    showCalibration(dialog, scan.driver.calibrationFile(scan.programDirectory));
    SetDlgItemText(dialog, kScannerName, scan.current);
    return true;
}

void start(HWND dialog)
{
    ScanState& scan = state();
    UTLCENTERDIALOG(dialog);
    scan.scanners = listScanners(scan.profilePath);
    const std::string type =
        GetPrivateProfileString(kSettings, "ScannerType", "", scan.profilePath).substr(0, kSettingLength);
    scan.savedDriver =
        GetPrivateProfileString(kSettings, "ScannerDriver", "", scan.profilePath).substr(0, kSettingLength);
    // Own scanners are taken when the saved type is not TWAIN, at least one is installed and the
    // profile names a type or a driver. With no type but driver "Probe" the own side is chosen;
    // with both empty, or with type "Brenn" and no installed scanner, it is TWAIN.
    if (!equalsIgnoringCase(type, kTwain) && !scan.scanners.empty() &&
        (!type.empty() || !scan.savedDriver.empty())) {
        CheckRadioButton(dialog, kTwainScanners, kOwnScanners, kOwnScanners);
        if (!listed(scan.savedDriver))
            scan.savedDriver.clear(); // a scanner that is no longer installed is as none
        // This may be empty, and then loadScanner asks the user to select a scanner and the dialog
        // opens with none loaded.
        scan.current = scan.savedDriver;
    } else {
        CheckRadioButton(dialog, kTwainScanners, kOwnScanners, kTwainScanners);
        enable(dialog, kOwnScanners, !scan.scanners.empty());
        scan.current = kTwain;
    }
    // Nothing is loaded yet on a first run; the call is made to start from disabled controls.
    unloadDriver(dialog);
    loadScanner(dialog);
}

void acquire(HWND dialog)
{
    if (state().twainMode) {
        acquireThroughTwain(dialog);
        return;
    }
    // The dialog is disabled while lines are read, so that no click can start a second scan or
    // unload the driver in use. It is enabled again before anything else happens, as it may stay
    // open.
    EnableWindow(dialog, false);
    const int scanned = scanIntoImage(dialog);
    EnableWindow(dialog, true);
    // Only 0 closes the dialog. After any other answer the driver stays loaded and the user can
    // try again.
    if (scanned == 0) {
        unloadDriver(dialog);
        closeScanDialog(dialog, 1);
    }
}

void cancel(HWND dialog)
{
    // Written here because closeScanDialog saves only for a result other than 0, and Cancel ends
    // with 0.
    writeSettings();
    if (state().twainMode) {
        // In TWAIN mode the dialog is not ended here; that waits until the conversation is over.
        endConversation(dialog, Ending::Close);
        return;
    }
    unloadDriver(dialog);
    closeScanDialog(dialog, 0);
}

void selectScanner(HWND dialog)
{
    ScanState& scan = state();
    if (scan.twainMode) {
        selectTwainSource(dialog);
        return;
    }
    // The old driver is gone before the box opens, and the load below runs whatever the box
    // answered. Cancelling the choice therefore loads the same scanner again.
    unloadDriver(dialog);
    DialogBoxParam(thisModule(), "SELECT", dialog, SELECTDLGPROC);
    const kit::WaitCursor wait;
    loadScanner(dialog);
    scan.savedDriver = scan.current;
}

void switchToTwain(HWND dialog)
{
    // A click on the button that is already chosen must not unload and reload anything.
    if (state().twainMode)
        return;
    const kit::WaitCursor wait;
    unloadDriver(dialog);
    state().current = kTwain;
    loadScanner(dialog);
}

void switchToOwn(HWND dialog)
{
    ScanState& scan = state();
    if (!scan.twainMode)
        return;
    const kit::WaitCursor wait;
    unloadDriver(dialog);
    // Ending::Switch, unlike the Close of cancel, is used where the dialog goes on with another
    // scanner.
    endConversation(dialog, Ending::Switch);
    scan.current = scan.savedDriver;
    if (!scan.current.empty()) {
        loadScanner(dialog);
    } else {
        // loadScanner would have cleared the mode; without a saved scanner it is not called, so
        // that is done here.
        scan.twainMode = false;
        enable(dialog, kConvertHalftone, false);
    }
}

void command(HWND dialog, int id)
{
    switch (id) {
    case kAcquire:
        acquire(dialog);
        return;
    case kCancel:
        cancel(dialog);
        return;
    case kSelect:
        selectScanner(dialog);
        return;
    case kSetup:
        state().driver.setupDialog(dialog);
        // Setup can change the depth, and with it whether a halftone conversion is possible.
        checkHalftone(dialog, -1);
        return;
    case kMargins:
        state().driver.marginsDialog(dialog);
        return;
    case kTwainScanners:
        switchToTwain(dialog);
        return;
    case kOwnScanners:
        switchToOwn(dialog);
        return;
    default:
        return;
    }
}

void chooseScanner(HWND dialog)
{
    ScanState& scan = state();
    // LB_GETCURSEL answers a negative number when no row is selected; the cast to 16 bits keeps
    // its sign visible.
    const auto index = static_cast<int16_t>(SendDlgItemMessage(dialog, kScannerList, LB_GETCURSEL));
    if (index < 0) {
        // Yes closes the box with the current scanner unchanged, while any other answer returns to
        // the list.
        if (MessageBox(dialog, "No scanner selected.\nUse current?", "Select Scanner",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    } else {
        scan.current = scan.scanners.at(static_cast<size_t>(index)).name;
    }
    EndDialog(dialog, 1);
}

} // namespace

ScanState& state()
{
    static ScanState instance;
    return instance;
}

std::string driverFileOf(const std::string& name)
{
    // Names are compared exactly, case included, and the first of equal names wins.
    for (const Scanner& scanner : state().scanners)
        if (scanner.name == name)
            return scanner.file;
    return {};
}

int runScanDialog(HWND owner)
{
    return DialogBoxParam(thisModule(), "SCANDLG", owner, SCANDLGPROC);
}

void writeSettings()
{
    const ScanState& scan = state();
    // savedDriver is written in TWAIN mode too, so the own scanner chosen last is remembered until
    // the user switches back.
    WritePrivateProfileString(kSettings, "ScannerType", scan.twainMode ? kTwain : "Brenn", scan.profilePath);
    WritePrivateProfileString(kSettings, "ScannerDriver", scan.savedDriver, scan.profilePath);
}

void closeScanDialog(HWND dialog, int result)
{
    state().scanners.clear();
    if (result != 0)
        writeSettings();
    EndDialog(dialog, result);
}

LRESULT scanDialogProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        start(dialog);
        return 1;
    case WM_COMMAND:
        command(dialog, wParam);
        return 1;
    default:
        // Everything but the dialog's own two messages is offered to the TWAIN conversation, which
        // tells whether it took the message.
        return conversationMessage(dialog, message, wParam, lParam) ? 1 : 0;
    }
}

LRESULT selectDialogProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    ScanState& scan = state();
    if (message == WM_INITDIALOG) {
        // Rows are added in the order of the vector, and chooseScanner uses the row number as an
        // index into it, so the list must not sort them.
        for (size_t i = 0; i < scan.scanners.size(); ++i) {
            SendDlgItemMessage(dialog, kScannerList, LB_ADDSTRING, 0, toParam(scan.scanners[i].name.c_str()));
            if (scan.scanners[i].name == scan.current)
                SendDlgItemMessage(dialog, kScannerList, LB_SETCURSEL, static_cast<WPARAM>(i));
        }
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    if (wParam == IDOK || (wParam == kScannerList && HIWORD(lParam) == LBN_DBLCLK))
        chooseScanner(dialog);
    else if (wParam == IDCANCEL)
        EndDialog(dialog, 0);
    return 1;
}

} // namespace qv::scan

LRESULT SCANDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::scan::scanDialogProcedure(dialog, message, wParam, lParam);
}

LRESULT SELECTDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::scan::selectDialogProcedure(dialog, message, wParam, lParam);
}
