// Reads the lines of a macro script.
#pragma once

#include "standins/host/user_error.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv::host {

/// A named constant or a variable.
struct Name {
    std::string text;

    bool operator==(const Name&) const = default;
};

using Value = std::variant<double, std::string, Name>;

/// `QvFltErode(MORPHO_3x3CROSS, 2)`
struct Call {
    std::string name;
    std::vector<Value> arguments;
};

/// `qvRect.left = 2`
struct FieldAssignment {
    std::string variable;
    std::string field;
    Value value;
};

/// `points(0) = 5`
struct ElementAssignment {
    std::string variable;
    Value index;
    Value value;
};

using Statement = std::variant<Call, FieldAssignment, ElementAssignment>;

/// Nothing for a blank line or a comment. Throws `UserError`.
std::optional<Statement> parseLine(std::string_view line);

} // namespace qv::host
