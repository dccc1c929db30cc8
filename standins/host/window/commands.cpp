/*
 * Lists the menu commands in one constant table, answers questions about them and runs them. A row
 * joins an id and a hint with a test for availability and either a function of the host or an
 * extension with its sub-command. A command passes through `runCommand`, which applies the test,
 * sets the status line, and then calls the function or hands the extension's name to
 * `app().extensions`. Several actions fetch the active document without a check of their own, so
 * they depend on the test in their row. What changes while the program runs is kept in `app()`,
 * not here.
 */
#include "standins/host/window/commands.h"

#include "platform/kernel/text.h"
#include "platform/user/mdi.h"
#include "standins/host/application.h"
#include "standins/host/documents/image_view.h"
#include "standins/host/failures.h"
#include "standins/host/protocol/modules.h"
#include "standins/host/script/host_statements.h"
#include "standins/host/script/view_statements.h"
#include "standins/host/window/file_commands.h"
#include "standins/host/window/macro_commands.h"
#include "standins/host/window/main_window.h"
#include "standins/host/window/preferences.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

constexpr const char* kConvert = "CONVERT.DLL";
constexpr const char* kTestStrip = "TILEGRID.DLL";
constexpr const char* kFrameCapture = "GRABDESK.DLL";
constexpr const char* kFillModule = "FLODWASH.DLL";
// The entry names are arrays at namespace scope because `askScreenCapture` takes them as template
// arguments, and a string literal is not allowed there.
constexpr const char kCaptureOptionsEntry[] = "SCSETCAPTOPTS";
constexpr const char kHotKeysEntry[] = "SCSETHOTKEYS";

// For code that runs after `hasImage` or a stricter test has passed. `hasImage` itself looks at
// the pointer, which may be null.
Document& active()
{
    return app().workspace.requireActive();
}

bool always()
{
    return true;
}

bool hasImage()
{
    return app().workspace.active() != nullptr;
}

bool hasGrayImage()
{
    // Without an image the type falls back to bilevel, which is not among the gray types below, so
    // the answer is false and `active()` is not called.
    const PixelType type = hasImage() ? active().image().type() : IMT_BILEVEL;
    return type == IMT_GRAY || type == IMT_GRAY12 || type == IMT_FLOAT;
}

bool hasLevels()
{
    // The order matters: `active()` is reached only once an image is known to be there. The other
    // tests that look into the active document keep to the same order.
    return hasImage() && active().image().type() != IMT_BILEVEL;
}

bool hasDisplayTable()
{
    // A single channel that differs from the identity is enough, so a table that changes red alone
    // makes the command available.
    return hasLevels() &&
           active().image().displayLut() != DisplayLut{kIdentityLut, kIdentityLut, kIdentityLut};
}

bool hasRgbImage()
{
    return hasImage() && active().image().type() == IMT_RGB;
}

bool canUndo()
{
    return hasImage() && !active().undo.empty();
}

bool isIdle()
{
    return !app().player.isPlaying();
}

bool canRecord()
{
    return isIdle() && !app().recorder.isRecording();
}

// The exact opposite of `canRecord`: true while a macro plays or is being recorded. So one of the
// commands Record and Stop is available at a time.
bool canStop()
{
    return !canRecord();
}

// Turns a function that takes a document into the plain `void()` that a table row holds. The
// document is looked up when the command runs, not when the table is built.
template <void (*action)(Document&)>
void onActive()
{
    action(active());
}

template <bool in>
void zoom()
{
    zoomOneStep(active(), in);
}

template <uint16_t request>
void arrangeWindows()
{
    SendMessage(app().workspace.client, request);
}

/// Picking the tool that is in hand once more starts a new shape.
template <AreaShape tool>
void pickTool()
{
    // The comparison has to come before `select`, after which the tool in hand would be the new
    // one. The tools can be picked with no image open, hence the test before `active()`.
    if (app().tools.current() == tool && hasImage())
        app().tools.dropArea(active());
    app().tools.select(tool);
    // The low word carries the shape and the high word 1. The clients are told even when the same
    // tool is picked again.
    app().clients.serviceRequested(SVC_SELECTAREASHAPE, MAKELONG(tool, 1));
}

void dropArea()
{
    app().tools.dropArea(active());
    app().clients.serviceRequested(SVC_SELECTAREASHAPE, ARZSHAPE_CLEAR);
}

void showAreaManager()
{
    // The extension's function is found by name and called with the frame window. Its result is
    // not used.
    app().extensions.entry<int16_t(HWND)>(kAreaExtension, "ARZMANAGER")(app().frame);
}

