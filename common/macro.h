// How a macro statement reaches the module that executes it.
#pragma once

#include "common/progress.h"
#include "platform/kernel/types.h"

#include <array>
#include <bit>
#include <span>

using MacroResult = int32_t;

inline constexpr MacroResult MACRO_OK = 0;         ///< handled, even if the operation failed or was cancelled
inline constexpr MacroResult MACRO_BADCODE = -5;   ///< not a function code of this module
inline constexpr MacroResult MACRO_NOIMAGE = -6;   ///< there is no active image
inline constexpr MacroResult MACRO_NOFFTDATA = -7; ///< the active image carries no spectrum
inline constexpr MacroResult MACRO_OPFAILED = -8;  ///< the transform or its display failed
inline constexpr MacroResult MACRO_FAILED = -1000; ///< the module cannot set up its working state

inline constexpr size_t kMaxMacroArguments = 16;
/// The length of an array that an outside program hands over: it vouches for what the command reads.
inline constexpr uint16_t kUnknownLength = 0xFFFF;

inline constexpr std::array<uint16_t, kMaxMacroArguments> kUnknownLengths = [] {
    std::array<uint16_t, kMaxMacroArguments> lengths{};
    lengths.fill(kUnknownLength);
    return lengths;
}();

/// The arguments of one statement. A caller need provide only the cells that the function code has.
struct MacroArgBlock {
    int16_t count;
    std::array<intptr_t, kMaxMacroArguments> cells;
    /// For an array argument, how many elements its cell reaches.
    std::array<uint16_t, kMaxMacroArguments> lengths = kUnknownLengths;

    int16_t integer(size_t index) const { return static_cast<int16_t>(cells[index]); }
    float real(size_t index) const { return std::bit_cast<float>(static_cast<uint32_t>(cells[index])); }
    const char* text(size_t index) const
    {
        return cells[index] ? qv::pointerFrom<const char>(cells[index]) : "";
    }
    /// The first `needed` elements of an array argument, or nothing when it holds fewer.
    std::span<const int16_t> array(size_t index, size_t needed) const
    {
        if (!cells[index] || lengths[index] < needed)
            return {};
        return {qv::pointerFrom<const int16_t>(cells[index]), needed};
    }
};

/// The host's progress procedure and, as the value, its buffer of `kMacroTitleSize` bytes for a title.
using MacroExecBlock = ProgressBlock;

inline constexpr size_t kMacroTitleSize = 80;

namespace qv {

constexpr intptr_t realCell(float value)
{
    return std::bit_cast<uint32_t>(value);
}

} // namespace qv
