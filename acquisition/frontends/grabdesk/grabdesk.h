// Grabdesk, the extension that brings frames from the installed frame-grabber driver into the host's
// images. Besides the extension's entries it offers the driver's opening and closing, the camera options
// dialog and the pushing of the camera settings to programs that want the driver without its dialogs.
#pragma once

#include "platform/kernel/module.h"
#include "platform/user/messages.h"

#include <cstdint>

/// The settings of frame capture, kept in the section "GRABDESKLIB" of the host's profile between calls.
struct AcqSettings {
    int16_t command;     ///< the menu's sub-command, 100 to 104
    int16_t image;       ///< the active image, or after a snap the one that received the frame; -1 for none
    int16_t destination; ///< 605 the current image, 606 a new one
    int16_t hours;
    int16_t minutes;
    int16_t seconds;
    int32_t interval; ///< of a timed series, in seconds, set when it starts
    int16_t frames;   ///< files of a timed series
    char prefix[8];
    char directory[120];
    int16_t baseNumber; ///< of the first file of a series
    int16_t op;
    int16_t averageCount;
    int16_t divisor;
    int16_t setupRow; ///< chosen row of the camera options
    int16_t gray;     ///< 1: 8-bit gray from a colour board
    int16_t twoMonitorLive;
    int16_t camera; ///< 0 composite, 1 RGB, 2 S-video, 3 digital
    int16_t videoStandard;
    int16_t gain; ///< contrast, 0 to 100
    int16_t offset;
    int16_t hue;
    int16_t saturation;
    int16_t voltages[2]; ///< lower and upper, 0 to 255
    int16_t gains[3];    ///< red, green and blue, 0 to 100
    int16_t channel;
    int16_t genlock;
    int16_t externalTrigger;
    int16_t frameBuffer;   ///< the current one of multi-frame acquisition
    int16_t framesPerSnap; ///< buffers that one multi-frame snap fills
};

QV_EXPORT int16_t LIBMAIN(HINSTANCE module);
QV_EXPORT int16_t WEP(int16_t exitCode);

/// Opens the driver: 1, or 0 after a message box that tells why it did not open.
QV_EXPORT int16_t QVACQINIT(HWND window, int16_t unused);
/// The driver's answer.
QV_EXPORT int16_t QVACQCLOSE();
/// Runs the camera options for a dialog of the record's command, then applies what they leave.
QV_EXPORT int16_t QVACQSETUP(HWND dialog, AcqSettings* settings);
/// Pushes the record's camera settings to the open driver; the record keeps what it pushed, apart from a
/// contrast or brightness that the driver refuses, which becomes the driver's own.
QV_EXPORT int16_t SETCAMERAOPTIONS(AcqSettings* settings);

/// The procedures of the acquire, averaging, multi-frame and timed dialogs, of the camera options and of
/// the status of a timed series.
QV_EXPORT LRESULT DLGGRABDESK(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGSETUP(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGTIMED(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
/// What the driver calls for each frame of a timed series: phase 0 snapped, 1 written.
QV_EXPORT int16_t CALLBACK(int16_t fileNumber, int16_t phase, intptr_t user);
