// TOVCONV: conversion of lines and images between pixel types.
#pragma once

#include "common/tovimmgr.h"
#include "platform/kernel/memory.h"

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
