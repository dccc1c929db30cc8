/*
 * Builds the editor's menu, shortcut keys and texts as constant tables, and turns a text's number
 * into a message box. The code reaches a text through its id rather than through its table, so the
 * ids in the headers are what tie the parts together. showMessage takes both its wording and its
 * title from text.
 */
#include "macroedit/resources.h"

#include "macroedit/scrivlet.h"
#include "platform/dialogs/message_box.h"

#include <string>

namespace qv::macroedit {
namespace {

// clang-format off
const Menu menuBar{kMenuId, {
    {"&File", {
        {"&New", kNew},
        {"&Open...", kOpen},
        {"&Save", kSave},
        {"Save &As...", kSaveAs},
        {},
        {"&Print", kPrint},
        {},
        {"E&xit", kExit}}},
    {"&Edit", {
        {"&Undo\tAlt+BkSp", kUndo},
        {},
        {"Cu&t\tShift+Del", kCut},
        {"&Copy\tCtrl+Ins", kCopy},
        {"&Paste\tShift+Ins", kPaste},
        {"&Delete\tDel", kDelete}}},
    {"&Search", {
        {"&Find...", kFind},
        {"&Next\tF3", kFindNext},
        {"&Previous\tF4", kFindPrevious},
        {"&Goto Line...\tF5", kGotoLine}}},
    {"&Window", {
        {"&Tile", kTile},
        {"&Cascade", kCascade},
        {"Close &All", kCloseAll}}}}};

// The keys written after the tabs in the menu are only labels; these rows bind them to the same
// commands. Ctrl+G is a second way to kGotoLine and has no label.
const Accelerators keys{kAcceleratorsId, {
    {FALT, VK_BACK, kUndo},
    {FSHIFT, VK_DELETE, kCut},
    {FCONTROL, VK_INSERT, kCopy},
    {FSHIFT, VK_INSERT, kPaste},
    {0, VK_F3, kFindNext},
    {0, VK_F4, kFindPrevious},
    {0, VK_F5, kGotoLine},
    {FCONTROL, 'G', kGotoLine}}};

const StringTable texts{
    {kCannotOpen, "Can't open the file '%s'"},
    {kCannotRead, "Can't read the file '%s'"},
    {kCannotCreate, "Can't create the file '%s'"},
    {kCannotWrite, "Can't write the file '%s'"},
    {kScriptExtension, ".SCR"},
    {kChangedQuery, "%s has been changed.  Save file before closing?"},
    {kNotFound, "Can't find '%s'"},
    {kUntitled, "Untitled"},
    {kEditorTitle, "Macro Editor"},
    {kJobPrefix, "QVWIN - "},
    {kCannotPrint, "Cannot print %s!"}};
// clang-format on

} // namespace

const char* text(Text id)
{
    return LoadString(thisModule(), id);
}

int showMessage(HWND frame, Text id, std::string_view name, uint16_t style)
{
    std::string message = text(id);
    // Only the first %s is replaced, and the name goes in as plain text, so a percent sign inside
    // it survives. kNotFound with "ab" becomes Can't find 'ab'; a text without %s stays unchanged.
    if (const size_t slot = message.find("%s"); slot != std::string::npos)
        message.replace(slot, 2, name);
    return MessageBox(frame, message, text(kEditorTitle), style);
}

} // namespace qv::macroedit
