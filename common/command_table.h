// The statements of the macro language, and its named constants.
#pragma once

#include "common/macro.h"

#include <optional>
#include <span>
#include <string_view>

/// The function codes, which statements and automation commands share.
enum MacroCode : uint16_t {
    MC_ARZ_CREATEBOX = 2000,
    MC_ARZ_CREATEELLIPSE = 2010,
    MC_ARZ_CREATEIRREGULAR = 2020,
    MC_ARZ_SHOW = 2040,
    MC_ARZ_MANAGER = 2050,
    MC_ARZ_CHANGENAME = 2060,
    MC_FFT_FORWARD = 9000,
    MC_FFT_HIPASS = 9010,
    MC_FFT_INVERSE = 9020,
    MC_FFT_LOAD = 9030,
    MC_FFT_LOPASS = 9040,
    MC_FFT_SAVE = 9050,
    MC_FFT_SPIKECUT = 9060,
    MC_FFT_SPIKEBOOST = 9070,
    MC_FFT_SHOW = 9080,
    MC_FLT_CLOSE = 10000,
    MC_FLT_CONVOLVEKERNEL = 10010,
    MC_FLT_DILATE = 10020,
    MC_FLT_ERODE = 10030,
    MC_FLT_EXTRACTBKGND = 10040,
    MC_FLT_FLATTEN = 10050,
    MC_FLT_HIPASS = 10060,
    MC_FLT_LAPLACIAN = 10070,
    MC_FLT_LOPASS = 10080,
    MC_FLT_MEDIAN = 10090,
    MC_FLT_OPEN = 10100,
    MC_FLT_PHASE = 10110,
    MC_FLT_ROBERTS = 10120,
    MC_FLT_SHARPEN = 10130,
    MC_FLT_SOBEL = 10140,
    MC_FLT_THIN = 10150,
    MC_FLT_WATERSHED = 10160,
    MC_FLT_SHOW = 10170,
    MC_HST_EQUALIZE = 12000,
    MC_LUT_APPLY = 13000,
    MC_LUT_BINARIZE = 13020,
    MC_LUT_STRETCH = 13120,
    MC_OP_BKGNDSUBTRACT = 15000,
    MC_OP_BKGNDCORRECT = 15010,
    MC_OP_IMAGEARITHMETICS = 15020,
    MC_OP_IMAGELOGIC = 15030,
    MC_OP_NUMBERARITHMETICS = 15040,
    MC_OP_NUMBERLOGIC = 15050,
    MC_OP_SHOW = 15060,
    MC_SEG_CREATEMASK = 22500,
    MC_SEG_LOAD = 22510,
    MC_SEG_MERGE = 22520,
    MC_SEG_RESET = 22535,
    MC_SEG_SAVE = 22540,
    MC_SEG_SELECT = 22550,
    MC_SEG_SHOW = 22560,
    MC_SEG_PREVIEW = 22570,
    MC_WS_LOAD = 23170,
    MC_WS_SAVEAS = 23290,
    MC_WS_UNDO = 23350,
    MC_APP_SELECTDOC = 30000,
    MC_DOC_CLOSE = 30010,
};

namespace qv {

/// What a statement's argument is in the text, and what its cell then holds.
enum class ArgumentType : uint8_t {
    None,
    Integer, ///< a 16-bit number or a named constant
    Real,    ///< a number, as a float's bits
    Text,    ///< a quoted text, as a pointer
    Rect,    ///< a rectangle variable, as a pointer to a `RECT`
    Points,  ///< an array variable x0, y0, x1, ..., as a pointer to `POINT`s; the next argument counts them
};

struct MacroCommand {
    MacroCode code;
    const char* name;
    const char* module; ///< the file of the extension that executes it; null for the host
    std::array<ArgumentType, kMaxMacroArguments> types;

    std::span<const ArgumentType> arguments() const
    {
        return {types.begin(), std::ranges::find(types, ArgumentType::None)};
    }
};

using MacroCommandTable = std::span<const MacroCommand>;

MacroCommandTable macroCommands();

/// Null when there is none. Names ignore case.
const MacroCommand* findCommand(std::string_view name);
const MacroCommand* findCommand(uint16_t code);

enum class ConstantGroup {
    ArzCommand,
    FftDisplay,
    FftDestination,
    FftCrossSection,
    MorphoElement,
    Equalization,
    Arithmetic,
    Logic,
    SegSelection,
};

struct MacroConstant {
    ConstantGroup group;
    const char* name;
    int16_t value;
};

std::span<const MacroConstant> macroConstants();
std::optional<int16_t> constantValue(std::string_view name);

/// The name by which statements write the value, or `fallback` when it has none.
const char* constantName(ConstantGroup group, int value, const char* fallback = "");

} // namespace qv
