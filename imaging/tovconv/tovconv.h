// TOVCONV: conversion of lines and images between pixel types.
#pragma once

#include "common/tovimmgr.h"
#include "platform/kernel/memory.h"

/// Each style has the screens 0 to 3; those of the ordered styles grow coarser with their number.
enum HalftoneStyle : int16_t {
    HTS_ANGLEDOT = 0,
    HTS_FLATDOT = 1,
    HTS_ANGLELINE = 2,
    HTS_HORZLINE = 3,
    HTS_VERTLINE = 4,
    HTS_DIFFUSION = 5, ///< screens: four weights, twelve weights, four weights with noise, noise alone
    HTS_THRESHOLD = 6, ///< white from 128 up
    HTS_FIRSTUSER = 7, ///< this and the next three are added by `TOVDTRADDHALFTONE`
};

using HalftoneId = Handle<struct HalftoneTag>;

// Image conversions. Each answers a new image, which the caller owns: as large as the instance, with its
// resolution, and marked unchanged. After a failure there is none. Only the answer 1 to a step cancels.

/// Bilevel results are cut at 128, RGB becomes a palette image as by `TOVMCOLOR`, floats are clamped to
/// their image's range, and the source's own type gives a copy.
QV_EXPORT ImageId TOVCONVERT(InstanceId instance, int16_t type, const ProgressBlock* progress);
/// A bilevel halftone; `IMGERR_BADARG` when there is no such style or screen.
QV_EXPORT ImageId TOVDITHER(InstanceId instance, int16_t style, int16_t screen,
                            const ProgressBlock* progress);
/// A palette image in the colours of `qv::kPalette332`, by error diffusion.
QV_EXPORT ImageId TOVMCOLOR(InstanceId instance, const ProgressBlock* progress);
/// A palette image of at most `count` colours, 4 or more, chosen by median cut and placed from `firstSlot`
/// on. The slot behind them, or else the one before, is white. Bilevel pixels become the indices 0 and 1.
QV_EXPORT ImageId TOVCOLORREDUCE(InstanceId instance, int16_t firstSlot, int16_t count,
                                 const ProgressBlock* progress);

// Halftoning. The lines of an image go through one context, from the top down.

/// For lines of RGB pixels if `type` is `IMT_RGB`, else of bytes. No handle when there is no such style or
/// screen, or no memory.
QV_EXPORT HalftoneId TOVDTROPEN(int16_t style, int16_t screen, int16_t type, uint16_t width);
/// Turns every byte of `width` pixels into 0 or 255. Error diffusion stops at the context's width.
QV_EXPORT void TOVDTRLINE(HalftoneId context, uint8_t* dst, const uint8_t* src, uint16_t width);
QV_EXPORT void TOVDTRCLOSE(HalftoneId context);
/// Copies four square threshold matrices, 1 to 16 a side, and answers their style number, or -1.
QV_EXPORT int16_t TOVDTRADDHALFTONE(const int16_t* sizes, const uint8_t* const* matrices);
/// Answers 1 when the style was removed or there are no added styles at all, else 0.
QV_EXPORT int16_t TOVDTRREMOVEHALFTONE(int16_t style);
/// How many styles there are, built in and added.
QV_EXPORT int16_t TOVDTRGETSTYLES();

// The 3-3-2 mapper. Its state is the indices of the latest line, followed by the errors that go on to the
// next. Any zeroed block of `qv::mapperStateBytes` will do in place of an opened one.

/// Null when memory has run out.
QV_EXPORT uint8_t* TOVMCOLOROPEN(uint16_t width);
/// Leaves the line's indices in the first `width` bytes of the state.
QV_EXPORT void TOVMCOLORLINE(uint8_t* state, const Rgb* src, uint16_t width);
QV_EXPORT void TOVMCOLORCLOSE(uint8_t* state);

namespace qv {

constexpr size_t mapperStateBytes(size_t width)
{
    return 7 * width + 12;
}

using OwnedHalftone = Owned<HalftoneId, TOVDTRCLOSE>;

} // namespace qv

// Line converters. They keep no state and never fail, and the destination may start where the source
// does, except between chunks and planes. Integer results from floats are truncated.

