// The state of the one capture dialog that runs (acquire, averaging, multi-frame or timed), which its
// parts share.
#pragma once

#include "acquisition/frontends/grabdesk/grabdesk.h"
#include "platform/controls/controls.h"
#include "platform/user/messages.h"

namespace qv::grabdesk {

enum Command : int16_t {
    kAcquireCommand = 100,
    kTimedCommand = 101,
    kVideoMathCommand = 102,
    kMultiFrameCommand = 103,
    kToFrameBufferCommand = 104,
};

/// 0 software live display drawn by the dialog, 1 hardware live display in the dialog's key-colour area,
/// 2 a hardware overlay kept at a screen position.
enum class LiveMode : int16_t { Software = 0, Hardware = 1, Overlay = 2 };

struct CaptureDialog {
    HWND window{};
    AcqSettings* record = nullptr;
    bool live = false;
    LiveMode mode = LiveMode::Software;
    int16_t liveWidth = 0;
    int16_t liveHeight = 0;
    bool expanded = false;
    bool layingOut = false;
    bool stoppedByDeactivation = false;
    int lineHeight = 0;

    AcqSettings& settings() const { return *record; }
    bool isCommand(Command command) const { return record->command == command; }
};

CaptureDialog& dialog();

/// Opens the driver's live display beside the panel, without changing the layout.
void openLiveDisplay();
void startLive();
void stopLive();
void expand();
void compact();

/// Statements that a dialog records.
void recordNewSnap();

// The multi-frame dialog.
void setUpBuffers();
void selectBuffer();
bool bufferCommand(int id, int notification);
/// Items are as high as the list's font; this comes before the dialog has set itself up.
void measureBuffer(HWND window, MEASUREITEMSTRUCT& item);
void drawBuffer(const DRAWITEMSTRUCT& item);

// The timed dialog.
void setUpTimed();
bool timedCommand(int id, int notification);

} // namespace qv::grabdesk
