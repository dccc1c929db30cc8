/*
 * Runs the modeless dialog and its link to the host. `showDialog` joins the host as a client and
 * opens the window; after that, button presses arrive at `DLGFFT` and host events at
 * `FFTCLIENTPROC`. `onCommand` hands the work to the operations, which act on the active image
 * with the shared `settings`. `refreshDialog` derives what is enabled from that image, while
 * `followSelection` adjusts the selection frame and the readout. When the dialog closes, the frame
 * goes back to plain resizing.
 */
#include "extensions/processing/spectan/fft_dialog.h"

#include "controls/frames/frames.h"
#include "extensions/kit/client.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/wait_cursor.h"
#include "extensions/processing/spectan/operations.h"
#include "extensions/processing/spectan/options_dialogs.h"
#include "extensions/processing/spectan/readout.h"
#include "platform/user/mdi.h"

namespace qv::spectan {
namespace {

using namespace ui;

enum Control {
    kForward = 107,
    kInverse = 108,
    kApply = 109,
    kSave = 114,
    kLoad = 201,
    kOptions = 301,
    kFilterGroup = 401,
};

constexpr int kCaptionsDown = 2;

// clang-format off
const Dialog declaration{"DLG_FFT", "FFT", Row{Gap{16},
    Column{
        Grid{2, Button{kForward, "Forward", Stretch}, Button{kInverse, "Inverse", Stretch},
                Button{kLoad, "Load", Stretch},       Button{kSave, "Save", Stretch}},
        Group{kFilterGroup, "Filter",
            Grid{2, Radio{kLoPass, "Lo-Pass"}, Radio{kSpikeCut, "Spike-Cut"},
                    Radio{kHiPass, "Hi-Pass"}, Radio{kSpikeBoost, "Spike-Boost"}},
            Row{Button{kApply, "Apply", Stretch}, Button{kShowReadout, "Show >>", Stretch}}},
        Row{Button{kOptions, "Options...", Stretch}, Button{IDOK, "Close", Stretch}}},
    Column{
        Spacer{},
        Label{kReadoutTitle, "Filter Periods:"},
        Label{kPeriodX, "X axis:", Chars{14}},
        Label{kPeriodY, "Y axis:"},
        Label{kPeriod, "Absol.:"},
        Label{kAngle, "Angle:"},
        Spacer{}}}};
// clang-format on

constexpr int kSpectrumControls[] = {kInverse, kApply,    kSave,       kFilterGroup,  kLoPass,
                                     kHiPass,  kSpikeCut, kSpikeBoost, kReadoutTitle, kPeriodX,
                                     kPeriodY, kPeriod,   kAngle};

kit::Client client{FFTCLIENTPROC};

// A spectrum's display and an ordinary image enable opposite sets: Forward for the image, the
// filter and inverse controls for the display. With an empty id or an unsuitable type `usable` is
// false and both sets are off; loading and the options stay available.
void enableControlsFor(ImageId image)
{
    const PixelType type = Image(image).type();
    const bool usable = image && type != IMT_RGB && type != IMT_BILEVEL && type != IMT_PALETTE;
    const bool isDisplay = recordOf(image) != nullptr;
    enableItem(dialog.window(), kForward, usable && !isDisplay);
    for (const int id : kSpectrumControls)
        enableItem(dialog.window(), id, usable && isDisplay);
}

// Moves the selection without resizing it. In an image from 0 to 256, a selection from 10 to 30
// has its middle at 20 and moves by 108, to 118 and 138; one already centred moves by 0.
RECT centredIn(const RECT& image, const RECT& selection)
{
    return translated(selection, (image.left + image.right) / 2 - (selection.left + selection.right) / 2,
                      (image.top + image.bottom) / 2 - (selection.top + selection.bottom) / 2);
}

void followSelectionOnDisplay(HWND window, ImageId spectrum)
{
    kit::selectAreaShape(ARZSHAPE_POLYGON);
    RECT selection = kit::selectedRect(window);
    if (settings.filtersAboutCentre()) {
        const RECT centred = centredIn(Image(kit::imageIn(window)).rect(), selection);
        // `exchange` leaves the centred rectangle in `selection` for the readout and compares the
        // old one. The host is asked only when the two differ, because a notice of
        // `SVC_AREACHANGED` leads back to this function and would otherwise ask again.
        if (std::exchange(selection, centred) != centred)
            kit::request(SVC_AREACHANGED, toParam(&centred));
    }
    FRAMESETTYPE(window, settings.filtersAboutCentre() ? FRT_CENTRED : FRT_RESIZE);
    showPeriods(dialog.window(), spectrum, selection);
}

/// Makes the active window's frame mark only what the next operation can use.
void followSelection()
{
    const HWND window = kit::activeWindow();
    if (!window)
        return;
    if (!dialog.isOpen())
        FRAMESETTYPE(window, FRT_RESIZE);
    else if (const FftDisplayRecord* record = activeRecord())
        followSelectionOnDisplay(window, record->spectrum);
    else
        FRAMESETTYPE(window, FRT_POW2);
}

void saveAsking()
{
    if (const auto path = activeRecord() ? askForDataFile(FileUse::Save) : std::nullopt) {
        saveSpectrum(*path);
        kit::record(formatText("QvFftSave(\"%s\")", path->c_str()));
    }
}

void onCommand(int id)
{
    if (id == IDOK || id == IDCANCEL) {
        dialog.destroy();
    } else if (id == kForward) {
        transformForward();
    } else if (id == kInverse) {
        transformBack();
        // The inverse may have used up the spectrum, and the active image may then no longer count
        // as a display, so the controls are worked out anew.
        refreshDialog();
    } else if (id == kApply) {
        const kit::WaitCursor busy;
        applyFilter();
    } else if (id == kSave) {
        saveAsking();
    } else if (id == kLoad) {
        if (const auto path = askForDataFile(FileUse::Load))
            loadSpectrum(*path);
    } else if (id == kOptions) {
        editOptions();
        dialog.activate();
    } else if (id == kShowReadout) {
        settings.readoutShown = settings.readoutShown ? 0 : 1;
        layOutReadout(dialog.window());
    } else if (id >= kLoPass && id <= kSpikeBoost && IsDlgButtonChecked(dialog.window(), id)) {
        // The ids of the four radio buttons are also the values of `Filter`, so the two must stay
        // in step and the ids in one unbroken range. Notices from a button that is not checked
        // have been passed over.
        settings.chooseFilter(static_cast<Filter>(id));
        followSelection();
    }
}

} // namespace

kit::ModelessDialog dialog;

void showDialog()
{
    // This test has to precede `join`: once the client is registered, reopening the dialog keeps
    // the settings in memory instead of reading the profile over them.
    if (!client.isRegistered())
        readProfile();
    client.join();
    if (dialog.activate())
        return;
    EnableWindow(kit::mainWindow(), false);
    // The main window is enabled again on leaving the scope, also if opening the dialog throws.
    const AtScopeEnd enableAgain([] { EnableWindow(kit::mainWindow(), true); });
    dialog.open(declaration, DLGFFT);
}

void refreshDialog()
{
    if (!dialog.isOpen())
        return;
    CheckRadioButton(dialog.window(), kLoPass, kSpikeBoost, settings.filter);
    enableControlsFor(kit::activeImage());
    followSelection();
}

std::optional<std::string> askForDataFile(FileUse use)
{
    constexpr const char* kFilter = "(*.FFT)";
    // The file dialog belongs to the main window, so this modeless one has to be disabled
    // separately, or its buttons could start another operation during the choice.
    dialog.enable(false);
    const bool chosen = use == FileUse::Load ? dataFile.askToOpen(kit::mainWindow(), "Load Data", kFilter)
                                             : dataFile.askToSave(kit::mainWindow(), "Save Data", kFilter);
    dialog.enable(true);
    dialog.activate();
    return chosen ? std::optional(dataFile.path()) : std::nullopt;
}

} // namespace qv::spectan

