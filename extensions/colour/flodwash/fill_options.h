// What a fill does, and how the profile keeps it.
#pragma once

#include "common/image.h"

#include <optional>
#include <string>

namespace qv::flodwash {

enum FillType : int16_t { kColour, kHue, kTint, kPattern, kTexture };
enum ColourSource : int16_t { kForeground, kBackground, kWhite, kBlack };

inline constexpr int kFillTypes = 5;
inline constexpr int kColourSources = 4;

struct FillOptions {
    int16_t type = kColour;
    int16_t source = kForeground;
    /// The share, in percent, that the old pixel keeps.
    int16_t transparency = 0;

    bool operator==(const FillOptions&) const = default;
};

/// The module's options, which the dialog and every fill share.
extern FillOptions options;

/// The options that the pixel type allows, nearest to those given.
FillOptions allowedFor(FillOptions wanted, PixelType type);
int16_t clampedTransparency(int percent);

/// Which types and sources the pixel type offers at all.
bool offersType(PixelType type, int fillType);
bool offersSource(PixelType type, int source);

/// Reads "source type transparency" into `options`; missing numbers keep theirs.
void readAttributes();
void writeAttributes();

/// The file of the pattern image, empty when none is chosen.
std::string patternPath();
void setPatternPath(const std::string& path);

/// The fill type that a command's keyword names, compared without regard to case.
std::optional<int16_t> typeNamed(std::string_view keyword);

} // namespace qv::flodwash
