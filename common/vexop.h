// VEXOP, the host's library of image operations.
#pragma once

#include "common/tovimmgr.h"

/// Converts triples from one `ColorModel` to another, in place if wanted; a triple holds its model's
/// three channels in order. Hues go once round the circle from red in 256 steps and are 0 for grays;
/// I and Q are centred on 128. `IMGERR_BADARG` for an unknown model.
QV_EXPORT Status OPCONVERTPIXELS(void* dst, int16_t dstModel, const void* src, int16_t srcModel,
                                 uint16_t count);
