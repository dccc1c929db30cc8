// `DLGTIMED`, the status of a timed series, and `CALLBACK`, through which the driver reports each frame.

#include "acquisition/frontends/grabdesk/timed_series.h"

#include "acquisition/frontends/grabdesk/controls.h"
#include "acquisition/frontends/grabdesk/grabdesk.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "common/acquire.h"
#include "extensions/kit/wait_cursor.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/text.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

namespace qv::grabdesk {
namespace {

enum Phase : int16_t { kSnapped = 0, kWritten = 1 };

// The running series as both DLGTIMED and CALLBACK see it. It is a single static object because
// the driver passes the callback just a file number and a phase, so only one series can be
// followed at a time.
struct Status {
    HWND window{};
    const Series* series = nullptr;
    int16_t phase = kSnapped;
    // Set by whichever side closes the dialog first, so that runTimeLapse() does not end it again
    // after a cancel.
    bool ended = false;
};

Status status;

void tellOutcome(int16_t answer)
{
    switch (answer) {
    case ACQTL_DONE:
        return tell(text(kSeriesComplete), MB_OK);
    case ACQTL_FILEERROR:
        return complain(text(kNoFile));
    case ACQTL_NOTIMER:
        return complain(text(kNoTimer));
    case ACQTL_BADARGUMENT:
        return complain(text(kIntervalTooShort));
    case ACQTL_KILLED:
        return tell(text(kCancelled), MB_OK);
    default:
        return;
    }
}

void runTimeLapse(HWND window)
{
    const Series& series = *status.series;
    const std::string prefix = seriesPrefix(series);
    // The answer comes when the series is over; until then the driver reports through CALLBACK.
    const int16_t answer =
        ACQTIMELAPSE(prefix.c_str(), series.frames, series.baseNumber, series.interval, nullptr, CALLBACK, 0);
    // Fetched while the dialog still exists, because the focus goes back there after the outcome
    // has been shown.
    const HWND owner = GetParent(window);
    if (!status.ended)
        EndDialog(window, 1);
    status.ended = true;
    tellOutcome(answer);
    SetFocus(owner);
}

void showProgress(int16_t number)
{
    const kit::WaitCursor busy;
    const Series& series = *status.series;
    // With files 1 to 10 and file 3 just written, 1 + 10 - 3 - 1 leaves 7. In the other phase the
    // count is blanked while the file is being written.
    if (status.phase == kWritten) {
        SetDlgItemText(status.window, kState, text(kWaitingForNext));
        SetDlgItemText(status.window, kFramesLeft,
                       formatText(text(kFramesLeftText), series.baseNumber + series.frames - number - 1));
    } else {
        SetDlgItemText(status.window, kState, formatText(text(kWritingFile), series.prefix.c_str(), number));
        SetDlgItemText(status.window, kFramesLeft, std::string(17, ' '));
    }
}

} // namespace

std::string seriesPrefix(const Series& series)
{
    std::string_view directory = series.directory;
    // "C:\DATA\" and "C:\DATA" both give "C:\DATA\RUN" for the prefix "RUN". The precision in the
    // format makes the shortened view end before its old separator.
    if (directory.ends_with('\\'))
        directory.remove_suffix(1);
    return formatText("%.*s\\%s", static_cast<int>(directory.size()), directory.data(),
                      series.prefix.c_str());
}

void runSeries(HWND owner, const Series& series)
{
    // Only the address of the series is passed, which holds because the modal dialog ends before
    // this call returns.
    DialogBoxParam(thisModule(), "DLG_STATUS", owner, DLGTIMED, toParam(&series));
}

} // namespace qv::grabdesk

using namespace qv::grabdesk;

LRESULT DLGTIMED(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // A fresh status also clears the ended mark of the series before.
        status = Status{window, qv::pointerFrom<const Series>(lParam)};
        // Posted, not called, so that the initialisation can finish before the time lapse takes
        // over this thread.
        PostMessage(window, WM_COMMAND, kStatusStart);
        SetDlgItemText(window, kFramesLeft, qv::formatText(text(kFramesLeftText), status.series->frames));
        SetDlgItemText(window, kState, text(kWaitingForFirst));
        return 1;
    case WM_COMMAND:
        if (wParam == kStatusStart) {
            runTimeLapse(window);
        } else if (wParam == kCancel) {
            ACQTIMELAPSEKILL();
            // runTimeLapse() is still waiting for the driver's answer at this point; the mark
            // tells it that the dialog has been ended already.
            status.ended = true;
            EndDialog(window, 0);
        }
        return 1;
    case WM_TIMER:
        if (window == status.window)
            showProgress(static_cast<int16_t>(wParam));
        return 1;
    case WM_DESTROY:
        // With the handle cleared, a late report from the driver stops in CALLBACK instead of
        // going to a destroyed window.
        if (window == status.window)
            status.window = {};
        return 0;
    default:
        return 0;
    }
}

int16_t CALLBACK(int16_t fileNumber, int16_t phase, intptr_t /*user*/)
{
    // Stored before the message is sent, because the message carries only the file number and
    // showProgress() takes the phase from the status.
    status.phase = phase;
    if (!status.window)
        return 0;
    return static_cast<int16_t>(SendMessage(status.window, WM_TIMER, static_cast<WPARAM>(fileNumber)));
}
