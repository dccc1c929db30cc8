/*
 * Holds the two fixed tables of the macro language, commands and named constants, and the searches
 * over them. A command row ties a code to a macro name, a module and the argument types; a
 * constant row ties a name to a number within a group. The lookups share one linear search over
 * the spans that macroCommands and macroConstants hand out, and answer null, an empty optional or
 * the caller's fallback when nothing matches. The tables are constant, so calls need no set-up,
 * order or lock.
 */
#include "common/command_table.h"

#include "platform/kernel/text.h"

namespace qv {
namespace {

using enum ArgumentType;
using enum ConstantGroup;

// Null, not an empty string, marks a command that belongs to no add-in DLL. Code that loads,
// compares or prints a row's module must test for null first; building a std::string from it is
// undefined.
constexpr const char* kHost = nullptr;
// A command's prefix does not tell its module. QvArzManager and QvArzChangeName are rows of this
// DLL, while QvArzShow, QvArzMove and the three QvArzCreate commands are host rows, so take the
// module from the row and not from the name.
constexpr const char* kArz = "ARZ.DLL";
constexpr const char* kSpectan = "SPECTAN.DLL";
constexpr const char* kSievera = "SIEVERA.DLL";
// Serves two families: QvHstEqualize, QvLutBinarize and QvLutStretch name it, and the other QvHst
// and QvLut commands are host rows.
constexpr const char* kContrast = "CONTRAST.DLL";
constexpr const char* kCombinel = "COMBINEL.DLL";
constexpr const char* kHuemask = "HUEMASK.DLL";
constexpr const char* kGrabdesk = "GRABDESK.DLL";
constexpr const char* kShotbox = "SHOTBOX.DLL";
constexpr const char* kChanmix = "CHANMIX.DLL";
// Every QvGal command but QvGalGetActive names this DLL; that one is a host row.
constexpr const char* kGallery = "GALLERY.DLL";
constexpr const char* kSwatchel = "SWATCHEL.DLL";
constexpr const char* kTintara = "TINTARA.DLL";
// QvWsConvertFile is the single row that names this DLL; the QvWsConvertTo commands belong to
// CONVERT.DLL.
constexpr const char* kFilemill = "FILEMILL.DLL";
// Carries the QvWsConvertTo commands and also QvWsDuplicate, whose name does not suggest it. With
// FILEMILL, FLODWASH, TILEGRID and the host, the QvWs family is spread over five modules.
constexpr const char* kConvert = "CONVERT.DLL";
constexpr const char* kFlodwash = "FLODWASH.DLL";
constexpr const char* kTilegrid = "TILEGRID.DLL";

// Each row gives code, macro name, module and argument types in order; empty braces mean no
// arguments. QvBlbSetFilterRange, for example, is a host command with an Integer and two Reals.
// The last two rows alone also write the final flag, as false; the others take its default. A new
// command needs a code and a name, compared without case, that no other row has, since a search
// stops at the first match. The longest list, that of QvWsTestStrips2, has twelve entries, and the
// member that holds the types must have room for them.
constexpr MacroCommand kCommands[] = {
    {MC_ESCAPE, "QvEscape", kHost, {Text, Integer, Integer, Long}},
    {MC_ACQ_AVERAGE, "QvAcqAverage", kGrabdesk, {Integer, Integer}},
    {MC_ACQ_SNAP, "QvAcqSnap", kGrabdesk, {Integer}},
    {MC_ACQ_TIMED, "QvAcqTimed", kGrabdesk, {Text, Text, Integer, Integer, Long}},
    {MC_ARZ_CREATEBOX, "QvArzCreateBox", kHost, {Rect}},
    {MC_ARZ_CREATEELLIPSE, "QvArzCreateEllipse", kHost, {Rect}},
    {MC_ARZ_CREATEIRREGULAR, "QvArzCreateIrregular", kHost, {Points, Integer}},
    {MC_ARZ_SHOW, "QvArzShow", kHost, {Integer}},
    {MC_ARZ_MANAGER, "QvArzManager", kArz, {Integer, Text}},
    {MC_ARZ_CHANGENAME, "QvArzChangeName", kArz, {Text, Text}},
    {MC_ARZ_MOVE, "QvArzMove", kHost, {Integer, Integer}},
    {MC_BLB_SETATTR, "QvBlbSetAttr", kHost, {Integer, Integer}},
    {MC_BLB_COUNT, "QvBlbCount", kHost, {}},
    {MC_BLB_DELETE, "QvBlbDelete", kHost, {}},
    {MC_BLB_SETRANGE, "QvBlbSetRange", kHost, {Integer, Integer}},
    {MC_BLB_SHOW, "QvBlbShow", kHost, {Integer}},
    {MC_BLB_SHOWAUTOCLASS, "QvBlbShowAutoClass", kHost, {Text, Integer, Integer, Integer, Integer}},
    {MC_BLB_SHOWCLUSTER, "QvBlbShowCluster", kHost, {Integer}},
    {MC_BLB_SHOWDATA, "QvBlbShowData", kHost, {Integer}},
    {MC_BLB_SHOWHISTOGRAM, "QvBlbShowHistogram", kHost, {Integer, Integer, Integer}},
    {MC_BLB_SHOWOBJECTWINDOW, "QvBlbShowObjectWindow", kHost, {Integer}},
    {MC_BLB_SHOWSCATTERGRAM, "QvBlbShowScattergram", kHost, {Integer, Integer, Integer}},
    {MC_BLB_SHOWSINGLECLASS, "QvBlbShowSingleClass", kHost, {Integer, Text, Integer, Integer}},
    {MC_BLB_SHOWSTATISTICS, "QvBlbShowStatistics", kHost, {Integer}},
    {MC_BLB_SHOWPOPDENS, "QvBlbShowPopDens", kHost, {Text, Integer}},
    {MC_BLB_SPLITOBJECTS, "QvBlbSplitObjects", kHost, {Integer}},
    {MC_BLB_UPDATE, "QvBlbUpdate", kHost, {Integer}},
    {MC_BLB_REMOVEHOLES, "QvBlbRemoveHoles", kHost, {}},
    {MC_BLB_SMOOTHOBJECTS, "QvBlbSmoothObjects", kHost, {Integer}},
    {MC_BLB_MEASURE, "QvBlbMeasure", kHost, {}},
    {MC_BLB_FILTER, "QvBlbFilter", kHost, {}},
    {MC_BLB_SETFILTERRANGE, "QvBlbSetFilterRange", kHost, {Integer, Real, Real}},
    {MC_BLB_GET, "QvBlbGet", kHost, {Integer, Integer, Result}},
    {MC_BLB_DATA, "QvBlbData", kHost, {Integer, Integer, Integer, Result}},
    {MC_BLB_ENABLEMEAS, "QvBlbEnableMeas", kHost, {Integer, Integer}},
    {MC_BLB_LOADOUTLINE, "QvBlbLoadOutline", kHost, {Text}},
    {MC_BLB_LOADSETTING, "QvBlbLoadSetting", kHost, {Text}},
    {MC_BLB_SAVEDATA, "QvBlbSaveData", kHost, {Text, Integer}},
    {MC_BLB_SAVEPOPDENSITIES, "QvBlbSavePopDensities", kHost, {Text, Integer}},
    {MC_BLB_SAVECLASSES, "QvBlbSaveClasses", kHost, {Text, Integer}},
    {MC_BLB_SAVEOUTLINE, "QvBlbSaveOutline", kHost, {Text}},
    {MC_BLB_SAVESETTING, "QvBlbSaveSetting", kHost, {Text}},
    {MC_CAL_LOAD, "QvCalLoad", kHost, {Text}},
    {MC_CAL_SAVE, "QvCalSave", kHost, {Text}},
    {MC_ICAL_CREATE, "QvIcalCreate", kHost, {}},
    {MC_ICAL_DESTROY, "QvIcalDestroy", kHost, {}},
    {MC_ICAL_MOVE, "QvIcalMove", kHost, {Integer, Integer}},
    {MC_ICAL_RESET, "QvIcalReset", kHost, {}},
    {MC_ICAL_SELECT, "QvIcalSelect", kHost, {Text}},
    {MC_ICAL_SETNAME, "QvIcalSetName", kHost, {Text}},
    {MC_ICAL_SETOPTDENS, "QvIcalSetOptDens", kHost, {Real, Real}},
    {MC_ICAL_SETPOINTS, "QvIcalSetPoints", kHost, {Array, Integer, Integer}},
    {MC_ICAL_SETSAMPLES, "QvIcalSetSamples", kHost, {Integer}},
    {MC_ICAL_SETUNITNAME, "QvIcalSetUnitName", kHost, {Text}},
    {MC_ICAL_SHOW, "QvIcalShow", kHost, {Integer}},
    {MC_ICAL_SHOWFORMAT, "QvIcalShowFormat", kHost, {Integer}},
    {MC_SCAL_CREATE, "QvScalCreate", kHost, {}},
    {MC_SCAL_DESTROY, "QvScalDestroy", kHost, {}},
    {MC_SCAL_MOVE, "QvScalMove", kHost, {Integer, Integer}},
    {MC_SCAL_RESET, "QvScalReset", kHost, {}},
    {MC_SCAL_SELECT, "QvScalSelect", kHost, {Text}},
    {MC_SCAL_SETANGLE, "QvScalSetAngle", kHost, {Real}},
    {MC_SCAL_SETASPECT, "QvScalSetAspect", kHost, {Real}},
    {MC_SCAL_SETNAME, "QvScalSetName", kHost, {Text}},
    {MC_SCAL_SETORIGIN, "QvScalSetOrigin", kHost, {Real, Real}},
    {MC_SCAL_SETUNIT, "QvScalSetUnit", kHost, {Real, Real}},
    {MC_SCAL_SETUNITNAME, "QvScalSetUnitName", kHost, {Text}},
    {MC_SCAL_SHOW, "QvScalShow", kHost, {Integer}},
    {MC_CAP_AREA, "QvCapArea", kShotbox, {Rect, Integer}},
    {MC_CAP_FILE, "QvCapFile", kShotbox, {Text, Text, Text, Integer}},
    {MC_CAP_HOTKEY, "QvCapHotKey", kShotbox, {Text, Integer, Integer, Integer}},
    {MC_CAP_WINDOW, "QvCapWindow", kShotbox, {Text, Integer, Integer}},
    {MC_CM_CHANNELEXTRACT, "QvCmChannelExtract", kChanmix, {Integer, Integer, Integer}},
    {MC_CM_CHANNELMERGE, "QvCmChannelMerge", kChanmix, {Integer, Integer, Integer}},
    {MC_CM_TRANSFORM, "QvCmTransform", kChanmix, {Integer, Integer, Integer}},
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
    {MC_GAL_ADD, "QvGalAdd", kGallery, {Text}},
    {MC_GAL_CHANGEDESCRIPTION, "QvGalChangeDescription", kGallery, {Integer, Text}},
    {MC_GAL_DELETE, "QvGalDelete", kGallery, {Text}},
    {MC_GAL_GETACTIVE, "QvGalGetActive", kHost, {Result}},
    {MC_GAL_NEW, "QvGalNew", kGallery, {Text}},
    {MC_GAL_OPEN, "QvGalOpen", kGallery, {Text}},
    {MC_GAL_OPENPHOTOCD, "QvGalOpenPhotoCD", kGallery, {Long, Text, Integer}},
    {MC_GAL_REMOVE, "QvGalRemove", kGallery, {Integer}},
    {MC_GAL_SETACTIVE, "QvGalSetActive", kGallery, {Integer}},
    {MC_GAL_SHOW, "QvGalShow", kGallery, {Integer}},
    {MC_GAL_SORT, "QvGalSort", kGallery, {Integer, Integer}},
    {MC_GAL_TAG, "QvGalTag", kGallery, {Integer, Integer}},
    {MC_GAL_UPDATE, "QvGalUpdate", kGallery, {}},
    {MC_GAL_IMAGEOPEN, "QvGalImageOpen", kGallery, {Integer}},
    {MC_GAL_CLOSE, "QvGalClose", kGallery, {}},
    {MC_HST_EQUALIZE, "QvHstEqualize", kContrast, {Integer}},
    {MC_HST_CREATE, "QvHstCreate", kHost, {}},
    {MC_HST_DESTROY, "QvHstDestroy", kHost, {}},
    {MC_HST_MAXIMIZE, "QvHstMaximize", kHost, {}},
    {MC_HST_MINIMIZE, "QvHstMinimize", kHost, {}},
    {MC_HST_MOVE, "QvHstMove", kHost, {Integer, Integer}},
    {MC_HST_RESTORE, "QvHstRestore", kHost, {}},
    {MC_HST_SAVE, "QvHstSave", kHost, {Text, Integer}},
    {MC_HST_SCALE, "QvHstScale", kHost, {Integer, Integer, Real, Real}},
    {MC_HST_SELECT, "QvHstSelect", kHost, {Integer}},
    {MC_HST_SETATTR, "QvHstSetAttr", kHost, {Integer, Integer}},
    {MC_HST_SIZE, "QvHstSize", kHost, {Integer, Integer}},
    {MC_HST_UPDATE, "QvHstUpdate", kHost, {}},
    {MC_HST_GET, "QvHstGet", kHost, {Integer, Integer, Result}},
    {MC_LUT_APPLY, "QvLutApply", kHost, {}},
    {MC_LUT_BINARIZE, "QvLutBinarize", kContrast, {Integer, Integer, Integer}},
    {MC_LUT_LOAD, "QvLutLoad", kHost, {Text}},
    {MC_LUT_RESET, "QvLutReset", kHost, {Integer, Integer}},
    {MC_LUT_SAVE, "QvLutSave", kHost, {Text, Text}},
    {MC_LUT_SETATTR, "QvLutSetAttr", kHost, {Integer, Integer}},
    {MC_LUT_SETCONTROL, "QvLutSetControl", kHost, {Integer, Real, Integer}},
    {MC_LUT_SHOW, "QvLutShow", kHost, {Integer}},
    {MC_LUT_STRETCH, "QvLutStretch", kContrast, {Real, Real, Real, Real, Integer}},
    {MC_MEAS_ATTR, "QvMeasAttr", kHost, {Integer, Integer}},
    {MC_MEAS_DELETE, "QvMeasDelete", kHost, {Integer}},
    {MC_MEAS_LOADOUTLINE, "QvMeasLoadOutline", kHost, {Text}},
    {MC_MEAS_MAXIMIZE, "QvMeasMaximize", kHost, {}},
    {MC_MEAS_MINIMIZE, "QvMeasMinimize", kHost, {}},
    {MC_MEAS_MOVE, "QvMeasMove", kHost, {Integer, Integer}},
    {MC_MEAS_RESTORE, "QvMeasRestore", kHost, {}},
    {MC_MEAS_SAVEDATA, "QvMeasSaveData", kHost, {Text, Integer}},
    {MC_MEAS_SAVEOUTLINE, "QvMeasSaveOutline", kHost, {Text}},
    {MC_MEAS_SHOW, "QvMeasShow", kHost, {Integer}},
    {MC_MEAS_SIZE, "QvMeasSize", kHost, {Integer, Integer}},
    {MC_MEAS_TAG, "QvMeasTag", kHost, {Integer, Integer}},
    {MC_MEAS_TOOL, "QvMeasTool", kHost, {Integer}},
    {MC_OP_BKGNDSUBTRACT, "QvOpBkgndSubtract", kCombinel, {Integer, Integer}},
    {MC_OP_BKGNDCORRECT, "QvOpBkgndCorrect", kCombinel, {Integer, Integer, Integer}},
    {MC_OP_IMAGEARITHMETICS, "QvOpImageArithmetics", kCombinel, {Integer, Real, Integer, Integer}},
    {MC_OP_IMAGELOGIC, "QvOpImageLogic", kCombinel, {Integer, Integer, Integer}},
    {MC_OP_NUMBERARITHMETICS, "QvOpNumberArithmetics", kCombinel, {Real, Integer, Integer}},
    {MC_OP_NUMBERLOGIC, "QvOpNumberLogic", kCombinel, {Integer, Integer, Integer}},
    {MC_OP_SHOW, "QvOpShow", kCombinel, {Integer}},
    {MC_PAL_SHOW, "QvPalShow", kSwatchel, {Integer}},
    {MC_PAL_SETPALETTECOLOR, "QvPalSetPaletteColor", kHost, {Integer, Integer, Integer, Integer}},
    {MC_PAL_SETGRAYBRUSH, "QvPalSetGrayBrush", kHost, {Integer, Integer}},
    {MC_PAL_SETPALETTEBRUSH, "QvPalSetPaletteBrush", kHost, {Integer, Integer}},
    {MC_PAL_SETRGBBRUSH, "QvPalSetRGBBrush", kHost, {Integer, Integer, Integer, Integer}},
    {MC_PROF_CREATE, "QvProfCreate", kHost, {}},
    {MC_PROF_DESTROY, "QvProfDestroy", kHost, {Integer}},
    {MC_PROF_LINEMOVE, "QvProfLineMove", kHost, {Integer, Integer, Integer, Integer}},
    {MC_PROF_MAXIMIZE, "QvProfMaximize", kHost, {}},
    {MC_PROF_MINIMIZE, "QvProfMinimize", kHost, {}},
    {MC_PROF_MOVE, "QvProfMove", kHost, {Integer, Integer}},
    {MC_PROF_RESTORE, "QvProfRestore", kHost, {}},
    {MC_PROF_SAVE, "QvProfSave", kHost, {Text, Integer}},
    {MC_PROF_SELECT, "QvProfSelect", kHost, {Integer}},
    {MC_PROF_SETATTR, "QvProfSetAttr", kHost, {Integer, Integer}},
    {MC_PROF_SIZE, "QvProfSize", kHost, {Integer, Integer}},
    {MC_PROF_UPDATE, "QvProfUpdate", kHost, {}},
    {MC_PROF_GET, "QvProfGet", kHost, {Integer, Integer, Result}},
    {MC_PRT_HALFTONE, "QvPrtHalftone", kHost, {Integer, Integer, Integer, Integer}},
    {MC_PRT_SELECT, "QvPrtSelect", kHost, {Text}},
    {MC_PRT_PAGE, "QvPrtPage", kHost, {Integer, Integer, Integer}},
    {MC_PRT_SIZE, "QvPrtSize", kHost, {Integer, Integer, Real, Real, Real, Real, Integer}},
    {MC_PC_LOAD, "QvPcLoad", kTintara, {Text}},
    {MC_PC_SAVE, "QvPcSave", kTintara, {Text}},
    {MC_PC_SETCOLOR, "QvPcSetColor", kTintara, {Integer, Integer, Integer, Integer}},
    {MC_PC_SETDIVISIONS, "QvPcSetDivisions", kTintara, {Integer}},
    {MC_PC_SETRANGE, "QvPcSetRange", kTintara, {Integer, Integer, Integer}},
    {MC_PC_SHOW, "QvPcShow", kTintara, {Integer}},
    {MC_SCAN_SHOW, "QvScanShow", kHost, {}},
    {MC_SEG_CREATEMASK, "QvSegCreateMask", kHuemask, {Integer}},
    {MC_SEG_LOAD, "QvSegLoad", kHuemask, {Text}},
    {MC_SEG_MERGE, "QvSegMerge", kHuemask, {Text}},
    {MC_SEG_RESET, "QvSegReset", kHuemask, {}},
    {MC_SEG_SAVE, "QvSegSave", kHuemask, {Text, Integer}},
    {MC_SEG_SELECT, "QvSegSelect", kHuemask, {Integer, Integer}},
    {MC_SEG_SHOW, "QvSegShow", kHuemask, {Integer}},
    {MC_SEG_PREVIEW, "QvSegPreview", kHuemask, {Integer}},
    {MC_WS_CHANGEDESCRIPTION, "QvWsChangeDescription", kHost, {Integer, Text}},
    {MC_WS_CHANGEINFO, "QvWsChangeInfo", kHost, {Integer, Integer}},
    {MC_WS_CONVERTFILE,
     "QvWsConvertFile",
     kFilemill,
     {Text, Text, Text, Text, Integer, Integer, Integer, Integer, Integer}},
    {MC_WS_CONVERTTOBILEVEL, "QvWsConvertToBilevel", kConvert, {Integer, Integer, Integer}},
    {MC_WS_CONVERTTOGRAY, "QvWsConvertToGray", kConvert, {}},
    {MC_WS_CONVERTTOPALETTEMEDIAN, "QvWsConvertToPaletteMedian", kConvert, {Integer, Integer}},
    {MC_WS_CONVERTTOPALETTEMCOLOR, "QvWsConvertToPaletteMColor", kConvert, {}},
    {MC_WS_CONVERTTORGB, "QvWsConvertToRGB", kConvert, {}},
    {MC_WS_CONVERTTOGRAY12, "QvWsConvertToGray12", kConvert, {}},
    {MC_WS_CONVERTTOFLOAT, "QvWsConvertToFloat", kConvert, {}},
    {MC_WS_COPY, "QvWsCopy", kHost, {Integer}},
    {MC_WS_CREATE, "QvWsCreate", kHost, {Integer, Integer, Integer, Integer}},
    {MC_WS_CREATEFROMCLIPBOARD, "QvWsCreateFromClipboard", kHost, {}},
    {MC_WS_DUPLICATE, "QvWsDuplicate", kConvert, {}},
    {MC_WS_FILL, "QvWsFill", kFlodwash, {Integer, Integer, Integer}},
    {MC_WS_FILLPATTERN, "QvWsFillPattern", kFlodwash, {Text}},
    {MC_WS_GETID, "QvWsGetId", kHost, {Text, Result}},
    {MC_WS_GETNAME, "QvWsGetName", kHost, {Integer, TextResult, Integer}},
    {MC_WS_LOAD, "QvWsLoad", kHost, {Text, Text}},
    {MC_WS_LOADPREVIEW, "QvWsLoadPreview", kHost, {Text, Text, Integer, Integer, Integer, Integer}},
    {MC_WS_MOVE, "QvWsMove", kHost, {Integer, Integer}},
    {MC_WS_ORIENT, "QvWsOrient", kHost, {Integer}},
    {MC_WS_PAN, "QvWsPan", kHost, {Integer, Integer}},
    {MC_WS_PASTE, "QvWsPaste", kHost, {Integer, Integer}},
    {MC_WS_REDO, "QvWsRedo", kHost, {Integer}},
    {MC_WS_RELOAD, "QvWsReload", kHost, {}},
    {MC_WS_ROTATE, "QvWsRotate", kHost, {Integer, Integer}},
    {MC_WS_RULERSHOW, "QvWsRulerShow", kHost, {Integer}},
    {MC_WS_RULERTYPE, "QvWsRulerType", kHost, {Integer}},
    {MC_WS_SAVEAS, "QvWsSaveAs", kHost, {Text, Text}},
    {MC_WS_SAVEEX, "QvWsSaveEx", kHost, {Text, Text, Integer, Integer}},
    {MC_WS_SCALE, "QvWsScale", kHost, {Integer, Integer, Integer}},
    {MC_WS_TESTSTRIPS,
     "QvWsTestStrips",
     kTilegrid,
     {Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer}},
    {MC_WS_TESTSTRIPS2,
     "QvWsTestStrips2",
     kTilegrid,
     {Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer,
      Integer}},
    {MC_WS_TESTSTRIPSHALFTONE,
     "QvWsTestStripsHalftone",
     kTilegrid,
     {Integer, Integer, Array, Array, Integer, Integer}},
    {MC_WS_UNDO, "QvWsUndo", kHost, {Integer}},
    {MC_WS_ZOOM, "QvWsZoom", kHost, {Integer}},
    {MC_WS_LOADSETRES, "QvWsLoadSetRes", kHost, {Integer}},
    {MC_TEMPLATEMODE, "QvTemplateMode", kHost, {Integer}},
    {MC_APP_SELECTDOC, "QvAppSelectDoc", kHost, {Integer}, false},
    {MC_DOC_CLOSE, "QvDocClose", kHost, {}, false},
};

// Values are unique within a group but not across groups: -1 is FFT_SOURCE in one and ACQ_NEW in
// another. Names must be unique over the whole table, ignoring case, because constantValue
// searches without a group. A value is not a position: MorphoElement has no 5, Compression has no
// 4, and FFT_HANNING is 4096. The numbers are plain literals, so nothing ties a row such as
// OPA_ADD to the C++ identifier of the same name; a change to one has to be repeated in the other.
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

