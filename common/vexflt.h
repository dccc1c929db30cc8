// VEXFLT, the filter library. docs/stand-ins.md defines its arithmetic and its kernel files.
//
// A filter changes an instance in place, only inside the area that the instance carries, and sees the
// true neighbours beyond its edge. A size, element or pixel type that it does not support is an error.
#pragma once

#include "common/tovimmgr.h"

enum MorphoElement : int16_t {
    MORPHO_2x2SQUARE = 0,
    MORPHO_3x1ROW = 1,
    MORPHO_1x3COLUMN = 2,
    MORPHO_3x3CROSS = 3,
    MORPHO_5x5OCTAGON = 4,
};

struct FilterKernel {
    int16_t width;
    int16_t height;
    float divisor;
    float bias; ///< added to the result, as a share of white
    int16_t reserved;
    int16_t strength; ///< in percent; the caller may change it
    const float* weights;
};

static_assert(offsetof(FilterKernel, strength) == 14);

/// Sizes are 3, 5 or 7. The strength, 0 to 100 percent, blends the result with the pixel as it was.
QV_EXPORT Status FLTLOPASS(InstanceId instance, int16_t size, int16_t strength,
                           const ProgressBlock* progress);
QV_EXPORT Status FLTHIPASS(InstanceId instance, int16_t size, int16_t strength,
                           const ProgressBlock* progress);
QV_EXPORT Status FLTMEDIAN(InstanceId instance, int16_t size, int32_t reserved1, int32_t reserved2,
                           const ProgressBlock* progress);

/// A name without a directory is looked for among the kernels that ship with the library, and so is the
/// name of a file that is not in ".". Null when the file cannot be read or is no kernel.
QV_EXPORT FilterKernel* FLTLOADKERNEL(const char* path);
QV_EXPORT void FLTFREEKERNEL(FilterKernel* kernel);
QV_EXPORT Status FLTCONVOLVE(InstanceId instance, const FilterKernel* kernel, const ProgressBlock* progress);

QV_EXPORT Status FLTSOBEL(InstanceId instance, const ProgressBlock* progress);
QV_EXPORT Status FLTPHASE(InstanceId instance, const ProgressBlock* progress);
QV_EXPORT Status FLTROBERTS(InstanceId instance, const ProgressBlock* progress);

/// Several `MorphoElement`s act one after the other, as one larger element would. Eroding takes the minimum.
QV_EXPORT Status FLTERODE(InstanceId instance, const int16_t* elements, int16_t count,
                          const ProgressBlock* progress);
QV_EXPORT Status FLTDILATE(InstanceId instance, const int16_t* elements, int16_t count,
                           const ProgressBlock* progress);
QV_EXPORT Status FLTOPEN(InstanceId instance, const int16_t* elements, int16_t count,
                         const ProgressBlock* progress);
QV_EXPORT Status FLTCLOSE(InstanceId instance, const int16_t* elements, int16_t count,
                          const ProgressBlock* progress);

/// Objects are the pixels at or above `threshold` percent of white, or below it with `darkObjects`. They
/// become white lines on black, after at most `rounds` rounds of peeling, or all for a negative number.
QV_EXPORT Status FLTTHIN(InstanceId instance, double threshold, int16_t darkObjects, int16_t rounds,
                         const ProgressBlock* progress);

/// A new bilevel image of the instance's size, black along the lines that cut touching objects apart.
/// With `connectivity` 2 the pieces do not touch even at corners; with 1 they may.
QV_EXPORT ImageId FLTWATERSHED(InstanceId instance, double threshold, int16_t connectivity,
                               const ProgressBlock* progress);

/// A new image of the instance's size and type without its features up to `featureWidth`, 3 to 255 pixels.
QV_EXPORT ImageId FLTEXTRACTBKGND(InstanceId instance, int16_t darkBackground, int16_t featureWidth,
                                  const ProgressBlock* progress);

/// The status of the latest call that failed, which is then forgotten; 0 when there was none.
QV_EXPORT Status FLTTAKEFAILURE();
