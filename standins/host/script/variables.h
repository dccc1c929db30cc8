#pragma once

#include "common/command_table.h"
#include "standins/host/script/parser.h"

#include <map>

namespace qv::host {

/// The variables of one running script, and the rules by which values become argument cells.
/// Names ignore case. Every function throws `UserError`.
class Variables {
public:
    void assign(const FieldAssignment& assignment);
    void assign(const ElementAssignment& assignment);

    /// The cells point into `values` and into the variables.
    MacroArgBlock bind(const MacroCommand& command, const std::vector<Value>& values) const;

private:
    intptr_t cellOf(ArgumentType type, const std::vector<Value>& values, size_t index) const;

    std::map<std::string, RECT> rects_;
    std::map<std::string, std::vector<int16_t>> arrays_;
};

} // namespace qv::host