QV_EXPORT void TOVAPPLYLUTGRAY(uint8_t* dst, const uint8_t* src, const uint8_t* lut, uint16_t count);
/// Looks up the high 8 of the 12 bits.
QV_EXPORT void TOVAPPLYLUTGRAY12(uint16_t* dst, const uint16_t* src, const uint8_t* lut, uint16_t count);
/// Looks up the low 8 bits of the level within the range; the results are 0 to 255, whatever the range.
QV_EXPORT void TOVAPPLYLUTFLOAT(float* dst, const float* src, const uint8_t* lut, uint16_t count,
                                const FloatRange* range);
QV_EXPORT void TOVAPPLYLUTCHUNKS(Rgb* dst, const Rgb* src, const DisplayLut* lut, uint16_t count);

QV_EXPORT void TOVGRAYTOCHUNKS(Rgb* dst, const uint8_t* src, uint16_t count);
QV_EXPORT void TOVGRAYTOFLOAT(float* dst, const uint8_t* src, uint16_t count, const FloatRange* range);
QV_EXPORT void TOVGRAYTOGRAY12(uint16_t* dst, const uint8_t* src, uint16_t count);

QV_EXPORT void TOVGRAY12TOCHUNKS(Rgb* dst, const uint16_t* src, uint16_t count);
QV_EXPORT void TOVGRAY12TOFLOAT(float* dst, const uint16_t* src, uint16_t count, const FloatRange* range);
QV_EXPORT void TOVGRAY12TOGRAY(uint8_t* dst, const uint16_t* src, uint16_t count);

/// Floats outside the range are clamped; NaN, and any value of an empty range, gives 0.
QV_EXPORT void TOVFLOATTOCHUNKS(Rgb* dst, const float* src, uint16_t count, const FloatRange* range);
QV_EXPORT void TOVFLOATTOGRAY(uint8_t* dst, const float* src, uint16_t count, const FloatRange* range);
QV_EXPORT void TOVFLOATTOGRAY12(uint16_t* dst, const float* src, uint16_t count, const FloatRange* range);

QV_EXPORT void TOVPALETTETOCHUNKS(Rgb* dst, const uint8_t* src, const Palette768* palette, uint16_t count);
QV_EXPORT void TOVCHUNKSTOGRAY(uint8_t* dst, const Rgb* src, uint16_t count);
QV_EXPORT void TOVCHUNKSTOGRAY12(uint16_t* dst, const Rgb* src, uint16_t count);
QV_EXPORT void TOVCHUNKSTOFLOAT(float* dst, const Rgb* src, uint16_t count, const FloatRange* range);

/// Planes are `count` red bytes, then as many green, then as many blue.
QV_EXPORT void TOVCHUNKSTOPLANES(uint8_t* dst, const Rgb* src, uint16_t count);
QV_EXPORT void TOVPLANESTOCHUNKS(Rgb* dst, const uint8_t* src, uint16_t count);

// Bilevel lines. A bit offset counts modulo 8 from the most significant bit of the first byte.

/// Bytes at or above the threshold's low 8 bits give 1. Bits outside the run keep their values.
QV_EXPORT void TOVPACKBITS(uint8_t* dst, const uint8_t* src, uint16_t count, uint16_t threshold,
                           uint16_t bitOffset);
/// Gives 255 for a 1 and 0 for a 0.
QV_EXPORT void TOVUNPACKBITS(uint8_t* dst, const uint8_t* src, uint16_t count, uint16_t bitOffset);
/// Moves a line `shift` bits to the left, writing (count + shift + 7) / 8 bytes.
QV_EXPORT void TOVSHIFTBITS(uint8_t* dst, const uint8_t* src, uint16_t count, uint16_t shift);

// The line reader, for lines as wide as the instance's image.

/// With `redOnly` set the lines are RGB and their red bytes are read. No handle when memory has run out.
QV_EXPORT HGLOBAL TOVRCOLOROPEN(InstanceId instance, int16_t redOnly, int16_t unused, int32_t value);
QV_EXPORT void TOVRCOLORLINE(HGLOBAL handle, uint8_t* dst, const uint8_t* src);
QV_EXPORT void TOVRCOLORCLOSE(HGLOBAL handle);
