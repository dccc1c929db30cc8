// Grabdesk's dialogs, as their pictures. Each capture dialog is a panel of controls (450) with the place
// of the live display (451) beside it, which the dialog shows only while it is expanded.

#include "acquisition/frontends/grabdesk/controls.h"
#include "extensions/kit/number_field.h"
#include "platform/dialogs/declaration.h"

namespace qv::grabdesk {
namespace {

using namespace ui;
using kit::Number;

/// The panel, and beside it the live area, as large as a quarter of a frame of 640 x 480.
Row withLiveArea(const Item& panel)
{
    return Row{Column{Stack{Placeholder{kPanel}, panel}, Spacer{}},
               Column{Placeholder{kLiveArea, Pixels{320, 240}}, Spacer{}}};
}

// clang-format off
const Dialog acquire{"DLG_ACQUIRE", "Acquire", withLiveArea(Column{
    Group{kDestinationGroup, "Destination", Radio{kCurrentButton, "&Current Image"},
                                            Radio{kNewButton, "&New Image"}},
    Button{kLive, "&Live"}, Button{kSnap, "&Snap", Default}, Button{kOptions, "&Options..."},
    Button{kExit, "Exit"}})};

const Dialog videoMath{"DLG_VIDEOMATH", "Video Math", withLiveArea(Column{
    Grid{2, Label{"&Accumulate: "}, Number{kAverageCount, 3},
            Label{"&Divide Result By: "}, Number{kDivisor, 3}},
    Row{Button{kLive, "&Live"}, Button{kAverageStart, "&Start", Default}, Button{kExit, "Exit"}}})};

const Dialog multipleFrames{"DLG_MULTIFRAMES", "Multiple Frames", withLiveArea(Column{
    Row{List{kBufferList, Chars{12, 9}, Style{LBS_OWNERDRAWFIXED | LBS_HASSTRINGS}},
        Column{Button{kMultiSnap, "&Snap", Default}, Button{kLive, "&Live"}, Button{kClear, "&Clear"},
               Button{kTransfer, "&Transfer"}}},
    Row{Label{"&Number of Frames: "}, Number{kFramesPerSnap, 2}},
    Buttons{Button{kExit, "Exit"}}})};

const Dialog timed{"DLG_TIMED", "Timed Acquire", withLiveArea(Column{
    Grid{2, Label{"&Path: "}, Edit{kPath, Chars{24}},
            Label{"File Name &Prefix:"}, Row{Edit{kPrefix, Chars{8}}, Button{kBrowse, "&Browse ..."}},
            Label{"Start &Numbering: "}, Number{kBaseNumber, 4},
            Label{"Num &Frames: "}, Number{kFrames, 6}},
    Group{"Frequency (H:M:S)", Row{Edit{kHours, Chars{3}}, Label{":"}, Edit{kMinutes, Chars{3}}, Label{":"},
                                   Edit{kSeconds, Chars{3}}}},
    Row{Button{kLive, "&Live"}, Button{kTimedStart, "&Start", Default}, Button{kExit, "Exit"}}})};

const Dialog status{"DLG_STATUS", "Timed Capture", Column{
    Label{kFramesLeft, "10 Frames Left", Chars{24}},
    Label{kState, "Waiting for Event", Chars{24}},
    Buttons{Button{kCancel, "Cancel", Default}}}};

/// Only the row's control is shown, where the dialog puts it; the others wait outside the panel.
const Dialog setup{"DLG_SETUP", "Options", Row{
    Column{Stack{Placeholder{kPanel}, Column{
        Row{Label{"&Options:"}, Combo{kOptionRows, Chars{26}}},
        Spacer{86},
        Row{Button{kConfigure, "&Configure...", Disabled}, Spacer{}, Button{IDOK, "OK", Default},
            Button{IDCANCEL, "Cancel"}}}}, Spacer{}},
    Column{
        Label{kLiveNote, "Exit Options, Press STOP to Enable", Hidden},
        Number{kContrast, 3, Hidden}, Number{kBrightness, 3, Hidden}, Number{kChannel, 1, Hidden},
        Label{kCameraLabel, "Camera:", Hidden}, Combo{kCamera, Chars{12}, Hidden},
        Label{kVideoStandardLabel, "Video Standard:", Hidden}, Combo{kVideoStandard, Chars{8}, Hidden},
        Check{kGenlock, "Genlock", Hidden}, Check{kTrigger, "External Trigger", Hidden},
        Number{kHue, 3, Hidden}, Number{kSaturation, 3, Hidden},
        Label{kRedLabel, "Red", Hidden}, Number{kRed, 3, Hidden},
        Label{kGreenLabel, "Green", Hidden}, Number{kGreen, 3, Hidden},
        Label{kBlueLabel, "Blue", Hidden}, Number{kBlue, 3, Hidden},
        Check{kGray, "8-bit Gray Scale", Hidden}, Check{kTwoMonitor, "Live on 2nd Monitor", Hidden},
        Label{kLowerLabel, "Lower", Hidden}, Number{kLowerVoltage, 3, Hidden},
        Label{kUpperLabel, "Upper", Hidden}, Number{kUpperVoltage, 3, Hidden}}}};
// clang-format on

} // namespace
} // namespace qv::grabdesk