template <const char* name>
void askScreenCapture()
{
    app().extensions.entry<int16_t(HWND)>(kScreenCapture, name)(app().frame);
}

void closeAll()
{
    // Closes the active image again and again until none is left or one stays open.
    while (Document* document = app().workspace.active()) {
        // Counted before the call, because `document` may no longer exist after it. If the user
        // keeps an image, the count stays the same and the loop ends; without this check it would
        // ask about that image again without end. With three images and a cancel at the second,
        // the count goes from 3 to 2, stays at 2, and two images remain open.
        const size_t before = app().workspace.documents().size();
        closeAsking(*document);
        if (app().workspace.documents().size() == before)
            return;
    }
}

/// Fills the area without asking, and records the statement that does the same.
template <int colourSource>
void fillWithColour()
{
    using ExecEntry =
        int16_t(int16_t, HWND, int16_t, int16_t, InstanceId, const char*, int16_t, ProgressProc);
    // The signature must match the extension's function exactly, since the lookup goes by name and
    // the types are taken from this declaration.
    const auto fill = app().extensions.entry<ExecEntry>(kFillModule, "EXECFUNCTION");
    Document& document = active();
    app().tools.synchronise(document);
    // The source is 0 for the foreground and 1 for the background, so filling with the background
    // sends "COLOR 1 0" and records "QvWsFill(0, 1, 0)".
    const std::string command = formatText("COLOR %d 0", colourSource);
    {
        // The inner braces end the life of the area instance as soon as the fill returns, before
        // the statement is recorded. `area` must outlive the call, which uses its id.
        const AreaInstance area(document.image().id(), IMA_READWRITE);
        fill(0, app().frame, 0, 0, area.id(), command.c_str(), 0, showProgress);
    }
    app().recorder.add(formatText("QvWsFill(0, %d, 0)", colourSource));
}

/// Runs the statement with whole numbers as its arguments, as a script would.
void runStatement(MacroCode code, std::initializer_list<int16_t> arguments = {})
{
    // The count goes in front and the arguments fill the cells from the first one on. The copy
    // does not check the length, so a list must fit into the cells; the callers here pass one
    // argument or none.
    MacroArgBlock block{static_cast<int16_t>(arguments.size()), {}};
    std::ranges::copy(arguments, block.cells.begin());
    runHostStatement(code, block);
}

/// The statement that opens or closes a window, given whether it is open.
template <MacroCode code>
void toggleWindow(bool shown)
{
    // Asks for the reverse of the present state: an open window gives 0, which closes it, and a
    // closed one gives 1.
    runStatement(code, {static_cast<int16_t>(shown ? 0 : 1)});
}

bool measuring()
{
    return app().panels.measurements.tool() != ARZSHAPE_NONE;
}

/// Measures with the area tool in hand, or stops measuring.
void toggleMeasuring()
{
    const AreaShape tool = app().tools.current();
    // Settled before the statement runs, since `measuring` reads the tool of the measurements.
    // While measuring, the choice is no tool, which stops it; otherwise it is the area tool in
    // hand.
    const AreaShape chosen = measuring() ? ARZSHAPE_NONE : tool;
    runStatement(MC_MEAS_TOOL, {static_cast<int16_t>(chosen)});
    // The window is opened only when measuring starts. Stopping does not close it, and with no
    // area tool in hand nothing is opened.
    if (chosen != ARZSHAPE_NONE)
        runStatement(MC_MEAS_SHOW, {1});
}

void countObjects()
{
    // The count comes first, so that the window opened by the next statement has results to show.
    runStatement(MC_BLB_COUNT);
    runStatement(MC_BLB_SHOWDATA, {1});
}

template <bool previous>
void activateNext()
{
    // A zero in the first parameter means the active child window. The second picks the direction:
    // 0 for the next window, anything else for the previous one.
    SendMessage(app().workspace.client, WM_MDINEXT, 0, previous ? 1 : 0);
}

