// The driver's scan contexts: 16 slots of `ScanInfoBlock`, handles 100 to 115, and the one context whose
// attributes live in the engine.
#pragma once

#include "acquisition/scanners/framework/engine.h"

#include <array>
#include <memory>

namespace qv::scanners {

class Contexts {
public:
    explicit Contexts(Engine& engine) : engine_(engine) {}

    /// The defaults that new contexts get: the engine's attributes at start-up.
    void takeDefaults() { defaults_ = engine_.attributes(); }
    const Attributes& defaults() const { return defaults_; }

    /// Opens a context from a clone, a saved block or the defaults; answers 1 and the handle, or -10, -11,
    /// -3.
    int16_t open(int16_t clone, const ScanInfoBlock* saved, int16_t& handle);
    int16_t close(int16_t handle);
    /// An open context whose block is valid for this driver, or null.
    ScanInfoBlock* valid(int16_t handle);
    int16_t current() const { return current_; }
    /// Makes the context current; -3 with nothing changed when it is no valid open context.
    int16_t makeCurrent(int16_t handle);
    /// Copies the engine's attributes and private area into the current context's block.
    void saveCurrent();
    /// Whether the block was made by a driver of this device.
    bool belongs(const ScanInfoBlock& block) const;

private:
    Engine& engine_;
    std::array<std::unique_ptr<ScanInfoBlock>, kScanContexts> slots_;
    int16_t current_ = 0;
    Attributes defaults_{};
};

} // namespace qv::scanners
