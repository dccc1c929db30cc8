// The state of one loaded family-A driver: its engine, its contexts and the busy flag.
#pragma once

#include "acquisition/scanners/framework/contexts.h"
#include "acquisition/scanners/framework/engine.h"

namespace qv::scanners {

struct Driver {
    Engine engine{deviceLayer()};
    Contexts contexts{engine};
    /// Set from `SCAN_START` until `SCAN_END`, whether the start succeeded or not.
    bool busy = false;
};

Driver& driver();

/// Computes bytes 0 to 55 of the block from its attributes, for the window that a start will scan.
int16_t computeInfo(const Engine& engine, ScanInfoBlock& block);

/// `SCANESCAPE` inside: the busy rule, the current context and the dispatch.
int16_t escape(int16_t handle, int16_t code, void* in, void* out);

/// `SCAN_PROFILE` on the current context.
int16_t profile(Engine& engine, ScanInfoBlock& block, const ScanProfileRequest& request);

} // namespace qv::scanners
