// VEXHST: histograms inside an instance's area of interest, profiles along a path, and their statistics.
#pragma once

#include "common/tovimmgr.h"

/// All five are -1 when nothing was counted.
struct HistStats {
    double sum;
    double lowest;
    double highest;
    double standardDeviation; ///< of the whole population
    double mean;
};

/// The colour model in which RGB pixels are measured. Any other value means as stored.
enum RgbMode : int16_t { HSTRGB_RGB = 0, HSTRGB_HSI = 2, HSTRGB_HSV = 3, HSTRGB_YIQ = 4 };

/// Fills `count` bins, or for RGB pixels as many for each channel in turn; a failure leaves them untouched.
/// Levels go to the nearest of too few bins. Floats are spread over the image's range by truncation, so
/// that the last bin starts at the maximum. Bilevel pixels need two bins.
QV_EXPORT Status HSTHISTOGRAM(InstanceId instance, int32_t* bins, uint16_t count, int16_t rgbMode);
/// The same, with each pixel counting as its area in the instance's spatial calibration.
QV_EXPORT Status HSTCALHISTOGRAM(InstanceId instance, double* bins, uint16_t count, int16_t rgbMode);

/// A bin's value is its index.
QV_EXPORT Status HSTHISTOGRAMSTATS(const int32_t* bins, uint16_t count, HistStats* stats);
/// A bin's value is its entry in `values`, which rise or fall throughout, or for null its index.
QV_EXPORT Status HSTCALHISTOGRAMSTATS(const double* bins, const double* values, uint16_t count,
                                      HistStats* stats);

/// Counts RGB pixels in a cube of `side` cells a side, red varying slowest. Cells are unsigned, of 1, 2 or
/// 4 bytes, and saturate. `IMGERR_BADARG` for any other pixels.
QV_EXPORT Status HSTCUBEHISTOGRAM(InstanceId instance, void* cube, uint16_t side, uint16_t cellSize);

// A path is the two ends of a line inside the instance.

QV_EXPORT Status HSTCALPROFILENUMPIXELS(InstanceId instance, const POINT* path, uint16_t* count,
                                        uint16_t* bytes);
/// Writes each sample's value in the instance's intensity calibration; for RGB pixels one channel after
/// the other.
QV_EXPORT Status HSTCALPROFILE(InstanceId instance, const POINT* path, double* values, int16_t rgbMode);
QV_EXPORT Status HSTCALPROFILESTATS(const double* values, uint16_t count, HistStats* stats);
