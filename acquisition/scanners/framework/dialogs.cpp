/*
 * Runs the driver's modal dialogs over a working block and gives their procedures tolerant access
 * to controls and resource lists. `runDriverDialog` passes the block's address through
 * WM_INITDIALOG; `dialogBlock` stores it as a window property and fetches it for later messages,
 * making its context current each time. So the block must outlive the dialog, and a handler can
 * work on the engine's attributes directly. Scroll bars keep their position in the control itself,
 * while `DialogBar` holds the range, page and text style.
 */
#include "acquisition/scanners/framework/dialogs.h"

#include "acquisition/scanners/framework/driver.h"
#include "platform/controls/controls.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"

#include <algorithm>
#include <cstring>

namespace qv::scanners {
namespace {

constexpr const char* kBlockProperty = "staticdata";

} // namespace

int16_t runDriverDialog(HWND parent, DialogBlock& block, ResourceId name, DLGPROC procedure)
{
    Driver& state = driver();
    // Tested before the context is switched, because the switch replaces the engine attributes
    // that a running scan still reads.
    if (state.busy)
        return SCANERR_BUSY;
    if (const int16_t switched = state.contexts.makeCurrent(block.context); switched != SCAN_OK)
        return switched;
    DialogBoxParam(thisModule(), name, parent, procedure, reinterpret_cast<LPARAM>(&block));
    return SCAN_OK;
}

DialogBlock* dialogBlock(HWND dialog, uint16_t message, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetProp(dialog, kBlockProperty, lParam);
    auto* block = reinterpret_cast<DialogBlock*>(GetProp(dialog, kBlockProperty));
    // The pointer was fetched above, so WM_DESTROY itself still reaches the handler with its
    // block; later messages find none.
    if (message == WM_DESTROY)
        RemoveProp(dialog, kBlockProperty);
    if (!block)
        return nullptr;
    if (driver().contexts.makeCurrent(block->context) != SCAN_OK) {
        EndDialog(dialog, 1);
        return nullptr;
    }
    return block;
}

bool olderFamily()
{
    return driver().engine.description().family == Family::B;
}

void centreDialog(HWND dialog)
{
    if (olderFamily())
        return;
    const RECT frame = windowRect(dialog);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The lower limit of 0 keeps the top left corner visible when the dialog is larger than the
    // screen: 1100 wide on 1024 gives -38, hence 0.
    MoveWindow(dialog, std::max((GetSystemMetrics(SM_CXSCREEN) - width) / 2, 0),
               std::max((GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0), width, height, true);
}

void openDialog(HWND dialog, std::string_view prefix)
{
    centreDialog(dialog);
    SetWindowText(dialog, std::string(prefix) + std::string(driver().engine.deviceName()));
}

bool hasItem(HWND dialog, int id)
{
    return static_cast<bool>(GetDlgItem(dialog, id));
}

LRESULT sendItem(HWND dialog, int id, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return hasItem(dialog, id) ? SendDlgItemMessage(dialog, id, message, wParam, lParam) : -1;
}

void enableItem(HWND dialog, int id, bool enable)
{
    if (const HWND item = GetDlgItem(dialog, id))
        EnableWindow(item, enable);
}

void setItemText(HWND dialog, int id, std::string_view text)
{
    if (hasItem(dialog, id))
        SetDlgItemText(dialog, id, text);
}

void fillCombo(HWND dialog, int id, const std::vector<std::string>& texts, int selected)
{
    if (!hasItem(dialog, id))
        return;
    sendItem(dialog, id, CB_RESETCONTENT);
    for (const std::string& text : texts)
        sendItem(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // An index outside the list, such as -1, leaves the combo box with no selection.
    sendItem(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

int comboSelection(HWND dialog, int id)
{
    return static_cast<int>(sendItem(dialog, id, CB_GETCURSEL));
}

std::vector<std::string> textList(ResourceId id)
{
    std::vector<std::string> texts;
    const RawData* list = findResource<RawData>(thisModule(), id);
    if (!list)
        return texts;
    std::string_view rest = list->bytes;
    while (!rest.empty() && rest.front() != '\0') {
        // A last text without its zero byte is taken to the end of the data, and the limit below
        // keeps the removal within what is left.
        const size_t end = std::min(rest.find('\0'), rest.size());
        texts.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return texts;
}

std::vector<ValueEntry> valueList(ResourceId id)
{
    std::vector<ValueEntry> entries;
    const RawData* list = findResource<RawData>(thisModule(), id);
    if (!list)
        return entries;
    std::string_view rest = list->bytes;
    while (!rest.empty() && rest.front() != '\0') {
        const size_t end = rest.find('\0');
        // An entry takes its text, a zero byte and two value bytes: "75" has `end` 2 and needs 5
        // bytes. A truncated entry ends the list, and those read before it are kept.
        if (end == std::string_view::npos || rest.size() < end + 3)
            break;
        ValueEntry entry{std::string(rest.substr(0, end)), 0};
        // Copied bytewise, since the value follows a text of any length and may lie at an odd
        // address.
        std::memcpy(&entry.value, rest.data() + end + 1, sizeof entry.value);
        entries.push_back(std::move(entry));
        rest.remove_prefix(end + 3);
    }
    return entries;
}

std::string barText(const DialogBar& bar, int position)
{
    if (!bar.percent)
        return std::to_string(std::clamp(position, 0, 9999));
    // Counts tenths of a percent, rounded down: 128 of 255 gives 501, shown as "50.1%". A single
    // digit gets no leading zero, so 5 of 1000 shows ".5%". A maximum of 0 counts as 0 instead of
    // dividing by it.
    const int q = bar.maximum > 0 ? position * 1000 / bar.maximum : 0;
    std::string digits = std::to_string(std::clamp(q, 0, 9999));
    digits.insert(digits.size() - 1, ".");
    return digits + "%";
}

DialogBar makeBar(HWND dialog, const BarRange& range, int textId, int position, bool percent)
{
    DialogBar bar{GetDlgItem(dialog, range.id), range.minimum, range.maximum, range.page, textId, percent};
    if (!bar.bar)
        return bar;
    // The range comes before the position because the control limits a position to its current
    // range; the text then shows the position read back.
    SetScrollRange(bar.bar, SB_CTL, bar.minimum, bar.maximum, false);
    setScrollPage(bar.bar, SB_CTL, bar.page);
    SetScrollPos(bar.bar, SB_CTL, position, true);
    setItemText(dialog, textId, barText(bar, GetScrollPos(bar.bar, SB_CTL)));
    return bar;
}

int scrollBar(HWND dialog, const DialogBar& bar, WPARAM code, LPARAM lParam)
{
    int position = GetScrollPos(bar.bar, SB_CTL);
    switch (code) {
    case SB_LINEUP:
        --position;
        break;
    case SB_LINEDOWN:
        ++position;
        break;
    case SB_PAGEUP:
        position -= bar.page;
        break;
    case SB_PAGEDOWN:
        position += bar.page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The cast to a signed 16-bit value keeps negative thumb positions negative.
        position = static_cast<int16_t>(LOWORD(lParam));
        break;
    default:
        break;
    }
    position = std::clamp(position, bar.minimum, bar.maximum);
    SetScrollPos(bar.bar, SB_CTL, position, true);
    setItemText(dialog, bar.textId, barText(bar, position));
    return position;
}

int barPosition(const DialogBar& bar)
{
    return bar.bar ? GetScrollPos(bar.bar, SB_CTL) : -1;
}

} // namespace qv::scanners