// A row with a null action must name a module, because `runCommand` then turns to the extensions.
// Ids must not repeat, since `commandWithId` stops at the first match. The order of rows also
// counts for `commandCalling`, which takes the first row of a module when any sub-command will do.
// In the runs for conversions and test strips the offset of the id equals the sub-command: 721 + 9
// = 730 calls sub-command 9.
constexpr Command kCommands[] = {
    {kOpen, "Open an image file", always, openAsking},
    {kSave, "Save the image in its file", hasImage, [] { saveToOwnFile(active()); }},
    {kSaveAs, "Save the image under another name or in another format", hasImage,
     [] { saveAsking(active()); }},
    {kClose, "Close the image", hasImage, onActive<closeAsking>},
    {kExit, "Leave Quintavo Plus", always, exitAsking},
    {kUndo, "Take back the latest change of the image", canUndo, onActive<undoChange>},
    {kApplyTable, "Write the contrast that is shown into the pixels", hasDisplayTable,
     onActive<applyDisplayTable>},

    {kPreferences, "Choose how the extensions work", always, showPreferences},
    {kCaptureOptions, "Choose what a screen capture takes and where it goes", always,
     askScreenCapture<kCaptureOptionsEntry>},
    {kCaptureHotKeys, "Choose the key that captures the screen", always, askScreenCapture<kHotKeysEntry>},

    {kZoomIn, "Show the image twice as large", hasImage, zoom<true>},
    {kZoomOut, "Show the image half as large", hasImage, zoom<false>},
    {kTile, "Put the images side by side", hasImage, arrangeWindows<WM_MDITILE>},
    {kCascade, "Put the images one over the other", hasImage, arrangeWindows<WM_MDICASCADE>},
    {kArrangeIcons, "Line up the minimised images", hasImage, arrangeWindows<WM_MDIICONARRANGE>},
    {kCloseAll, "Close every image", hasImage, closeAll},
    {kNextImage, "Bring the next image to the front", hasImage, activateNext<false>},
    {kPreviousImage, "Bring the previous image to the front", hasImage, activateNext<true>},
    {kHideFrame, "Give the images the whole screen, or give the frame back", always, toggleFrameHidden},

    {kBoxTool, "Drag to mark a box", always, pickTool<ARZSHAPE_BOX>},
    {kEllipseTool, "Drag to mark an ellipse", always, pickTool<ARZSHAPE_ELLIPSE>},
    {kOutlineTool,
     "Click, drag, or double-click on an edge. Backspace takes back, the right button closes, this tool "
     "starts anew",
     always, pickTool<ARZSHAPE_POLYGON>},
    {kDropArea, "Work on the whole image again", hasImage, dropArea},
    {kAreaManager, "Keep areas under names, and use them again", always, showAreaManager},

    {kFilter, "Smooth, sharpen, find edges, erode and dilate", always, nullptr, "SIEVERA.DLL", 100},
    {kOperations, "Combine the image with a number or another image", always, nullptr, "COMBINEL.DLL", 100},
    {kBackground, "Correct the image with an image of its background", always, nullptr, "COMBINEL.DLL", 101},
    {kFft, "Transform the image, filter its spectrum and transform it back", always, nullptr, "SPECTAN.DLL",
     100},
    {kSegment, "Select the parts of an RGB image by their colour", always, nullptr, "HUEMASK.DLL", 100},
    {kBinarize, "Make a range of gray levels white and the rest black", hasGrayImage, nullptr, "CONTRAST.DLL",
     10},
    {kStretch, "Map a range of gray levels onto another", hasGrayImage, nullptr, "CONTRAST.DLL", 11},
    {kEqualizeBestFit, "Show the image with the best brightness and contrast", hasLevels, nullptr,
     "CONTRAST.DLL", 1},
    {kEqualizeLinear, "Show the image with evenly spread levels", hasLevels, nullptr, "CONTRAST.DLL", 2},
    {kEqualizeBell, "Show the image with most levels in the middle", hasLevels, nullptr, "CONTRAST.DLL", 3},
    {kEqualizeLogarithmic, "Show the image with most levels dark", hasLevels, nullptr, "CONTRAST.DLL", 4},
    {kEqualizeExponential, "Show the image with most levels bright", hasLevels, nullptr, "CONTRAST.DLL", 5},
    {kDraw, "Draw lines, boxes, ellipses and polygons into the image", hasImage, nullptr, "QVDRAW.DLL", 0},

    {kPseudoColor, "Show ranges of gray levels in colours", hasGrayImage, nullptr, "TINTARA.DLL", 100},
    {kColorPalette, "Show or hide the palette of drawing colours", always, nullptr, "SWATCHEL.DLL", 0},
    {kColorTransform, "Convert the pixels to another colour model", hasRgbImage, nullptr, "CHANMIX.DLL", 100},
    {kChannelExtract, "Make a gray image of one channel", hasRgbImage, nullptr, "CHANMIX.DLL", 101},
    {kChannelMerge, "Put a gray image into a channel of a colour image", hasImage, nullptr, "CHANMIX.DLL",
     102},
    {kText, "Show or hide the text tool", always, nullptr, "TEXTORIN.DLL", 0},
    {kFill, "Fill the area with a colour, a tint or a pattern", hasImage, nullptr, kFillModule, 0},
    {kFillForeground, "Fill the area with the foreground colour", hasLevels, fillWithColour<0>},
    {kFillBackground, "Fill the area with the background colour", hasLevels, fillWithColour<1>},

    {kConvertToBilevel, "Make a black and white image by halftoning", hasImage, nullptr, kConvert, 0},
    {CommandId(kConvertToBilevel + 1), "Make a gray image", hasImage, nullptr, kConvert, 1},
    {CommandId(kConvertToBilevel + 2), "Make a palette image", hasImage, nullptr, kConvert, 2},
    {CommandId(kConvertToBilevel + 3), "Make a colour image", hasImage, nullptr, kConvert, 3},
    {CommandId(kConvertToBilevel + 4), "Copy the image as black and white by halftoning", hasImage, nullptr,
     kConvert, 4},
    {CommandId(kConvertToBilevel + 5), "Copy the image as gray", hasImage, nullptr, kConvert, 5},
    {CommandId(kConvertToBilevel + 6), "Copy the image with a palette", hasImage, nullptr, kConvert, 6},
    {CommandId(kConvertToBilevel + 7), "Copy the image in colour", hasImage, nullptr, kConvert, 7},
    {CommandId(kConvertToBilevel + 8), "Copy the image as it is", hasImage, nullptr, kConvert, 8},
    {CommandId(kConvertToBilevel + 9), "Make a 12-bit gray image", hasImage, nullptr, kConvert, 9},
    {CommandId(kConvertToBilevel + 10), "Make a floating-point image", hasImage, nullptr, kConvert, 10},
    {CommandId(kConvertToBilevel + 11), "Copy the image as 12-bit gray", hasImage, nullptr, kConvert, 11},
    {CommandId(kConvertToBilevel + 12), "Copy the image as floating point", hasImage, nullptr, kConvert, 12},

    {kTestStrips, "Tiles of the image at gammas across a range", hasImage, nullptr, kTestStrip, 0},
    {CommandId(kTestStrips + 1), "Tiles of the image at brightnesses across a range", hasImage, nullptr,
     kTestStrip, 1},
    {CommandId(kTestStrips + 2), "Tiles of the image at contrasts across a range", hasImage, nullptr,
     kTestStrip, 2},
    {CommandId(kTestStrips + 3), "Tiles with gamma across and brightness down", hasImage, nullptr, kTestStrip,
     3},
    {CommandId(kTestStrips + 4), "Tiles with gamma across and contrast down", hasImage, nullptr, kTestStrip,
     4},
    {CommandId(kTestStrips + 5), "Tiles with brightness across and contrast down", hasImage, nullptr,
     kTestStrip, 5},
    {CommandId(kTestStrips + 6), "Tiles of the image in halftone types or screens", hasImage, nullptr,
     kTestStrip, 6},

    {kGallery, "Show or hide the gallery of image files", always, nullptr, kGalleryModule, 0},
    {kBatchConvert, "Convert image files from one format to another", always, nullptr, "FILEMILL.DLL", 0},
    {kAcquire, "Take a frame from the camera", always, nullptr, kFrameCapture, 100},
    {kAcquireTimed, "Take frames from the camera at set times", always, nullptr, kFrameCapture, 101},
    {kVideoMath, "Average frames from the camera", always, nullptr, kFrameCapture, 102},
    {kMultipleFrames, "Work with the frame buffers of the board", always, nullptr, kFrameCapture, 103},
    {kToFrameBuffer, "Copy the image into the frame buffer", hasImage, nullptr, kFrameCapture, 104},
    {kScan, "Scan a page", always, nullptr, "SCAN.DLL", 0},

    {kHistogram, "Count the levels of the image inside its area", hasImage,
     [] { runStatement(MC_HST_CREATE); }},
    {kProfile, "Show the levels along the middle of the area", hasImage,
     [] { runStatement(MC_PROF_CREATE); }},
    {kMeasurements, "Show or hide the measurements of areas", always,
     [] { toggleWindow<MC_MEAS_SHOW>(app().panels.measurementWindow.get() != nullptr); }},
    {kMeasureAreas, "Measure each area that the area tool in hand marks", always, toggleMeasuring},
    {kCountObjects, "Count and measure the objects in the area, at the levels of 128 and above", hasImage,
     countObjects},
    {kIntensityCalibration, "Show or hide the image's intensity calibration", always,
     [] { toggleWindow<MC_ICAL_SHOW>(app().panels.intensity.get() != nullptr); }},
    {kSpatialCalibration, "Show or hide the image's spatial calibration", always,
     [] { toggleWindow<MC_SCAL_SHOW>(app().panels.spatial.get() != nullptr); }},
    {kDisplayTable, "Show or hide the image's display table", always,
     [] { toggleWindow<MC_LUT_SHOW>(app().panels.displayTable.get() != nullptr); }},
    {kRulers, "Show or hide rulers along the image window's edges", hasImage,
     [] { toggleWindow<MC_WS_RULERSHOW>(active().rulers); }},

    {kRecord, "Record what you do as a macro", canRecord, [] { app().recorder.start(); }},
    {kStop, "Stop playing, or stop recording and save the macro", canStop, stopMacro},
    {kPlay, "Play a macro", isIdle, [] { playAsking(PlayMode::Direct); }},
    {kPlayInteractively, "Play a macro, confirming each step in its dialog", isIdle,
     [] { playAsking(PlayMode::Interactive); }},
};

} // namespace

