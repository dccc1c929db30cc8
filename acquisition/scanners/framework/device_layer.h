// What the scan engine calls in a scanner's device layer, and what it relies on.
//
// Each driver defines `deviceLayer()` once. The engine calls the layer only inside one of its own
// operations, so the layer reports every failure through `fail` (engine.h): it never returns a code, and it
// holds nothing that a failure would have to release.
//
//  1. `initialise`: at module start-up; may probe the hardware; leaves the line buffer's DMA pieces ready
//     when the device uses DMA (`Engine::makePieces`).
//  2. `defaults`: writes the device's defaults into the engine's attributes and loads the extent of the
//     default capability entry.
//  3. `check(id)`: runs after a new value was stored in attribute `id` and again at every start; may
//     normalise the value; the check of attribute 4 loads the entry's extent (`Engine::loadExtent`).
//  4. `start`: runs every check in the device's order, scales the window (`Engine::scaleUnits`), chooses
//     the mode (`Engine::chooseMode`), builds the level table, programs the scanner and describes the raw
//     line (`Engine::setRawLine`). Called by the scan start and by the preview begin.
//  5. `readRaw`: `Engine::abortCheck` first, then one raw line into the start of the line buffer.
//  6. `stop`: ends the scan on the scanner unless it was aborted or never set up; reports no failure.
//  7. `shutdown`: at module exit, when the engine had started (always, in the older family).
//  8. `prepareCapabilities`: before every capability lookup but a request for the header alone; may
//     find out what the device is and change its description; its failure is the lookup's answer.
#pragma once

#include "common/scanner.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace qv::scanners {

class Engine;

/// The two generations of drivers: A, and the older B, which answers a 192-byte block and whose dialogs
/// differ in the ways that docs/scanners.md tells.
enum class Family { A, B };

struct DeviceDescription {
    Family family = Family::A;
    std::string_view name;
    int16_t deviceCode = 0;
    ScanCapsHeader caps{};
    std::span<const ScanCapsEntry> entries;
    /// Words that a full copy of the table writes after the header; those past the entries are zero.
    int fullCopyWords = 0;
    std::array<int16_t, kScanAttributes> maxima{};
    /// The attributes that have a check and so can be set and read; ids 0 to 39.
    std::array<bool, kScanCheckedAttributes> checked{};
    std::array<uint8_t, 3> planeCodes{};
    /// Bytes of the engine's line buffer, allocated once at load.
    size_t lineBuffer = 0;
};

/// A description with its name, device code, capability header and entries, a full copy of 74 words and
/// the maxima of the attributes listed (the others are 0); the rest is left for the device to fill in.
DeviceDescription describeDevice(std::string_view name, int16_t deviceCode, int16_t defaultEntry,
                                 std::span<const ScanCapsEntry> entries,
                                 std::span<const std::pair<int, int16_t>> maxima);

class DeviceLayer {
public:
    virtual const DeviceDescription& description() const = 0;
    virtual void initialise(Engine& engine) = 0;
    virtual void defaults(Engine& engine) = 0;
    virtual void check(Engine& engine, int id) = 0;
    virtual void start(Engine& engine) = 0;
    virtual void readRaw(Engine& engine) = 0;
    virtual void stop(Engine& engine) = 0;
    virtual void shutdown(Engine& engine) = 0;
    virtual void prepareCapabilities(Engine& /*engine*/) {}

protected:
    ~DeviceLayer() = default;
};

/// The driver's one device layer.
DeviceLayer& deviceLayer();

} // namespace qv::scanners
