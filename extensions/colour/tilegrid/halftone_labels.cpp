/*
 * Names the six halftone types and labels their four screens, computing lines per inch from a
 * table of screen sizes, except for error diffusion, whose screens are named variants.
 */
#include "extensions/colour/tilegrid/halftone_labels.h"

#include "platform/kernel/text.h"

#include <array>

namespace qv::tilegrid {
namespace {

constexpr int kErrorDiffusion = 5;

constexpr std::array<std::array<int, kScreensPerType>, kErrorDiffusion> kScreenSizes{{
    {6, 8, 12, 16},
    {4, 6, 8, 11},
    {6, 8, 12, 16},
    {4, 6, 8, 11},
    {4, 6, 8, 11},
}};

constexpr std::array<const char*, kScreensPerType> kDiffusions{" 4 weights", "12 weights", "Fuzzy", "Random"};

bool isAngled(int type)
{
    return type == 0 || type == 2;
}

} // namespace

std::vector<std::string> halftoneTypeNames()
{
    return {"Angle Dot Screen", "Flat Dot Screen",  "Angle Line Screen",
            "Horz Line Screen", "Vert Line Screen", "Error Diffusion"};
}

std::string screenLabel(int type, int screen, int dpi)
{
    if (type < 0 || type >= kHalftoneTypes || screen < 0 || screen >= kScreensPerType)
        return {};
    if (type == kErrorDiffusion)
        return kDiffusions[static_cast<size_t>(screen)];
    const int size = kScreenSizes[static_cast<size_t>(type)][static_cast<size_t>(screen)];
    // An angled screen's period is its size, less the odd pixel, along the diagonal.
    const int32_t period = isAngled(type) ? (size & ~1) * 181 : size * 256;
    // Both sides are scaled by 256, 181/256 being about one over root two: at 300 dpi an angled
    // size 6 gives 76800 / 1086 = 70 lpi, a flat size 4 gives 76800 / 1024 = 75.
    return formatText("%3d lpi", static_cast<int>(int32_t{dpi} * 256 / period));
}

} // namespace qv::tilegrid
