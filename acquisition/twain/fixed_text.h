// Fixed-point numbers as the saved settings keep them: the whole part, a point and one or two digits.
#pragma once

#include "common/twain.h"

#include <string>
#include <string_view>

namespace qv::pellway {

/// A fraction within 327 of the next whole number is written as that number: 1.9999 is "2.0".
std::string fixedText(TW_FIX32 value);
/// Digits past the second decimal are ignored; a whole part beyond 16 bits stops at 32767.
TW_FIX32 fixedFromText(std::string_view text);

} // namespace qv::pellway
