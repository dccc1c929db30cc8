#include "common/command_table.h"

#include "platform/kernel/text.h"

namespace qv {
namespace {

using enum ArgumentType;
using enum ConstantGroup;

constexpr const char* kHost = nullptr;
constexpr const char* kArz = "ARZ.DLL";
constexpr const char* kSpectan = "SPECTAN.DLL";
constexpr const char* kSievera = "SIEVERA.DLL";
constexpr const char* kContrast = "CONTRAST.DLL";
constexpr const char* kCombinel = "COMBINEL.DLL";
constexpr const char* kHuemask = "HUEMASK.DLL";

constexpr MacroCommand kCommands[] = {
    {MC_ARZ_CREATEBOX, "QvArzCreateBox", kHost, {Rect}},
    {MC_ARZ_CREATEELLIPSE, "QvArzCreateEllipse", kHost, {Rect}},
    {MC_ARZ_CREATEIRREGULAR, "QvArzCreateIrregular", kHost, {Points, Integer}},
    {MC_ARZ_SHOW, "QvArzShow", kHost, {Integer}},
    {MC_ARZ_MANAGER, "QvArzManager", kArz, {Integer, Text}},
    {MC_ARZ_CHANGENAME, "QvArzChangeName", kArz, {Text, Text}},
    {MC_FFT_FORWARD, "QvFftForward", kSpectan, {Integer, Integer}},
    {MC_FFT_HIPASS, "QvFftHiPass", kSpectan, {Integer, Integer, Integer}},
    {MC_FFT_INVERSE, "QvFftInverse", kSpectan, {Integer, Integer}},
    {MC_FFT_LOAD, "QvFftLoad", kSpectan, {Text}},
    {MC_FFT_LOPASS, "QvFftLoPass", kSpectan, {Integer, Integer}},
    {MC_FFT_SAVE, "QvFftSave", kSpectan, {Text}},
    {MC_FFT_SPIKECUT, "QvFftSpikeCut", kSpectan, {Integer, Integer, Integer}},
    {MC_FFT_SPIKEBOOST, "QvFftSpikeBoost", kSpectan, {Integer, Integer, Integer}},
    {MC_FFT_SHOW, "QvFftShow", kSpectan, {Integer}},
    {MC_FLT_CLOSE, "QvFltClose", kSievera, {Integer, Integer}},
    {MC_FLT_CONVOLVEKERNEL, "QvFltConvolveKernel", kSievera, {Text, Integer, Integer}},
    {MC_FLT_DILATE, "QvFltDilate", kSievera, {Integer, Integer}},
    {MC_FLT_ERODE, "QvFltErode", kSievera, {Integer, Integer}},
    {MC_FLT_EXTRACTBKGND, "QvFltExtractBkgnd", kSievera, {Integer, Integer}},
    {MC_FLT_FLATTEN, "QvFltFlatten", kSievera, {Integer, Integer}},
    {MC_FLT_HIPASS, "QvFltHiPass", kSievera, {Integer, Integer, Integer}},
    {MC_FLT_LAPLACIAN, "QvFltLaplacian", kSievera, {Integer, Integer, Integer}},
    {MC_FLT_LOPASS, "QvFltLoPass", kSievera, {Integer, Integer, Integer}},
    {MC_FLT_MEDIAN, "QvFltMedian", kSievera, {Integer, Integer}},
    {MC_FLT_OPEN, "QvFltOpen", kSievera, {Integer, Integer}},
    {MC_FLT_PHASE, "QvFltPhase", kSievera, {}},
    {MC_FLT_ROBERTS, "QvFltRoberts", kSievera, {}},
    {MC_FLT_SHARPEN, "QvFltSharpen", kSievera, {Integer, Integer, Integer}},
    {MC_FLT_SOBEL, "QvFltSobel", kSievera, {}},
    {MC_FLT_THIN, "QvFltThin", kSievera, {Integer}},
    {MC_FLT_WATERSHED, "QvFltWatershed", kSievera, {Integer}},
    {MC_FLT_SHOW, "QvFltShow", kSievera, {Integer}},
    {MC_HST_EQUALIZE, "QvHstEqualize", kContrast, {Integer}},
    {MC_LUT_APPLY, "QvLutApply", kHost, {}},
    {MC_LUT_BINARIZE, "QvLutBinarize", kContrast, {Integer, Integer, Integer}},
    {MC_LUT_STRETCH, "QvLutStretch", kContrast, {Real, Real, Real, Real, Integer}},
    {MC_OP_BKGNDSUBTRACT, "QvOpBkgndSubtract", kCombinel, {Integer, Integer}},
    {MC_OP_BKGNDCORRECT, "QvOpBkgndCorrect", kCombinel, {Integer, Integer, Integer}},
    {MC_OP_IMAGEARITHMETICS, "QvOpImageArithmetics", kCombinel, {Integer, Real, Integer, Integer}},
    {MC_OP_IMAGELOGIC, "QvOpImageLogic", kCombinel, {Integer, Integer, Integer}},
    {MC_OP_NUMBERARITHMETICS, "QvOpNumberArithmetics", kCombinel, {Real, Integer, Integer}},
    {MC_OP_NUMBERLOGIC, "QvOpNumberLogic", kCombinel, {Integer, Integer, Integer}},
    {MC_OP_SHOW, "QvOpShow", kCombinel, {Integer}},
    {MC_SEG_CREATEMASK, "QvSegCreateMask", kHuemask, {Integer}},
    {MC_SEG_LOAD, "QvSegLoad", kHuemask, {Text}},
    {MC_SEG_MERGE, "QvSegMerge", kHuemask, {Text}},
    {MC_SEG_RESET, "QvSegReset", kHuemask, {}},
    {MC_SEG_SAVE, "QvSegSave", kHuemask, {Text, Integer}},
    {MC_SEG_SELECT, "QvSegSelect", kHuemask, {Integer, Integer}},
    {MC_SEG_SHOW, "QvSegShow", kHuemask, {Integer}},
    {MC_SEG_PREVIEW, "QvSegPreview", kHuemask, {Integer}},
    {MC_WS_LOAD, "QvWsLoad", kHost, {Text, Text}},
    {MC_WS_SAVEAS, "QvWsSaveAs", kHost, {Text, Text}},
    {MC_WS_UNDO, "QvWsUndo", kHost, {Integer}},
    {MC_APP_SELECTDOC, "QvAppSelectDoc", kHost, {Integer}},
    {MC_DOC_CLOSE, "QvDocClose", kHost, {}},
};

constexpr MacroConstant kConstants[] = {
    {ArzCommand, "ARZDELETE", 0},
    {ArzCommand, "ARZADD", 1},
    {ArzCommand, "ARZSET", 2},
    {ArzCommand, "ARZSHOWDLG", 3},
    {ArzCommand, "ARZHIDEDLG", 4},
    {ArzCommand, "ARZLOAD", 5},
    {ArzCommand, "ARZSAVE", 6},

    {FftDisplay, "FFT_PHASE", 1},
    {FftDisplay, "FFT_SPECTRUM", 2},

    {FftDestination, "FFT_SOURCE", -1},
    {FftDestination, "FFT_NEWIMAGE", -2},

    {FftCrossSection, "FFT_NOTCH", 0},
    {FftCrossSection, "FFT_HANNING", 0x1000},

    {MorphoElement, "MORPHO_2x2SQUARE", 0},
    {MorphoElement, "MORPHO_3x1ROW", 1},
    {MorphoElement, "MORPHO_1x3COLUMN", 2},
    {MorphoElement, "MORPHO_3x3CROSS", 3},
    {MorphoElement, "MORPHO_5x5OCTAGON", 4},
    {MorphoElement, "MORPHO_7x7OCTAGON", 6},
    {MorphoElement, "MORPHO_11x11OCTAGON", 7},

    {Equalization, "EQ_BESTFIT", 0},
    {Equalization, "EQ_LINEAR", 1},
    {Equalization, "EQ_BELL", 2},
    {Equalization, "EQ_LOGARITHMIC", 3},
    {Equalization, "EQ_EXPONENTIAL", 4},

    {Arithmetic, "OPA_ADD", 0},
    {Arithmetic, "OPA_SUB", 1},
    {Arithmetic, "OPA_DIFF", 2},
    {Arithmetic, "OPA_MULT", 3},
    {Arithmetic, "OPA_DIV", 4},
    {Arithmetic, "OPA_AVG", 5},
    {Arithmetic, "OPA_MAX", 6},
    {Arithmetic, "OPA_MIN", 7},

    {Logic, "OPL_AND", 0},
    {Logic, "OPL_OR", 1},
    {Logic, "OPL_XOR", 2},
    {Logic, "OPL_NAND", 3},
    {Logic, "OPL_NOR", 4},
    {Logic, "OPL_NOT", 5},

    {SegSelection, "SEG_SELNEW", 0},
    {SegSelection, "SEG_SELADD", 1},
    {SegSelection, "SEG_SELSUBTRACT", 2},
};

template <class Row, class Predicate>
const Row* findRow(std::span<const Row> rows, Predicate matches)
{
    const auto found = std::ranges::find_if(rows, matches);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

MacroCommandTable macroCommands()
{
    return kCommands;
}

const MacroCommand* findCommand(std::string_view name)
{
    return findRow(macroCommands(),
                   [name](const MacroCommand& row) { return equalsIgnoringCase(row.name, name); });
}

const MacroCommand* findCommand(uint16_t code)
{
    return findRow(macroCommands(), [code](const MacroCommand& row) { return row.code == code; });
}

std::span<const MacroConstant> macroConstants()
{
    return kConstants;
}

std::optional<int16_t> constantValue(std::string_view name)
{
    const MacroConstant* found = findRow(
        macroConstants(), [name](const MacroConstant& row) { return equalsIgnoringCase(row.name, name); });
    return found ? std::optional(found->value) : std::nullopt;
}

const char* constantName(ConstantGroup group, int value, const char* fallback)
{
    const MacroConstant* found = findRow(
        macroConstants(), [=](const MacroConstant& row) { return row.group == group && row.value == value; });
    return found ? found->name : fallback;
}

} // namespace qv
