/*
 * Turns a conversion request into a QvWsConvertFile statement, and a played statement back into a
 * request. Both directions share one argument order, numbered 0 to 8: destination path and format,
 * source path and format, compression, class, style, screen, resolution. A change to that order
 * has to be made in both. Formats travel as extensions and are looked up in the registry at play.
 */
#include "extensions/gallery/filemill/statement.h"

#include "extensions/kit/statements.h"
#include "platform/user/window.h"

namespace qv::filemill {
namespace {

// Indexed by the ColorClass value, so the names have to follow the order of the enumeration.
constexpr const char* kClassNames[] = {"IFFCL_BILEVEL",   "IFFCL_GRAY", "IFFCL_PALETTE",   "IFFCL_RGB",
                                       "IFFCL_RGBPLANAR", "IFFCL_RGBA", "IFFCL_RGBAPLANAR"};

const char* className(ColorClass colorClass)
{
    return colorClass >= 0 && colorClass < int(std::size(kClassNames)) ? kClassNames[colorClass] : "";
}

} // namespace

void recordConversion(const ConversionRequest& request)
{
    kit::record(formatText("QvWsConvertFile(\"%s\",\"%s\",\"%s\",\"%s\",%s, %s, %d, %d, %d)",
                           request.destinationPath.c_str(), request.destination->extensionName().c_str(),
                           request.sourcePath.c_str(), request.source->extensionName().c_str(),
                           kit::compressionConstant(request.compression), className(request.colorClass),
                           request.style, request.screen, request.resolution));
}

void playConversion(HWND owner, const kit::FormatRegistry& formats, const MacroArgBlock& args,
                    ProgressProc progress)
{
    const std::optional<size_t> destination = formats.findByExtension(args.text(1));
    const std::optional<size_t> source = formats.findByExtension(args.text(3));
    const int16_t colorClass = args.integer(5);
    // Comes before the optionals are dereferenced below; an unknown extension or a class outside
    // bilevel to RGB ends the statement silently.
    if (!destination || !source || colorClass < IFFCL_BILEVEL || colorClass > IFFCL_RGB)
        return;
    // A resolution of 10 plays as 25 and one of 6000 as 5000. Both format entries point into the
    // caller's registry.
    const ConversionRequest request{
        .formats = &formats,
        .source = &formats.entries()[*source],
        .sourcePath = args.text(2),
        .destination = &formats.entries()[*destination],
        .destinationPath = args.text(0),
        .compression = static_cast<Compression>(args.integer(4)),
        .colorClass = static_cast<ColorClass>(colorClass),
        .style = args.integer(6),
        .screen = args.integer(7),
        .resolution = std::clamp<int16_t>(args.integer(8), 25, 5000),
    };
    convertFile(owner, GetWindowText(owner), request, progress);
}

} // namespace qv::filemill
