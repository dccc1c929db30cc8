// The menu commands, as the rows of one table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qv::host {

/// Outside programs and extensions send some of these by number, so those numbers are fixed: 102, 104, 110,
/// 111, 149 + n, 601, 602, 604 and 657 to 660.
enum CommandId : uint16_t {
    kOpen = 102,
    kClose = 103,
    kSave = 104,
    kSaveAs = 105,
    kUndo = 106,
    kApplyTable = 107,
    kPreferences = 108,
    kCaptureHotKeys = 109,
    kCaptureOptions = 110,
    kExit = 111,
    /// The recent files are `kRecentFile` + 1 to `kRecentFile` + `kRecentFiles`.
    kRecentFile = 149,

    kZoomIn = 201,
    kZoomOut,

    kBoxTool = 301,
    kEllipseTool,
    kOutlineTool,
    kDropArea,
    kAreaManager,

    kFilter = 401,
    kOperations,
    kBackground,
    kFft,
    kSegment,
    kBinarize,
    kStretch,
    kEqualizeBestFit,
    kEqualizeLinear,
    kEqualizeBell,
    kEqualizeLogarithmic,
    kEqualizeExponential,
    kDraw,

    kRecord = 501,
    kStop,
    kPlay,
    kPlayInteractively,

    kTile = 601,
    kCascade = 602,
    kCloseAll = 604,
    kNextImage = 657,
    kArrangeIcons = 658,
    kPreviousImage = 659,
    kHideFrame = 660,

    kPseudoColor = 701,
    kColorPalette,
    kColorTransform,
    kChannelExtract,
    kChannelMerge,
    kText,
    kFill,
    kFillForeground,
    kFillBackground,

    /// Sub-commands 0 to 12 of CONVERT follow in order.
    kConvertToBilevel = 721,
    kTestStrips = 741, ///< and the six strip kinds after it

    kGallery = 801,
    kBatchConvert,
    kAcquire,
    kAcquireTimed,
    kVideoMath,
    kMultipleFrames,
    kToFrameBuffer,
    kScan,

    kHistogram = 901,
    kProfile,
    kMeasurements,
    kMeasureAreas,
    kCountObjects,
    kIntensityCalibration,
    kSpatialCalibration,
    kDisplayTable,
    kRulers,

    kFirstDocument = 1000,
};

inline constexpr int kRecentFiles = 4;

struct Command {
    CommandId id;
    const char* hint; ///< for the status line
    bool (*isAvailable)();
    /// The host's own action, or else the extension and its sub-command.
    void (*action)();
    const char* module = nullptr;
    int16_t subCommand = 0;
};

std::span<const Command> allCommands();
/// Null when there is none.
const Command* commandWithId(int id);

bool isChecked(CommandId id);

/// Runs the command if it is available, and shows its failure if it has one.
void runCommand(const Command& command);

/// Tells in the status line how to use the area tool in hand.
void showToolInstructions();

/// The id of the command that calls the extension with that sub-command, or with any for -1; else 0.
int commandCalling(std::string_view module, int subCommand);

} // namespace qv::host
