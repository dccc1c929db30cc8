// What the two option dialogs of the conversion ask for, kept in the host's profile.
#pragma once

#include "extensions/kit/services.h"

namespace qv::convert {

enum class Method : int16_t { MappedColour = 100, MedianCut = 101 };

/// Lives in the local heap while a conversion asks for it; window word 2 of the host's main window holds
/// its handle, through which the dialogs find it.
struct ConversionOptions {
    int16_t style = 0;
    int16_t screen = 0;
    int16_t outputDpi = 0;
    int16_t imageDpi = 0;
    int16_t width = 0;
    int16_t height = 0;
    PixelType type = IMT_GRAY;
    int16_t method = static_cast<int16_t>(Method::MappedColour);
    int16_t colours = 256;
    int16_t start = 0;
    int16_t end = 255;
    std::string caption;
};

/// The image's horizontal resolution in whole dots per inch, 0 when it has none.
int16_t dotsPerInch(const Instance& instance);

void readHalftone(ConversionOptions& options);
void writeHalftone(const ConversionOptions& options);
void readReduction(ConversionOptions& options);
void writeReduction(const ConversionOptions& options);

/// The options parked in the window word of the dialog's owner.
ConversionOptions& parkedOptions(HWND dialog);

} // namespace qv::convert
