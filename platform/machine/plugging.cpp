/*
 * Builds a board's contents from its configuration file and takes devices out again. `plugAll`
 * reads the machine's own section first, then plugs the other sections, and starts the BIOS last
 * because it probes ports that the devices must have claimed by then. A section that fails adds a
 * line to the problems, and `unplug` undoes what its device had claimed, so the others are plugged
 * all the same.
 */
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/machine/internal/board.h"
#include "platform/machine/internal/plugged_device.h"

#include <cstring>

namespace qv::machine {
namespace {

constexpr const char* kMachineSection = "Machine";

/// Where the BIOS data area keeps the parallel ports, and the equipment word whose bits 14 and 15 count them.
constexpr uint32_t kParallelPorts = 0x408;
constexpr uint32_t kEquipment = 0x410;

std::vector<std::string> sectionsOf(std::string_view configuration)
{
    std::vector<std::string> sections;
    for (std::string_view line : splitLines(configuration)) {
        line = trimmed(line);
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            sections.emplace_back(trimmed(line.substr(1, line.size() - 2)));
    }
    return sections;
}

} // namespace

std::vector<std::string> Board::plugAll()
{
    std::vector<std::string> problems;
    const std::optional<std::string> text = readWholeFile(configuration_);
    if (text) {
        readMachineSection();
        // Sections are plugged in file order, so of two that want the same port or DMA channel the
        // earlier keeps it and the later is refused.
        for (const std::string& section : sectionsOf(*text))
            if (!equalsIgnoringCase(section, kMachineSection))
                plugSection(section, problems);
    }
    startBios();
    return problems;
}

void Board::readMachineSection()
{
    const std::string bus = GetPrivateProfileString(kMachineSection, "Bus", "ISA", configuration_);
    if (equalsIgnoringCase(bus, "MicroChannel")) {
        const std::string port =
            GetPrivateProfileString(kMachineSection, "ParallelPort", "378h", configuration_);
        systemBoard.emplace(static_cast<uint16_t>(parseNumber(port).value_or(0x378)));
        addChip(*systemBoard, 0x94, 1);
        addChip(*systemBoard, 0x96, 1);
        addChip(*systemBoard, SystemBoard::kPosBase, 8);
    }
    const std::string stuck =
        GetPrivateProfileString(kMachineSection, "StuckTerminalCount", "", configuration_);
    // Channels run from 0 to 7; a number outside them is ignored without a problem line.
    if (const std::optional<int64_t> channel = parseNumber(stuck); channel && *channel >= 0 && *channel < 8)
        channels_[static_cast<size_t>(*channel)].terminalCountStuck_ = true;
    for (const char key : GetPrivateProfileString(kMachineSection, "Keys", "", configuration_))
        typeKey(static_cast<uint8_t>(key));
}

void Board::plugSection(const std::string& section, std::vector<std::string>& problems)
{
    const std::string type = GetPrivateProfileString(section, "Device", "", configuration_);
    if (type.empty())
        return problems.push_back(section + ": the section names no device.");
    // The board holds the module that registers the device for as long as the device is plugged, also when
    // a driver that imports it loaded it first and may be unloaded before the machine is switched off.
    const std::string module = GetPrivateProfileString(section, "Module", type, configuration_);
    // A failed load is not reported here: the program itself may have registered the type, and the
    // lookup below decides.
    if (Library library(LoadLibrary(module)); library)
        modules_.push_back(std::move(library));
    const DeviceType* kind = findDeviceType(type);
    if (!kind)
        return problems.push_back(section + ": there is no device \"" + type + "\".");

    auto plug = std::make_unique<PluggedDevice>(*this, section, kind->name(), configuration_);
    try {
        // The device makes its claims while the factory runs. A throw leaves `device` null with
        // some claims perhaps already made, which is why the failure path goes through `unplug`.
        plug->device = kind->factory()(*plug);
    } catch (const std::exception& error) {
        problems.push_back(section + ": " + error.what());
    }
    if (!plug->device) {
        unplug(*plug);
        return;
    }
    // These claims were recorded before the factory had returned a device, so claimants and DMA
    // channels get their device pointer now.
    for (Claimant& claimant : claimants_)
        if (claimant.plug == plug.get())
            claimant.device = plug->device.get();
    for (DmaChannel* channel : plug->channels)
        channel->owner_ = plug->device.get();
    plugged_.push_back(std::move(plug));
}

// Also serves a plug that never got into `plugged_`. The device is destroyed before the plug,
// since it may still hold a reference to its socket. The last statement destroys `plug` itself if
// the board held it, so the reference is dead afterwards.
void Board::unplug(PluggedDevice& plug)
{
    timeline.cancelOwnedBy(&plug);
    // Slot 0 means that nobody owns the port, so real claimants start at 1.
    for (size_t slot = 1; slot < claimants_.size(); ++slot) {
        if (claimants_[slot].plug != &plug)
            continue;
        claimants_[slot] = {};
        std::ranges::replace(portOwner_, static_cast<uint8_t>(slot), uint8_t{0});
    }
    for (DmaChannel* channel : plug.channels)
        channel->owner_ = nullptr;
    std::erase_if(memoryClaims_, [&](const Memory& held) {
        if (held.plug == &plug)
            std::memset(memory.physical(held.first), 0xFF, held.size);
        return held.plug == &plug;
    });
    for (auto entry = characterDevices_.begin(); entry != characterDevices_.end();) {
        if (entry->second.second != &plug) {
            ++entry;
            continue;
        }
        // Handles open on the device are closed with it, or they would keep a pointer to a
        // destroyed object.
        for (std::optional<OpenDevice>& handle : dosHandles)
            if (handle && handle->device == entry->second.first)
                handle.reset();
        entry = characterDevices_.erase(entry);
    }
    plug.device.reset();
    std::erase_if(plugged_, [&](const auto& held) { return held.get() == &plug; });
}

void Board::startBios()
{
    int found = 0;
    // A port counts as present if it reads back 0xAA. Those found fill the table from its first
    // entry without gaps: with a lone port at 278h, the bytes at 408h are 78h and 02h.
    for (const uint16_t port : {0x3BC, 0x378, 0x278}) {
        out(port, 0xAA);
        if (in(port) != 0xAA || found == 3)
            continue;
        std::memcpy(memory.physical(kParallelPorts + 2 * found), &port, 2);
        ++found;
    }
    // This is the high byte of the word, so the count goes into its bits 6 and 7: one port gives
    // 40h, three give C0h.
    uint8_t* equipment = memory.physical(kEquipment + 1);
    *equipment = static_cast<uint8_t>((*equipment & 0x3F) | found << 6);
}

} // namespace qv::machine
