// The number formatter of the controls. It is compiled into the modules that use it.
#pragma once

#include <cstdint>
#include <span>

/// The low bits of the flags are the width, which counts the terminating zero.
inline constexpr uint16_t FMTR_WIDTHMASK = 0x0FFF;
inline constexpr uint16_t FMTR_PLUS = 0x1000;      ///< "+" before a positive value
inline constexpr uint16_t FMTR_EXPONENT = 0x2000;  ///< exponent form even where the fixed form fits
inline constexpr uint16_t FMTR_KEEPPOINT = 0x4000; ///< "3.0" rather than "3"
inline constexpr uint16_t FMTR_INTEGER = 0x8000;   ///< the value is cut toward zero

/// Writes the value with as many digits as the width has room for, and answers the buffer. There are no
/// leading or trailing zeros: ".25", "12.5", "1.e12". What fits neither the fixed nor the exponent form,
/// or is no number, reads "ovf". A buffer too small for the text narrows the width.
char* FormatReal(double value, std::span<char> buffer, uint16_t flags);
