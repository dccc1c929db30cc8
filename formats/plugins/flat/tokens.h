// The words of the description language.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::formats::flat {

struct Token {
    enum Kind { End, Number, Word, Sign };

    Kind kind = End;
    std::string_view text; ///< of a word, or the one character of a sign
    int32_t number = 0;
};

/// Takes the next token off the text. A character that begins nothing else is a sign.
Token takeToken(std::string_view& text);

} // namespace qv::formats::flat
