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

    /// The cells point into `call` and into the variables; a `Result` points to a slot of its own, which
    /// `storeResults` then writes into the element that the call named.
    MacroArgBlock bind(const MacroCommand& command, const Call& call);
    void storeResults();

private:
    intptr_t cellOf(ArgumentType type, const Call& call, size_t index, MacroArgBlock& block);
    intptr_t arrayCell(const Value& value, uint16_t& length) const;
    intptr_t resultCell(const Value& value, size_t index);

    std::map<std::string, RECT> rects_;
    std::map<std::string, std::vector<int16_t>> arrays_;
    std::array<int32_t, kMaxMacroArguments> results_{};
    std::vector<std::pair<Element, size_t>> resultTargets_;
};

} // namespace qv::host
