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

/// `levels(2)`: an array from that element on.
struct Element {
    std::string variable;
    double index;

    bool operator==(const Element&) const = default;
};

/// A text written without quotes, such as `C:\frames\`, which reaches to the next comma or bracket.
struct Unquoted {
    std::string text;

    bool operator==(const Unquoted&) const = default;
};

using Value = std::variant<double, std::string, Name, Element, Unquoted>;

/// `QvFltErode(MORPHO_3x3CROSS, 2)`
struct Call {
    std::string name;
    std::vector<Value> arguments;
    std::vector<std::string> spellings; ///< of the arguments as written, for a number that stands for a text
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