using namespace qv;
using namespace qv::spectan;

LRESULT DLGFFT(HWND window, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    return guarded(LRESULT{0}, [=]() -> LRESULT {
        if (message == WM_INITDIALOG) {
            dialog.onInitDialog(window);
            layOutReadout(window);
            refreshDialog();
            kit::placeInTheClear(window, kCaptionsDown);
        } else if (message == WM_COMMAND) {
            onCommand(wParam);
        } else if (message == WM_ACTIVATE) {
            dialog.onActivate(wParam);
        } else if (message == WM_DESTROY) {
            dialog.onDestroy();
            // Comes after `onDestroy`, so that `followSelection` finds the dialog closed and
            // restores the plain frame.
            followSelection();
        }
        return message == WM_INITDIALOG || message == WM_COMMAND ? 1 : 0;
    });
}

LRESULT FFTCLIENTPROC(HWND window, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message, WPARAM wParam,
                      LPARAM lParam)
{
    return guarded(LRESULT{0}, [=] {
        if (message == WM_ENABLE) {
            dialog.enable(wParam != 0);
        } else if (message == WM_MDIACTIVATE && wParam != 0 && dialog.isOpen()) {
            refreshDialog();
        } else if (message == WM_MDIACTIVATE) {
            // Reached when a window loses activation or the dialog is closed; the frame must not
            // keep a restriction that only the open dialog needs.
            FRAMESETTYPE(window, FRT_RESIZE);
        } else if (message == HOSTN_IMAGESCHANGED) {
            dropSpectrum(kit::activeImage());
            // No activation follows the closing of the last image.
            enableControlsFor({});
        } else if (message == HOSTN_SERVICE && lParam != 0 &&
                   (wParam == SVC_AREACHANGED || wParam == SVC_SELECTAREASHAPE)) {
            followSelection();
        } else if (message == HOSTN_UNREGISTERED) {
            client.forget();
        } else if (message == HOSTN_CLOSING) {
            // The dialog goes before the client leaves, since its destruction still asks the host
            // for the active window.
            writeProfile();
            dialog.destroy();
            client.leave();
        }
        return 0;
    });
}
