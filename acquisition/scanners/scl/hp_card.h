// HP's interface card, through which the ScanJet and the ScanJet Plus are reached: eight ports from a base
// of 268h or 278h and a 16 KB window of shared memory. A write lays its bytes into the window so that each
// piece ends at the window's end; a read takes what the card's buffers bring. Every wait counts polls, each
// followed by a delay, so a card that does not answer ends the wait.
#pragma once

#include "acquisition/scanners/scl/scl_layer.h"

#include <span>
#include <string_view>
#include <utility>

namespace qv::scanners {

/// A scanner of the older family on the card: its description from the name, device code, default entry,
/// entries and maxima, and every attribute with a maximum checked.
SclModel olderModelOnCard(std::string_view name, int16_t deviceCode, int16_t defaultEntry,
                          std::span<const ScanCapsEntry> entries,
                          std::span<const std::pair<int, int16_t>> maxima);

/// The driver's device layer over the card, made once from the model that `describe` gives.
DeviceLayer& layerOnCard(SclModel (*describe)());

class HpCard final : public SclTransport {
public:
    /// Finds the card at 268h, or else takes 278h, and maps its window.
    void initialise() override;

    void prepare() override;
    bool write(std::span<const uint8_t> bytes) override;
    std::optional<size_t> read(std::span<uint8_t> buffer) override;
    void stopScanner() override;
    /// Forgets what the last scan left in the window.
    void release() override { waiting_ = 0; }

private:
    uint8_t in(int offset) const;
    void out(int offset, uint8_t value) const;
    void reset() const;
    /// Polls the condition up to that many times, a delay after each that fails.
    template <class Condition>
    bool waitFor(int polls, Condition condition) const;
    bool enterReadMode();
    bool takeBuffer();

    uint16_t base_ = 0x268;
    uint8_t* window_ = nullptr;
    size_t waiting_ = 0; ///< bytes of the last buffer not yet taken
    size_t size_ = 0;    ///< of the last buffer
};

} // namespace qv::scanners
