// TOVXFORM, the line transform library. Every result pixel is a copy of one source pixel, so palette
// indices come through unharmed. The destination may start where the source does. Bilevel lines start at
// the most significant bit, and the bits behind the last pixel keep their values.
#pragma once

#include "common/pixel.h"
#include "platform/kernel/types.h"

// Stretch or shrink `srcCount` pixels to `dstCount`: each takes the source pixel under its centre.

QV_EXPORT void XFRESAMPLE1(uint8_t* dst, const uint8_t* src, uint16_t dstCount, uint16_t srcCount);
QV_EXPORT void XFRESAMPLE8(uint8_t* dst, const uint8_t* src, uint16_t dstCount, uint16_t srcCount);
QV_EXPORT void XFRESAMPLE16(uint16_t* dst, const uint16_t* src, uint16_t dstCount, uint16_t srcCount);
QV_EXPORT void XFRESAMPLERGB(Rgb* dst, const Rgb* src, uint16_t dstCount, uint16_t srcCount);
QV_EXPORT void XFRESAMPLEFLOAT(float* dst, const float* src, uint16_t dstCount, uint16_t srcCount);

// Write `dstCount` pixels: pixel x is source pixel x / factor, or x * -factor for a negative factor.
// A factor of 0 writes nothing.

QV_EXPORT void XFZOOM1(uint8_t* dst, const uint8_t* src, uint16_t dstCount, int16_t factor);
QV_EXPORT void XFZOOM8(uint8_t* dst, const uint8_t* src, uint16_t dstCount, int16_t factor);
QV_EXPORT void XFZOOM16(uint16_t* dst, const uint16_t* src, uint16_t dstCount, int16_t factor);
QV_EXPORT void XFZOOMRGB(Rgb* dst, const Rgb* src, uint16_t dstCount, int16_t factor);
QV_EXPORT void XFZOOMFLOAT(float* dst, const float* src, uint16_t dstCount, int16_t factor);
