// The display settings of each tile and the label that states them.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"

#include <string>

namespace qv::tilegrid {

/// Where a tile lies in the grid; the index counts across each row and on down the rows.
struct TilePlace {
    int index = 0;
    int row = 0;
    int column = 0;
};

/// The settings of one display channel, on the image manager's scales.
struct TileLut {
    int16_t brightness = 50;
    int16_t contrast = 45;
    int16_t gammaCode = 0;
};

/// The range's gammas as the image manager's codes, which the tiles step through.
struct GammaCodes {
    int16_t from = 0;
    int16_t to = 0;
};

GammaCodes gammaCodesOf(const StripParams& params);

TileLut tileLut(const StripParams& params, GammaCodes codes, TilePlace place);

/// The user's values of the tile, not the mapped ones.
std::string tileLabel(const StripParams& params, GammaCodes codes, TilePlace place);

/// The widest label that the kind can produce.
std::string widestLabel(StripKind kind);

/// The code's gamma times 100, rounded.
int gammaHundredths(int16_t code);

/// " 1.00 " for the code of gamma 1.0.
std::string gammaText(int16_t code);

} // namespace qv::tilegrid
