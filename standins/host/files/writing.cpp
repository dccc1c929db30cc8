/*
 * Saves an image by writing a draft beside the caller's path and putting it in place once it is
 * complete, so a failed or cancelled save does not end in the commit. The format is chosen and
 * checked against the pixel type before the draft is begun. Some formats keep their palette in a
 * companion file, which goes through the same steps under a name derived from the image's.
 */
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/files/open_file.h"

namespace qv::host {
namespace {

const FileFormat& formatFor(const Image& image, const std::string& path, const std::string& name)
{
    // A name given by the caller overrides the extension, and an unknown one throws within
    // requireFormat, so a null here means the extension.
    const FileFormat* format = name.empty() ? formatOfPath(path) : &requireFormat(name);
    if (!format)
        throw UserError("Its extension names no known format.");
    if (format->writableTypes == 0)
        throw UserError(formatText("%s files can only be read.", format->description));
    if (!format->holds(image.type()))
        throw UserError(formatText("%s cannot hold %s pixels; TIFF can.", format->description,
                                   pixelTypeName(image.type())));
    return *format;
}

ImageFileDesc describe(const Image& image, Compression compression)
{
    // Indexed by the number of the pixel type, so the entries must keep the order of those
    // numbers; at() throws for a type beyond them. The last two gray entries are told apart by
    // their bits.
    constexpr std::array kClasses{IFFCL_BILEVEL, IFFCL_GRAY, IFFCL_PALETTE,
                                  IFFCL_RGB,     IFFCL_GRAY, IFFCL_GRAY};
    // Depth is given per sample: RGB is described as 8 bits, not as 24.
    return {.width = clampToShort(image.width()),
            .height = clampToShort(image.height()),
            .colorClass = kClasses.at(image.type()),
            .bits = clampToShort(image.type() == IMT_RGB ? 8 : bitsPerPixel(image.type())),
            .compression = compression};
}

void writePalette(OpenFile& file, const Image& image, const FileFormat& format)
{
    // A gray image gets its companion too: one left from an earlier file would colour it.
    if (image.type() != IMT_PALETTE && !format.companion)
        return;
    Palette768 palette = image.type() == IMT_PALETTE ? image.palette() : kGrayPalette;
    uint16_t size = 0;
    file.control(IFFC_PALETTE | IFFC_SIZEQUERY, sizeof palette, &size);
    // Without its table a palette image would be mere indices, so a refusal ends the save.
    if (!file.control(IFFC_PALETTE, 0, palette.data()))
        throw UserError("The format has no room for the palette.");
}

void writePixels(OpenFile& file, const Image& image, const ProgressBlock* block)
{
    const OpenInstance source(image.id(), IMA_READ);
    check(source ? IMG_OK : IMGERR_NOMEMORY);

    // A format without sample layouts takes bilevel lines as they are stored.
    const bool asBytes =
        source.type() == IMT_BILEVEL && file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_SCALED, nullptr);
    // One byte a pixel, and empty when the stored lines go out directly.
    std::vector<uint8_t> bytes(asBytes ? source.width() : 0);
    Progress progress(block, source.height() - 1);
    int step = 0;
    // The file dictates the order of the lines, while the step merely counts them for the
    // progress.
    for (const int y : file.lineOrder()) {
        if (progress.cancelledAt(step++))
            throw Cancelled();
        if (asBytes) {
            // Unpacks the bits to one byte a pixel, to match the scaled layout that the format
            // accepted above.
            IMGETLINE(source.id(), clampToShort(y), bytes.data(), IML_BYTES);
            file.write(bytes.data());
        } else { // the stored line as it stands, without a copy
            file.write(source.line<uint8_t>(y).data());
        }
    }
}

std::string companionOf(const std::string& path, const FileFormat& format)
{
    return format.companion ? std::string(withoutExtension(path)) + format.companion : "";
}

void write(const Image& image, const std::string& path, const FileFormat& format, Compression compression,
           const ProgressBlock* progress)
{
    FileReplacement replacement(path);
    const std::string companion = companionOf(replacement.path(), format);
    // Runs after a success too, when the rename has already moved the companion away from this
    // name. The file is declared later and is therefore destroyed before the companion is removed.
    const AtScopeEnd dropDraft([&] { removeFile(companion); });

    OpenFile file(format, replacement.path(), IFFMODE_WRITE, describe(image, compression));
    file.setResolution(image.resolution());
    file.writeDescriptions(image);
    writePalette(file, image, format);
    writePixels(file, image, progress);
    // The draft has to be complete and closed before the commit moves it.
    file.close();
    // The companion follows once the image itself is in place, and takes its name from the final
    // path instead of the draft's.
    if (!replacement.commit() || (format.companion && !renameFile(companion, companionOf(path, format))))
        throw UserError(lastFileError() + ".");
}

} // namespace

std::string writeImageFile(const Image& image, const std::string& path, const std::string& format,
                           const ProgressBlock* progress, std::optional<Compression> compression)
{
    return explaining("Cannot save " + path, [&] {
        // A refusal here comes before anything touches the path, so an existing file stays as it
        // was.
        const FileFormat& chosen = formatFor(image, path, format);
        write(image, path, chosen, compression.value_or(chosen.compression), progress);
        return chosen.name;
    });
}

} // namespace qv::host
