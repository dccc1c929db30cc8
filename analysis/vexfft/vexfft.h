// VEXFFT: Fourier transforms, spectra and frequency filters. It is built twice, as VEXFFTF in floating
// point and as VEXFFTI in fixed point; tables and spectra of one build mean nothing to the other.
//
// A forward transform has the positive exponent and divides by the length; an inverse does neither.
#pragma once

#include "common/tovimmgr.h"

/// The complex values of VEXFFTF.
struct FftComplex {
    float re;
    float im;
};

/// The complex values of VEXFFTI, in which a gray level counts 256.
struct FftFixedComplex {
    int32_t re;
    int32_t im;
};

struct FftTables {
    void* twiddles; ///< cosine and sine round a full turn: `float`s, or `int16_t`s with 32767 for 1
    uint16_t* bitReversal;
    uint16_t length;
    uint16_t log2Length;
};

/// Rounds the length down to a power of two. Null when it is below 2 or memory has run out.
QV_EXPORT FftTables* FFTCREATETABLES(uint16_t length);
QV_EXPORT void FFTDESTROYTABLES(FftTables* tables);

// Transforms between two distinct arrays of the build's complex values.

QV_EXPORT Status FFT1DFORWARDFAST(void* dst, const void* src, const FftTables* tables);
QV_EXPORT Status FFT1DINVERSEFAST(void* dst, const void* src, const FftTables* tables);
/// `IMGERR_NOMEMORY` when there are no tables for the length.
QV_EXPORT Status FFT1DFORWARD(void* dst, const void* src, uint16_t length);
QV_EXPORT Status FFT1DINVERSE(void* dst, const void* src, uint16_t length);
/// Takes gray and palette pixels, and in VEXFFTF 12-bit and float ones too.
QV_EXPORT Status FFT1DPIXELTOCOMPLEX(void* dst, const void* pixels, uint16_t count, int16_t type);

// A spectrum is an image with two pixels for each complex element: floats, or in VEXFFTI signed words
// that hold half the value. Its width W and height H in elements are powers of two, and the mean lies at
// (W/2, H/2). The half form stores only the columns up to W/2. Operations on a spectrum answer
// `IMGERR_BADSIZE` or `IMGERR_BADTYPE` for any other image, unless stated.

/// A new spectrum of the largest top-left part of the instance that fits; RGB and bilevel are refused.
QV_EXPORT ImageId FFT2DFORWARD(InstanceId source, int16_t half, const ProgressBlock* progress);
/// Writes truncated absolute values, of at most 255 (4095 for 12-bit pixels), inside the target's area of
/// interest. The spectrum is used up.
QV_EXPORT Status FFT2DINVERSE(InstanceId target, ImageId spectrum, const ProgressBlock* progress);
/// Judges by the size alone. `stored` is the number of elements in a row.
QV_EXPORT Status FFTGETSIZE(ImageId spectrum, int16_t* width, int16_t* height, int16_t* stored);

inline constexpr uint16_t FFTS_PHASE = 0x0001; ///< shows the phase instead of the magnitude
inline constexpr uint16_t FFTS_LOG = 0x8000;   ///< shows the logarithm of the magnitude

/// A new W x H picture of the spectrum in gray, 12-bit or float pixels. `IMGERR_BADIMAGE` for a wrong size.
QV_EXPORT ImageId FFT2DSPECTRUM(ImageId spectrum, int16_t type, uint16_t flags, double scale,
                                const ProgressBlock* progress);
/// The same into the top left of an instance. `IMGERR_BADARG` for an image that is no spectrum, and
/// `IMGERR_TOOSMALL` for a target that cannot hold the picture.
QV_EXPORT Status FFT2DSPECTRUMINST(ImageId spectrum, InstanceId target, uint16_t flags, double scale,
                                   const ProgressBlock* progress);

// Frequencies are in cycles per pixel, from -0.5 at the picture's left and top. Angles are in degrees,
// anticlockwise on the screen from the right. Frequency conversions clamp to the picture; polar ones
// answer `IMGERR_BADARG` for a point outside it.

QV_EXPORT Status FFTCOORDTOFREQ(int16_t width, int16_t height, int16_t x, int16_t y, double* fx, double* fy);
QV_EXPORT Status FFTFREQTOCOORD(int16_t width, int16_t height, double fx, double fy, int16_t* x, int16_t* y);
QV_EXPORT Status FFTCOORDTOPOLAR(int16_t width, int16_t height, int16_t x, int16_t y, double* distance,
                                 double* angle);
QV_EXPORT Status FFTPOLARTOCOORD(int16_t width, int16_t height, double distance, double angle, int16_t* x,
                                 int16_t* y);

inline constexpr uint16_t FFTF_EDGEMASK = 0x00FF;  ///< a soft edge in percent of the smaller side, up to 50
inline constexpr uint16_t FFTF_KEEPDC = 0x0400;    ///< a high pass spares the mean
inline constexpr uint16_t FFTF_BOOST = 0x0800;     ///< a spike is doubled instead of removed
inline constexpr uint16_t FFTF_HANNING = 0x1000;   ///< the edge is a raised cosine; without it, hard
inline constexpr uint16_t FFTF_ELLIPSE = 0x4000;   ///< the shape is the ellipse inside the rectangle
inline constexpr uint16_t FFTF_SYMMETRIC = 0x8000; ///< a spike's mirror image too, as in any half spectrum

// The filters work in place, and any answer but 0 to a progress step leaves them half done.

/// Keeps only the centred shape with these half axes.
QV_EXPORT Status FFT2DLOPASS(ImageId spectrum, uint16_t flags, double fx, double fy,
                             const ProgressBlock* progress);
/// Removes it.
QV_EXPORT Status FFT2DHIPASS(ImageId spectrum, uint16_t flags, double fx, double fy,
                             const ProgressBlock* progress);
/// Removes the shape between a top-left and a bottom-right corner.
QV_EXPORT Status FFT2DSPIKECUT(ImageId spectrum, uint16_t flags, double fx1, double fy1, double fx2,
                               double fy2, const ProgressBlock* progress);