    {AcqDestination, "ACQ_NEW", -1},
    {AcqDestination, "ACQ_CURRENT", -2},

    {ColorModel, "CM_RGB", 0},
    {ColorModel, "CM_HSI", 1},
    {ColorModel, "CM_HSV", 2},
    {ColorModel, "CM_YIQ", 3},

    {LutKind, "LUT_BRIGHTNESS", 0},
    {LutKind, "LUT_CONTRAST", 1},
    {LutKind, "LUT_GAMMA", 2},

    {Compression, "IFFCOMP_NONE", 0},
    {Compression, "IFFCOMP_DEFAULT", 1},
    {Compression, "IFFCOMP_RLE", 2},
    {Compression, "IFFCOMP_CCITT1D", 3},
    {Compression, "IFFCOMP_CCITTG4", 5},
    {Compression, "IFFCOMP_LZW", 6},
    {Compression, "IFFCOMP_LZWHPRED", 7},
    {Compression, "IFFCOMP_JPEG", 8},

    {ColorClass, "IFFCL_BILEVEL", 0},
    {ColorClass, "IFFCL_GRAY", 1},
    {ColorClass, "IFFCL_PALETTE", 2},
    {ColorClass, "IFFCL_RGB", 3},
    {ColorClass, "IFFCL_RGBPLANAR", 4},
    {ColorClass, "IFFCL_RGBA", 5},
    {ColorClass, "IFFCL_RGBAPLANAR", 6},
};

// Answers the address of the first row that satisfies the predicate, or null. Row is deduced from
// the span, so callers pass macroCommands() or macroConstants(); an array such as kCommands would
// not match the parameter, because deduction does not convert. The span is a copy, but the row
// found lies in the static table and outlives the call.
template <class Row, class Predicate>
const Row* findRow(std::span<const Row> rows, Predicate matches)
{
    // A linear search needs no order, and the commands have none by name: QvArzShow stands before
    // QvArzManager, so a binary search could miss rows. Order matters only between duplicates,
    // where the earlier row wins.
    const auto found = std::ranges::find_if(rows, matches);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

// Gives the whole table in its written order, for callers that walk the commands rather than look
// one up. The rows have static storage, so the view and pointers into it stay valid after the
// call.
MacroCommandTable macroCommands()
{
    // The span takes its length from the array, so a row added to kCommands is seen here and by
    // both findCommand overloads without a count to update.
    return kCommands;
}

// Finds a command by its macro name, whatever the case: qvwsundo and QVWSUNDO both give the
// QvWsUndo row. Null means that no command has the name, so test the answer before reading the
// row.
const MacroCommand* findCommand(std::string_view name)
{
    // The lambda copies the string_view, not its characters. They need to live only until the call
    // returns, as the answer points into the table and not into the caller's text.
    return findRow(macroCommands(),
                   [name](const MacroCommand& row) { return equalsIgnoringCase(row.name, name); });
}

// Finds a command by its code, or null when no row has it. A wider integer is cut to 16 bits on
// its way into the parameter, so 65536 + n finds the same row as n; a caller holding a larger
// value must check its range first.
const MacroCommand* findCommand(uint16_t code)
{
    return findRow(macroCommands(), [code](const MacroCommand& row) { return row.code == code; });
}

// Gives the constants of all groups together, in table order. A caller that wants one group
// filters on the row's group member.
std::span<const MacroConstant> macroConstants()
{
    return kConstants;
}

// Turns a constant's name into its number, ignoring case: OPA_MULT gives 3 and fft_source gives
// -1. An optional is needed because 0 and -1, the usual marks for a miss, are both values of real
// rows. The answer does not tell the group: OPL_NAND is also 3, so a caller that must refuse a
// name from the wrong group has to look through macroConstants itself.
std::optional<int16_t> constantValue(std::string_view name)
{
    const MacroConstant* found = findRow(
        macroConstants(), [name](const MacroConstant& row) { return equalsIgnoringCase(row.name, name); });
    // Tests the pointer and not the value, so ARZDELETE, which is 0, still answers a filled
    // optional. The explicit std::optional gives both branches a common type; a bare number and
    // std::nullopt have none.
    return found ? std::optional(found->value) : std::nullopt;
}

// The way back from a number to a name. The group must be given, since a number alone is
// ambiguous: 2 is OPA_DIFF in Arithmetic, OPL_XOR in Logic and CM_HSV in ColorModel. A number
// without a row, such as 5 in MorphoElement or 4 in Compression, gives the fallback. If a group
// had two names for one number, the first in the table would be answered.
const char* constantName(ConstantGroup group, int value, const char* fallback)
{
    // The value stays an int and is not cut to 16 bits before the comparison: 65535 does not match
    // ACQ_NEW, which is -1, so a word read as unsigned must be made signed by the caller.
    const MacroConstant* found = findRow(
        macroConstants(), [=](const MacroConstant& row) { return row.group == group && row.value == value; });
    // The answer is either a string of the table, which has static storage, or the caller's own
    // pointer handed back unread, which may be null and whose lifetime stays with the caller.
    return found ? found->name : fallback;
}

} // namespace qv