// The span covers a table of static lifetime, so it and pointers to its rows stay valid while the
// program runs.
std::span<const Command> allCommands()
{
    return kCommands;
}

const Command* commandWithId(int id)
{
    // Searches row by row, as the table is not sorted by id. 725 finds the fifth conversion, while
    // 150, the first of the recent files, has no row and gives null.
    const Command* found = std::ranges::find(kCommands, id, &Command::id);
    return found == std::end(kCommands) ? nullptr : found;
}

bool isChecked(CommandId id)
{
    // The answer is worked out from the present state at each call, and an id that is not listed
    // gives false. Recording is checked although its command is unavailable at that time. For the
    // rulers, `hasImage` must come before `active()`.
    const AreaShape tool = app().tools.current();
    return (id == kBoxTool && tool == ARZSHAPE_BOX) || (id == kEllipseTool && tool == ARZSHAPE_ELLIPSE) ||
           (id == kOutlineTool && tool == ARZSHAPE_POLYGON) ||
           (id == kRecord && app().recorder.isRecording()) || (id == kHideFrame && isFrameHidden()) ||
           (id == kMeasurements && app().panels.measurementWindow.get()) ||
           (id == kMeasureAreas && measuring()) ||
           (id == kIntensityCalibration && app().panels.intensity.get()) ||
           (id == kSpatialCalibration && app().panels.spatial.get()) ||
           (id == kDisplayTable && app().panels.displayTable.get()) ||
           (id == kRulers && hasImage() && active().rulers);
}

