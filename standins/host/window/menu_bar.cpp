#include "standins/host/window/menu_bar.h"

#include "platform/user/user.h"
#include "standins/host/application.h"
#include "standins/host/window/commands.h"
#include "standins/host/window/recent_files.h"

namespace qv::host {
namespace {

// clang-format off
const Menu menuBar{"MAIN", {
    {"&File", {
        {"&Open...\tCtrl+O", kOpen},
        {"&Save\tCtrl+S", kSave},
        {"Save &As...\tCtrl+Shift+S", kSaveAs},
        {"&Close\tCtrl+W", kClose},
        {"Close A&ll", kCloseAll},
        {},
        {"&Gallery", kGallery},
        {"&Batch Conversion...", kBatchConvert},
        {},
        {"Ac&quire", {
            {"&Frame...", kAcquire},
            {"&Timed...", kAcquireTimed},
            {"&Video Math...", kVideoMath},
            {"&Multiple Frames...", kMultipleFrames},
            {"&Copy to Frame Buffer", kToFrameBuffer}}},
        {"Sca&n...", kScan},
        {"Screen Ca&pture", {
            {"&Options...", kCaptureOptions},
            {"&Hot Key...", kCaptureHotKeys}}},
        {},
        {"P&references...", kPreferences},
        {},
        {kRecentFilesItem, {{"&1", kRecentFile + 1}}},
        {},
        {"E&xit\tCtrl+Q", kExit}}},
    {"&Edit", {
        {"&Undo\tCtrl+Z", kUndo},
        {},
        {"&Draw...", kDraw},
        {"&Text", kText},
        {"&Fill...", kFill},
        {"Fill with F&oreground Color", kFillForeground},
        {"Fill with &Background Color", kFillBackground}}},
    {"&Area", {
        {"&Box", kBoxTool},
        {"&Ellipse", kEllipseTool},
        {"&Outline", kOutlineTool},
        {},
        {"&Drop Area\tCtrl+D", kDropArea},
        {"&Manager...", kAreaManager}}},
    {"&Image", {
        {"&Convert To", {
            {"&Bilevel", kConvertToBilevel},
            {"&Gray Scale", CommandId(kConvertToBilevel + 1)},
            {"&Palette", CommandId(kConvertToBilevel + 2)},
            {"&True Color", CommandId(kConvertToBilevel + 3)},
            {"Gray Scale &12", CommandId(kConvertToBilevel + 9)},
            {"&Floating Point", CommandId(kConvertToBilevel + 10)}}},
        {"Copy &As", {
            {"&Bilevel", CommandId(kConvertToBilevel + 4)},
            {"&Gray Scale", CommandId(kConvertToBilevel + 5)},
            {"&Palette", CommandId(kConvertToBilevel + 6)},
            {"&True Color", CommandId(kConvertToBilevel + 7)},
            {"Gray Scale &12", CommandId(kConvertToBilevel + 11)},
            {"&Floating Point", CommandId(kConvertToBilevel + 12)}}},
        {"&Duplicate", CommandId(kConvertToBilevel + 8)},
        {},
        {"Test &Strips", {
            {"&Gamma...", kTestStrips},
            {"&Brightness...", CommandId(kTestStrips + 1)},
            {"&Contrast...", CommandId(kTestStrips + 2)},
            {"Gamma &and Brightness...", CommandId(kTestStrips + 3)},
            {"Gamma a&nd Contrast...", CommandId(kTestStrips + 4)},
            {"Brightness an&d Contrast...", CommandId(kTestStrips + 5)},
            {"&Halftone...", CommandId(kTestStrips + 6)}}}}},
    {"C&olor", {
        {"&Pseudo-Color...", kPseudoColor},
        {"Pa&lette", kColorPalette},
        {},
        {"Color &Model...", kColorTransform},
        {"&Extract Channel...", kChannelExtract},
        {"Merge &Channel...", kChannelMerge}}},
    {"&Contrast", {
        {"&Equalize", {
            {"Best &Fit", kEqualizeBestFit},
            {"&Linear", kEqualizeLinear},
            {"&Bell", kEqualizeBell},
            {"L&ogarithmic", kEqualizeLogarithmic},
            {"&Exponential", kEqualizeExponential}}},
        {"&Apply Display Table", kApplyTable},
        {},
        {"&Stretch...", kStretch},
        {"&Binarize...", kBinarize}}},
    {"&Process", {
        {"&Filter...", kFilter},
        {"&Operations...", kOperations},
        {"&Background...", kBackground},
        {"FF&T...", kFft},
        {"&Color Segmentation...", kSegment}}},
    {"A&nalyze", {
        {"&Histogram", kHistogram},
        {"&Profile", kProfile},
        {},
        {"&Measurements", kMeasurements},
        {"Measure &Areas", kMeasureAreas},
        {"&Count Objects", kCountObjects},
        {},
        {"&Intensity Calibration", kIntensityCalibration},
        {"&Spatial Calibration", kSpatialCalibration},
        {"&Display Table", kDisplayTable}}},
    {"&Macro", {
        {"&Record", kRecord},
        {"&Stop", kStop},
        {},
        {"&Play...", kPlay},
        {"Play &Interactively...", kPlayInteractively}}},
    {"&Window", {
        {"Zoom &In\tCtrl++", kZoomIn},
        {"Zoom &Out\tCtrl+-", kZoomOut},
        {},
        {"&Tile", kTile},
        {"&Cascade", kCascade},
        {"&Arrange Icons", kArrangeIcons},
        {},
        {"&Next\tCtrl+F6", kNextImage},
        {"&Previous\tCtrl+Shift+F6", kPreviousImage},
        {},
        {"&Rulers", kRulers},
        {"&Full Screen\tF11", kHideFrame}}},
}};

const Accelerators shortcuts{"MAIN", {
    {FCONTROL, 'O', kOpen},
    {FCONTROL, 'S', kSave},
    {FCONTROL | FSHIFT, 'S', kSaveAs},
    {FCONTROL, 'W', kClose},
    {FCONTROL, 'Q', kExit},
    {FCONTROL, 'Z', kUndo},
    {FCONTROL, 'D', kDropArea},
    {FCONTROL, VK_ADD, kZoomIn},
    {FCONTROL | FSHIFT, VK_ADD, kZoomIn},
    {FCONTROL, VK_SUBTRACT, kZoomOut},
    // The menu bar is out of sight while the images fill the screen.
    {0, VK_F11, kHideFrame},
}};
// clang-format on

} // namespace

HMENU createMenuBar()
{
    return LoadMenu(thisModule(), menuBar.id());
}

void updateMenuBar(HMENU bar)
{
    const Document* document = app().workspace.active();
    const bool named = document && !document->undo.empty();
    ModifyMenu(bar, kUndo, MF_BYCOMMAND, kUndo,
               (named ? "&Undo " + withoutMnemonic(document->undo.latestTitle()) : "&Undo") + "\tCtrl+Z");
    // The extensions that show a window check their own item while it is open.
    for (const Command& command : allCommands()) {
        EnableMenuItem(bar, command.id, command.isAvailable() ? MF_ENABLED : MF_GRAYED);
        if (!command.module)
            CheckMenuItem(bar, command.id, isChecked(command.id) ? MF_CHECKED : MF_UNCHECKED);
    }
    updateRecentFiles(bar);
}

bool handleShortcut(const MSG& message)
{
    return TranslateAccelerator(app().frame, &shortcuts, &message);
}

} // namespace qv::host
