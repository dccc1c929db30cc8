// VEXOP, the host's library of image operations.
#pragma once

#include "common/tovimmgr.h"

/// Converts triples from one `ColorModel` to another, in place if wanted; a triple holds its model's
/// three channels in order. Hues go once round the circle from red in 256 steps and are 0 for grays;
/// I and Q are centred on 128. `IMGERR_BADARG` for an unknown model.
QV_EXPORT Status OPCONVERTPIXELS(void* dst, int16_t dstModel, const void* src, int16_t srcModel,
                                 uint16_t count);

// The colour-model operations convert as `OPCONVERTPIXELS` does, within the area that the instance carries.

/// Converts the pixels of an RGB instance in place, taking them as triples of one model and leaving them
/// as triples of another.
QV_EXPORT Status OPCMTRANSFORM(InstanceId instance, int16_t fromModel, int16_t toModel,
                               const ProgressBlock* progress);
/// A new gray image of the instance's size and resolution that holds one channel of a model, reading
/// the instance's pixels as triples of `imageModel`; black outside the area. The instance may be RGB or
/// palette. A negative status when there is no image.
QV_EXPORT ImageId OPCHANNELEXTRACT(InstanceId instance, int16_t imageModel, int16_t channelModel,
                                   int16_t channel, const ProgressBlock* progress);
/// Writes the gray of `source` into one channel of the RGB target's colours in a model, where the two,
/// laid top left on top left, both cover. The second argument is not read.
QV_EXPORT Status OPCHANNELMERGE(InstanceId target, int16_t reserved, InstanceId source, int16_t channelModel,
                                int16_t channel, const ProgressBlock* progress);

enum ArithmeticOp : int16_t { OPA_ADD, OPA_SUB, OPA_DIFF, OPA_MULT, OPA_DIV, OPA_AVG, OPA_MAX, OPA_MIN };
enum LogicOp : int16_t { OPL_AND, OPL_OR, OPL_XOR, OPL_NAND, OPL_NOR, OPL_NOT };

// The operations below change `instance` in place, only inside the area that it carries. `values` has one
// number for each of red, green and blue; gray pixels use the first. Results are rounded and saturate, and
// a division by zero gives 0. A second instance is laid on the first, top left corner on top left corner,
// and only pixels that both cover change. It may be of the same image. docs/stand-ins.md has the formulas.

QV_EXPORT Status OPNUMBERARITH(InstanceId instance, const double* values, int16_t operation,
                               const ProgressBlock* progress);
QV_EXPORT Status OPNUMBERLOGIC(InstanceId instance, const int16_t* values, int16_t operation,
                               const ProgressBlock* progress);

/// `values` is added to a sum or difference, and scales a product or quotient.
QV_EXPORT Status OPIMAGEARITH(InstanceId instance, InstanceId second, const double* values, int16_t operation,
                              const ProgressBlock* progress);

/// Floats have no logic, except that `OPL_AND` with a bilevel image masks them.
QV_EXPORT Status OPIMAGELOGIC(InstanceId instance, InstanceId second, int16_t operation,
                              const ProgressBlock* progress);

/// Both even out the background and keep its mean brightness: by difference, or by ratio above black.
QV_EXPORT Status OPBKGNDSUBTRACT(InstanceId instance, InstanceId background, const ProgressBlock* progress);
QV_EXPORT Status OPBKGNDCORRECT(InstanceId instance, InstanceId background, const double* blackLevels,
                                const ProgressBlock* progress);

/// The status of the latest of these operations that failed, which is then forgotten; 0 when there was none.
QV_EXPORT Status OPTAKEFAILURE();