void runCommand(const Command& command)
{
    // The actions rely on this test. An undo with nothing to take back ends here and does not
    // reach `undoChange`.
    if (!command.isAvailable())
        return;
    // The range works because the three area tools have consecutive ids, 301 to 303. Other
    // commands clear the line. This is done before the action, so that it does not wipe out a
    // message the action sets.
    app().status.showMessage(command.id >= kBoxTool && command.id <= kOutlineTool ? command.hint : "");
    // The host's actions and the extensions' commands both run inside `attempt`, so their failures
    // are handled in one way.
    attempt([&] {
        if (command.action)
            command.action();
        else
            app().extensions.runCommand(command.module, command.id, command.subCommand);
    });
    // Comes last, so that the status shows what the action has left behind.
    app().status.refresh();
}

void showToolInstructions()
{
    const AreaShape tool = app().tools.current();
    // Maps the shape to its command by its distance from the box: the box gives 301, and a shape
    // two values further gives 303. This needs the shapes to have the same order and spacing as
    // the tool ids. No tool gives null, which clears the line.
    const Command* command =
        tool == ARZSHAPE_NONE ? nullptr : commandWithId(kBoxTool + int{tool} - ARZSHAPE_BOX);
    app().status.showMessage(command ? command->hint : "");
}

int commandCalling(std::string_view module, int subCommand)
{
    // Rows without a module are passed over, so the fills with a plain colour are not found
    // although they call the fill module. "contrast.dll" with 11 gives 407, the stretch; with -1
    // it gives 406, the first row of that module.
    for (const Command& command : kCommands) {
        if (command.module && equalsIgnoringCase(command.module, module) &&
            (subCommand == -1 || subCommand == command.subCommand))
            return command.id;
    }
    // No command has the id 0, so it can stand for "none".
    return 0;
}

} // namespace qv::host
