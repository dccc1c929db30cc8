// TOVENH: filters and point operations that change an instance's whole rectangle in place.
//
// Float pixels are taken to run from 0 to 255, whatever their image's range. After a cancel or a missing
// line, the lines done so far stay changed. Undo and redisplay are the caller's business.
#pragma once

#include "common/tovimmgr.h"

enum FilterType : int16_t {
    ENHF_SHARPEN = 0,
    ENHF_BLUR = 1,
    ENHF_LAPLACIAN = 6, ///< this and the next three draw dark edges on white
    ENHF_SOBEL = 7,
    ENHF_HORZEDGE = 8,
    ENHF_VERTEDGE = 9,
    ENHF_COMPASSN = 10, ///< this and the next two give a relief around middle gray
    ENHF_COMPASSW = 11,
    ENHF_COMPASSNW = 12,
    ENHF_DIRECTION = 13, ///< the gradient's direction, a full turn from black to white
    ENHF_GRADV = 14,     ///< this and the next two give a relief around middle gray
    ENHF_GRADH = 15,
    ENHF_GRADDIAG = 16,
    ENHF_HORZLINE = 17, ///< this and the next two draw dark lines on white
    ENHF_VERTLINE = 18,
    ENHF_LINES = 19,
};

enum MergeMode : int16_t { MERGE_COPY = 0, MERGE_AND = 1, MERGE_OR = 2, MERGE_NAND = 3, MERGE_NOR = 4 };

enum EqualisationMode : int16_t {
    EQ_BESTFIT = 0, ///< brightness and contrast only
    EQ_LINEAR = 1,
    EQ_BELL = 2,
    EQ_LOGARITHMIC = 3,
    EQ_EXPONENTIAL = 4,
};

// Neighbourhood filters, for gray, RGB, 12-bit and float pixels; only the answer 1 cancels. The first three
// use the true neighbours also outside the instance, leave the image's border alone, and report the image's
// rows as their steps.

/// Strengths run from 0 to 10. RGB pixels keep their hue.
QV_EXPORT Status TOVSHARPEN(InstanceId instance, int16_t strength, const ProgressBlock* progress);
QV_EXPORT Status TOVBLUR(InstanceId instance, int16_t strength, const ProgressBlock* progress);
/// For the types `ENHF_LAPLACIAN` to `ENHF_LINES`, each channel on its own.
QV_EXPORT Status TOVFILTER(InstanceId instance, int16_t type, const ProgressBlock* progress);
/// Gives a sample the median of its window, 3, 5 or 7 a side, where the two differ by more than the
/// threshold. They are compared in 8 bits. Pixels whose window leaves the instance stay.
QV_EXPORT Status TOVDESPECKLE(InstanceId instance, int16_t size, int16_t threshold,
                              const ProgressBlock* progress);

// In these three the flags select the channels of RGB pixels. Any answer but 0 cancels, except that
// pixelizing bilevel and RGB pixels takes the answer 1.

/// Gives every block its mean; for palette pixels the nearest entry, for bilevel pixels the majority.
QV_EXPORT Status TOVPIXELIZE(InstanceId instance, int16_t red, int16_t green, int16_t blue,
                             int16_t blockWidth, int16_t blockHeight, const ProgressBlock* progress);
/// Keeps the highest 1 to 7 bits. A palette image has the selected channels of its palette changed.
QV_EXPORT Status TOVPOSTERIZE(InstanceId instance, int16_t red, int16_t green, int16_t blue, int16_t bits,
                              const ProgressBlock* progress);
/// A palette image has the selected channels of its palette changed.
QV_EXPORT Status TOVINVERT(InstanceId instance, int16_t red, int16_t green, int16_t blue,
                           const ProgressBlock* progress);

/// Combines the stored bits of two instances of one type, as far as both reach from their top left.
/// Only the answer 1 cancels.
QV_EXPORT Status TOVMERGE(InstanceId destination, InstanceId source, int16_t mode,
                          const ProgressBlock* progress);

// The display table; not for bilevel images.

/// Sets the current channel of the display table from the instance's histogram. No pixel changes.
QV_EXPORT Status TOVHISTEQ(InstanceId instance, int16_t mode);
/// Writes the display table into the pixels or the palette, marks the image changed and resets the table.
/// Any answer but 0 cancels; a small instance reports no progress.
QV_EXPORT Status TOVLUTAPPLY(InstanceId instance, const ProgressBlock* progress);
