// CONFIG: the interface's port and DMA channel, the dropout colour and the GPIB address, chosen from the
// driver's lists. OK sets what is chosen; a list without a choice leaves its attribute as it was.
#include "acquisition/scanners/framework/dialogs.h"
#include "acquisition/scanners/framework/driver.h"

#include <vector>

namespace qv::scanners {
namespace {

// Shows the interface's settings in a dialog and writes them back on OK. INITCONFIGDLG runs the
// CONFIG dialog with a ConfigBlock, and CONFIGDLGPROC passes its messages with that block to
// handle. WM_INITDIALOG fills the controls from the engine's attributes and keeps the port and
// channel entries in the block. confirm later looks up the chosen positions there, so initialise
// must have run first. Cancel ends the dialog without setting an attribute.
enum Control { kPort = 100, kDropout = 101, kDma = 102, kAddressBar = 103, kAddressText = 104 };

// Keeps the entries in the order in which the lists show them, because a list gives back a
// position and not a value.
struct ConfigBlock : DialogBlock {
    std::vector<ValueEntry> ports, channels;
    DialogBar address{};
};

Engine& engine()
{
    return driver().engine;
}

std::vector<std::string> textsOf(const std::vector<ValueEntry>& entries)
{
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const ValueEntry& entry : entries)
        texts.push_back(entry.text);
    return texts;
}

/// The entry whose value the attribute holds; an unset attribute stands for the first entry's value.
int entryOf(const std::vector<ValueEntry>& entries, int16_t value)
{
    if (value == SCAN_UNSET && !entries.empty())
        value = entries.front().value;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == value)
            return static_cast<int>(i);
    // No entry holds the value, so the list opens without a choice, and setFromList then finds
    // nothing to set.
    return -1;
}

void initialise(HWND dialog, ConfigBlock& block)
{
    openDialog(dialog, "Configuration - ");
    block.ports = valueList("IOPORTS");
    block.channels = valueList("DMACHS");
    fillCombo(dialog, kPort, textsOf(block.ports), entryOf(block.ports, engine().attribute(SCANATTR_PORT)));
    fillCombo(dialog, kDma, textsOf(block.channels),
              entryOf(block.channels, engine().attribute(SCANATTR_DMACHANNEL)));
    // The maximum is exclusive: 31 would make 30 the last address, and last / 10 + 1 would then
    // give 4. Adding 1 keeps that number above 0 when the last address is under 10.
    const int last = engine().description().maxima[SCANATTR_GPIBADDR] - 1;
    const int16_t address = engine().attribute(SCANATTR_GPIBADDR);
    block.address = makeBar(dialog, {kAddressBar, 0, last, last / 10 + 1}, kAddressText,
                            address == SCAN_UNSET ? 7 : address, false);
    // Unlike a port's, the dropout's value is itself the position in LIGHTS, so confirm stores the
    // selection without a lookup.
    const int16_t dropout = engine().attribute(SCANATTR_DROPOUT);
    fillCombo(dialog, kDropout, textList("LIGHTS"), dropout == SCAN_UNSET ? 0 : dropout);
}

void setFromList(HWND dialog, int id, const std::vector<ValueEntry>& entries, int attribute)
{
    const int selected = comboSelection(dialog, id);
    if (selected >= 0 && static_cast<size_t>(selected) < entries.size())
        engine().setAttribute(attribute, entries[static_cast<size_t>(selected)].value);
}

void confirm(HWND dialog, const ConfigBlock& block)
{
    setFromList(dialog, kPort, block.ports, SCANATTR_PORT);
    engine().setAttribute(SCANATTR_DROPOUT, static_cast<int16_t>(comboSelection(dialog, kDropout)));
    setFromList(dialog, kDma, block.channels, SCANATTR_DMACHANNEL);
    engine().setAttribute(SCANATTR_GPIBADDR, static_cast<int16_t>(barPosition(block.address)));
    EndDialog(dialog, 1);
}

LRESULT handle(HWND dialog, ConfigBlock& block, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog, block);
        return 1;
    case WM_COMMAND:
        if (wParam == IDOK)
            confirm(dialog, block);
        else if (wParam == IDCANCEL)
            EndDialog(dialog, 0);
        else
            return 0;
        return 1;
    case WM_HSCROLL:
        // Win16 passes the scroll bar's handle in the high word of lParam, and 0 for a window's
        // own bar. Testing the bar first keeps a block that has none yet from matching that 0.
        if (block.address.bar && block.address.bar == HWND{HIWORD(lParam)})
            scrollBar(dialog, block.address, wParam, lParam);
        return 1;
    }
    return 0;
}

} // namespace
} // namespace qv::scanners

using namespace qv::scanners;

int16_t INITCONFIGDLG(HWND parent, int16_t context, int16_t /*flag*/, int32_t /*reserved*/)
{
    return runDialogWithBlock<ConfigBlock>(parent, context, "CONFIG", CONFIGDLGPROC);
}

LRESULT CONFIGDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return handleWithBlock<ConfigBlock>(dialog, message, wParam, lParam, handle);
}
