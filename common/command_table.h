// The statements of the macro language, and its named constants.
#pragma once

#include "common/macro.h"

#include <optional>
#include <span>
#include <string_view>

/// The function codes, which statements and automation commands share.
enum MacroCode : uint16_t {
    MC_ESCAPE = 999,
    MC_ACQ_AVERAGE = 1000,
    MC_ACQ_SNAP = 1010,
    MC_ACQ_TIMED = 1020,
    MC_ARZ_CREATEBOX = 2000,
    MC_ARZ_CREATEELLIPSE = 2010,
    MC_ARZ_CREATEIRREGULAR = 2020,
    MC_ARZ_SHOW = 2040,
    MC_ARZ_MANAGER = 2050,
    MC_ARZ_CHANGENAME = 2060,
    MC_ARZ_MOVE = 2070,
    MC_BLB_SETATTR = 4000,
    MC_BLB_COUNT = 4001,
    MC_BLB_DELETE = 4005,
    MC_BLB_SETRANGE = 4010,
    MC_BLB_SHOW = 4020,
    MC_BLB_SHOWAUTOCLASS = 4030,
    MC_BLB_SHOWCLUSTER = 4040,
    MC_BLB_SHOWDATA = 4050,
    MC_BLB_SHOWHISTOGRAM = 4060,
    MC_BLB_SHOWOBJECTWINDOW = 4070,
    MC_BLB_SHOWSCATTERGRAM = 4080,
    MC_BLB_SHOWSINGLECLASS = 4090,
    MC_BLB_SHOWSTATISTICS = 4100,
    MC_BLB_SHOWPOPDENS = 4105,
    MC_BLB_SPLITOBJECTS = 4110,
    MC_BLB_UPDATE = 4120,
    MC_BLB_REMOVEHOLES = 4130,
    MC_BLB_SMOOTHOBJECTS = 4140,
    MC_BLB_MEASURE = 4150,
    MC_BLB_FILTER = 4160,
    MC_BLB_SETFILTERRANGE = 4170,
    MC_BLB_GET = 4180,
    MC_BLB_DATA = 4190,
    MC_BLB_ENABLEMEAS = 4200,
    MC_BLB_LOADOUTLINE = 4210,
    MC_BLB_LOADSETTING = 4220,
    MC_BLB_SAVEDATA = 4230,
    MC_BLB_SAVEPOPDENSITIES = 4232,
    MC_BLB_SAVECLASSES = 4233,
    MC_BLB_SAVEOUTLINE = 4240,
    MC_BLB_SAVESETTING = 4250,
    MC_CAL_LOAD = 5010,
    MC_CAL_SAVE = 5020,
    MC_ICAL_CREATE = 5030,
    MC_ICAL_DESTROY = 5040,
    MC_ICAL_MOVE = 5050,
    MC_ICAL_RESET = 5060,
    MC_ICAL_SELECT = 5070,
    MC_ICAL_SETNAME = 5080,
    MC_ICAL_SETOPTDENS = 5090,
    MC_ICAL_SETPOINTS = 5100,
    MC_ICAL_SETSAMPLES = 5110,
    MC_ICAL_SETUNITNAME = 5120,
    MC_ICAL_SHOW = 5130,
    MC_ICAL_SHOWFORMAT = 5140,
    MC_SCAL_CREATE = 5150,
    MC_SCAL_DESTROY = 5160,
    MC_SCAL_MOVE = 5170,
    MC_SCAL_RESET = 5180,
    MC_SCAL_SELECT = 5190,
    MC_SCAL_SETANGLE = 5200,
    MC_SCAL_SETASPECT = 5210,
    MC_SCAL_SETNAME = 5220,
    MC_SCAL_SETORIGIN = 5230,
    MC_SCAL_SETUNIT = 5240,
    MC_SCAL_SETUNITNAME = 5250,
    MC_SCAL_SHOW = 5260,
    MC_CAP_AREA = 6000,
    MC_CAP_FILE = 6010,
    MC_CAP_HOTKEY = 6020,
    MC_CAP_WINDOW = 6030,
    MC_CM_CHANNELEXTRACT = 7000,
    MC_CM_CHANNELMERGE = 7010,
    MC_CM_TRANSFORM = 7020,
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
    MC_GAL_ADD = 11000,
    MC_GAL_CHANGEDESCRIPTION = 11005,
    MC_GAL_DELETE = 11030,
    MC_GAL_GETACTIVE = 11040,
    MC_GAL_NEW = 11060,
    MC_GAL_OPEN = 11070,
    MC_GAL_OPENPHOTOCD = 11080,
    MC_GAL_REMOVE = 11090,
    MC_GAL_SETACTIVE = 11100,
    MC_GAL_SHOW = 11110,
    MC_GAL_SORT = 11120,
    MC_GAL_TAG = 11130,
    MC_GAL_UPDATE = 11140,
    MC_GAL_IMAGEOPEN = 11150,
    MC_GAL_CLOSE = 11160,
    MC_HST_EQUALIZE = 12000,
    MC_HST_CREATE = 12010,
    MC_HST_DESTROY = 12020,
    MC_HST_MAXIMIZE = 12040,
    MC_HST_MINIMIZE = 12050,
    MC_HST_MOVE = 12060,
    MC_HST_RESTORE = 12070,
    MC_HST_SAVE = 12080,
    MC_HST_SCALE = 12090,
    MC_HST_SELECT = 12100,
    MC_HST_SETATTR = 12110,
    MC_HST_SIZE = 12140,
    MC_HST_UPDATE = 12150,
    MC_HST_GET = 12160,
    MC_LUT_APPLY = 13000,
    MC_LUT_BINARIZE = 13020,
    MC_LUT_LOAD = 13060,
    MC_LUT_RESET = 13070,
    MC_LUT_SAVE = 13080,
    MC_LUT_SETATTR = 13090,
    MC_LUT_SETCONTROL = 13100,
    MC_LUT_SHOW = 13110,
    MC_LUT_STRETCH = 13120,
    MC_MEAS_ATTR = 14000,
    MC_MEAS_DELETE = 14010,
    MC_MEAS_LOADOUTLINE = 14020,
    MC_MEAS_MAXIMIZE = 14030,
    MC_MEAS_MINIMIZE = 14040,
    MC_MEAS_MOVE = 14050,
    MC_MEAS_RESTORE = 14060,
    MC_MEAS_SAVEDATA = 14070,
    MC_MEAS_SAVEOUTLINE = 14080,
    MC_MEAS_SHOW = 14100,
    MC_MEAS_SIZE = 14110,
    MC_MEAS_TAG = 14120,
    MC_MEAS_TOOL = 14130,
    MC_OP_BKGNDSUBTRACT = 15000,
    MC_OP_BKGNDCORRECT = 15010,
    MC_OP_IMAGEARITHMETICS = 15020,
    MC_OP_IMAGELOGIC = 15030,
    MC_OP_NUMBERARITHMETICS = 15040,
    MC_OP_NUMBERLOGIC = 15050,
    MC_OP_SHOW = 15060,
    MC_PAL_SHOW = 17000,
    MC_PAL_SETPALETTECOLOR = 17010,
    MC_PAL_SETGRAYBRUSH = 17020,
    MC_PAL_SETPALETTEBRUSH = 17030,
    MC_PAL_SETRGBBRUSH = 17040,
    MC_PROF_CREATE = 18000,
    MC_PROF_DESTROY = 18010,
    MC_PROF_LINEMOVE = 18020,
    MC_PROF_MAXIMIZE = 18050,
    MC_PROF_MINIMIZE = 18060,
    MC_PROF_MOVE = 18070,
    MC_PROF_RESTORE = 18090,
    MC_PROF_SAVE = 18100,
    MC_PROF_SELECT = 18110,
    MC_PROF_SETATTR = 18120,
    MC_PROF_SIZE = 18140,
    MC_PROF_UPDATE = 18150,
    MC_PROF_GET = 18160,
    MC_PRT_HALFTONE = 19000,
    MC_PRT_SELECT = 19020,
    MC_PRT_PAGE = 19030,
    MC_PRT_SIZE = 19040,
    MC_PC_LOAD = 20500,
    MC_PC_SAVE = 20510,
    MC_PC_SETCOLOR = 20520,
    MC_PC_SETDIVISIONS = 20530,
    MC_PC_SETRANGE = 20540,
    MC_PC_SHOW = 20550,
    MC_SCAN_SHOW = 21000,
    MC_SEG_CREATEMASK = 22500,
    MC_SEG_LOAD = 22510,
    MC_SEG_MERGE = 22520,
    MC_SEG_RESET = 22535,
    MC_SEG_SAVE = 22540,
    MC_SEG_SELECT = 22550,
    MC_SEG_SHOW = 22560,
    MC_SEG_PREVIEW = 22570,
    MC_WS_CHANGEDESCRIPTION = 23000,
    MC_WS_CHANGEINFO = 23010,
    MC_WS_CONVERTFILE = 23020,
    MC_WS_CONVERTTOBILEVEL = 23030,
    MC_WS_CONVERTTOGRAY = 23040,
    MC_WS_CONVERTTOPALETTEMEDIAN = 23050,
    MC_WS_CONVERTTOPALETTEMCOLOR = 23060,
    MC_WS_CONVERTTORGB = 23070,
    MC_WS_CONVERTTOGRAY12 = 23080,
    MC_WS_CONVERTTOFLOAT = 23090,
    MC_WS_COPY = 23100,
    MC_WS_CREATE = 23110,
    MC_WS_CREATEFROMCLIPBOARD = 23120,
    MC_WS_DUPLICATE = 23130,
    MC_WS_FILL = 23140,
    MC_WS_FILLPATTERN = 23145,
    MC_WS_GETID = 23150,
    MC_WS_GETNAME = 23160,
    MC_WS_LOAD = 23170,
    MC_WS_LOADPREVIEW = 23190,
    MC_WS_MOVE = 23200,
    MC_WS_ORIENT = 23210,
    MC_WS_PAN = 23220,
    MC_WS_PASTE = 23230,
    MC_WS_REDO = 23240,
    MC_WS_RELOAD = 23250,
    MC_WS_ROTATE = 23260,
    MC_WS_RULERSHOW = 23270,
    MC_WS_RULERTYPE = 23271,
    MC_WS_SAVEAS = 23290,
    MC_WS_SAVEEX = 23300,
    MC_WS_SCALE = 23310,
    MC_WS_TESTSTRIPS = 23320,
    MC_WS_TESTSTRIPS2 = 23330,
    MC_WS_TESTSTRIPSHALFTONE = 23340,
    MC_WS_UNDO = 23350,
    MC_WS_ZOOM = 23360,
    MC_WS_LOADSETRES = 23370,
    MC_TEMPLATEMODE = 24000,
    // Statements of scripts alone: the automation interface has window functions of its own for these.
    MC_APP_SELECTDOC = 30000,
    MC_DOC_CLOSE = 30010,
};

