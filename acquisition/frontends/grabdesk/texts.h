// The texts of Grabdesk's string table.
#pragma once

#include <string>

namespace qv::grabdesk {

enum Text : int {
    kCaption = 1000,
    kStop = 1002,
    kAveragingTitle = 1003,
    kFramesLeftText = 1004,
    kWaitingForFirst = 1005,
    kWaitingForNext = 1006,
    kWritingFile = 1007,
    kNoInit = 1010,
    kNoCamera = 1011,
    kNoDriver = 1012,
    kSeriesComplete = 1013,
    kCancelled = 1014,
    kNoFile = 1015,
    kIntervalTooShort = 1016,
    kNoTimer = 1017,
    kOptionsFor = 1021,
    kCameraRow = 1022,
    kComposite = 1023,
    kRgb = 1024,
    kSVideo = 1025,
    kNtsc = 1026,
    kPal = 1027,
    kVideoStandardRow = 1028,
    kChannelRow = 1029,
    kContrastRow = 1030,
    kBrightnessRow = 1031,
    kGenlockRow = 1032,
    kTriggerRow = 1033,
    kGrayRow = 1034,
    kDigital = 1035,
    kEnabled = 1040,
    kDisabled = 1041,
    kBadConfiguration = 1042,
    kOverwriteFirst = 1044,
    kPrefixTitle = 1045,
    kPrefixFilter = 1046,
    kLiveText = 1047,
    kNoMemory = 1048,
    kNotInstalled = 1049,
    kHueRow = 1050,
    kSaturationRow = 1051,
    kGainsRow = 1052,
    kNameTooLong = 1053,
    kTwoMonitorRow = 1054,
    kTwoBuffers = 1055,
    kNeedsColour = 1056,
    kNeedsGray = 1057,
    kWillBeClipped = 1058,
    kCopied = 1059,
    kVoltageRow = 1060,
    kNumberTooLarge = 1061,
};

const char* text(Text id);

/// A message box of frame capture over the window that is active, such as the dialog that asks for it.
void tell(const std::string& message, unsigned style);
/// The same with an error icon.
void complain(const std::string& message);
/// An error box that has no owner, for when no window of frame capture is up.
void complainUnowned(const std::string& message);

} // namespace qv::grabdesk
