// The menu commands, as the rows of one table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qv::host {

enum CommandId : uint16_t {
    kOpen = 101,
    kSave,
    kSaveAs,
    kClose,
    kExit,
    kUndo,
    kApplyTable,

    kZoomIn = 201,
    kZoomOut,
    kTile,
    kCascade,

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

    kFirstDocument = 1000,
};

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