namespace qv {

/// What a statement's argument is in the text, and what its cell then holds. In the automation interface
/// an `Integer` is a 16-bit parameter, sign-extended into its cell, and every other type a 32-bit one.
enum class ArgumentType : uint8_t {
    None,
    Integer, ///< a 16-bit number or a named constant
    Long,    ///< a 32-bit number
    Real,    ///< a number, as a float's bits
    Text,    ///< a text in double quotes, or without them up to the next comma; 0 for none, a null pointer
    Rect,    ///< a rectangle variable, as a pointer to a `RECT`
    Points,  ///< an array variable x0, y0, x1, ..., as a pointer to `POINT`s; the next argument counts them
    Array,   ///< an array variable from an element on, such as `levels(0)`, as a pointer to `int16_t`s
    Result,  ///< where the command stores a 32-bit answer: an array element, or 0 for nowhere
    TextResult, ///< a buffer for a text, whose size the next argument gives; 0 for nowhere
};

constexpr int argumentWidth(ArgumentType type)
{
    return type == ArgumentType::Integer ? 16 : 32;
}

/// One statement of the macro language, which is also one command of the automation interface: the
/// command function is the statement's name in upper case, takes the arguments in the same order and
/// answers the statement's `MacroResult`. A command that finds something out stores it at its `Result`.
struct MacroCommand {
    MacroCode code;
    const char* name;
    const char* module; ///< the file of the extension that executes it; null for the host
    std::array<ArgumentType, kMaxMacroArguments> types;
    bool automated = true; ///< false for a statement that has no command function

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
    AcqDestination,
    ColorModel,
    LutKind,
    Compression,
    ColorClass,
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
