// Statements that make intensity and spatial calibrations, attach them to the active image and set them.
// Each records itself when it has worked, and throws `UserError` when it has not.
#pragma once

#include "standins/host/script/host_statements.h"

namespace qv::host {

/// Destroys, when the program ends, every calibration that is still alive.
class Calibrations {
public:
    Calibrations() = default;
    ~Calibrations();
    Calibrations(const Calibrations&) = delete;
    Calibrations& operator=(const Calibrations&) = delete;
};

std::span<const HostStatement> calibrationStatements();

} // namespace qv::host
