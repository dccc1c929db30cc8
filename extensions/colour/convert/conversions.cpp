/*
 * Maps a conversion target to the library call that makes the new image and to the macro statement
 * that records it. The two switches must stay in step: both split the palette target by `method`,
 * and a statement has to carry the options that its conversion used.
 */
#include "extensions/colour/convert/conversions.h"

#include "imaging/tovconv/tovconv.h"
#include "platform/kernel/text.h"

namespace qv::convert {

ImageId converted(Target target, const Instance& source, const ConversionOptions& options,
                  const ProgressBlock* progress)
{
    const InstanceId id = source.id();
    switch (target) {
    case Target::Bilevel:
        return TOVDITHER(id, options.style, options.screen, progress);
    case Target::Gray:
        return TOVCONVERT(id, IMT_GRAY, progress);
    case Target::Palette:
        if (options.method == static_cast<int16_t>(Method::MedianCut))
            return TOVCOLORREDUCE(id, options.start, options.colours, progress);
        return TOVMCOLOR(id, progress);
    case Target::Rgb:
        return TOVCONVERT(id, IMT_RGB, progress);
    case Target::Gray12:
        return TOVCONVERT(id, IMT_GRAY12, progress);
    case Target::Float:
        return TOVCONVERT(id, IMT_FLOAT, progress);
    case Target::Duplicate:
        // Converting to the type that the image already has yields the copy.
        return TOVCONVERT(id, source.type(), progress);
    }
    // Reached only by a value that is none of the enumerators.
    return ImageId{};
}

std::string statementOf(Target target, const ConversionOptions& options)
{
    switch (target) {
    case Target::Bilevel:
        return formatText("QvWsConvertToBilevel(%d, %d, %d)", options.style, options.screen,
                          options.outputDpi);
    case Target::Gray:
        return "QvWsConvertToGray()";
    case Target::Palette:
        // With the default options a median cut gives "QvWsConvertToPaletteMedian(0, 256)": the
        // first slot, then the number of colours.
        if (options.method == static_cast<int16_t>(Method::MedianCut))
            return formatText("QvWsConvertToPaletteMedian(%d, %d)", options.start, options.colours);
        return "QvWsConvertToPaletteMColor()";
    case Target::Rgb:
        return "QvWsConvertToRGB()";
    case Target::Gray12:
        return "QvWsConvertToGray12()";
    case Target::Float:
        return "QvWsConvertToFloat()";
    case Target::Duplicate:
        return "QvWsDuplicate()";
    }
    return {};
}

} // namespace qv::convert
