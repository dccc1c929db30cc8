// The settings that the dialog and the statements share.
#pragma once

#include "common/vexflt.h"
#include "extensions/kit/file_choice.h"

namespace qv::sievera {

/// A filter is known by the id of its button.
enum FilterId : int16_t {
    kLoPass = 101,
    kMedian = 103,
    kHiPass = 104,
    kSharpen = 105,
    kSobel = 106,
    kPhase = 107,
    kLaplacian = 111,
    kRoberts = 112,
    kErode = 114,
    kDilate = 115,
    kOpen = 116,
    kClose = 117,
    kThinning = 118,
    kOther = 126,
    kWatershed = 601,
    kFlatten = 602,
    kBackground = 607,
};

/// Elements that the filter library builds from smaller ones.
inline constexpr int16_t MORPHO_7x7OCTAGON = 6;
inline constexpr int16_t MORPHO_11x11OCTAGON = 7;

struct FilterOptions {
    int16_t filterId = kLoPass;
    int16_t sizeX = 3; ///< of the kernel files
    int16_t sizeY = 3; ///< of low pass, high pass and median
    int16_t strength = 10;
    int16_t passes = 1;
    int16_t threshold = 128; ///< in percent
    int16_t morphoKernel = MORPHO_3x3CROSS;
    int16_t dark = 1;
    int16_t featureWidth = 20;
    kit::FileChoice kernel{".", "sculpt.3x3"};
};

extern FilterOptions options;

void readOptions();
void writeOptions();

} // namespace qv::sievera
