#include "standins/host/window/menu_bar.h"

#include "platform/user/user.h"
#include "standins/host/application.h"
#include "standins/host/window/commands.h"

namespace qv::host {
namespace {

// clang-format off
const Menu menuBar{"MAIN", {
    {"&File", {
        {"&Open...\tCtrl+O", kOpen},
        {"&Save\tCtrl+S", kSave},
        {"Save &As...\tCtrl+Shift+S", kSaveAs},
        {"&Close\tCtrl+W", kClose},
        {},
        {"E&xit\tCtrl+Q", kExit}}},
    {"&Edit", {
        {"&Undo\tCtrl+Z", kUndo},
        {},
        {"&Draw...", kDraw}}},
    {"&Area", {
        {"&Box", kBoxTool},
        {"&Ellipse", kEllipseTool},
        {"&Outline", kOutlineTool},
        {},
        {"&Drop Area\tCtrl+D", kDropArea},
        {"&Manager...", kAreaManager}}},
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
        {"&Cascade", kCascade}}},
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
    for (const Command& command : allCommands()) {
        EnableMenuItem(bar, command.id, command.isAvailable() ? MF_ENABLED : MF_GRAYED);
        CheckMenuItem(bar, command.id, isChecked(command.id) ? MF_CHECKED : MF_UNCHECKED);
    }
}

bool handleShortcut(const MSG& message)
{
    return TranslateAccelerator(app().frame, &shortcuts, &message);
}

} // namespace qv::host
