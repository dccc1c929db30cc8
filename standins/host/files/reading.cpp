/*
 * Loads an image file into a new image in memory. The format comes from the caller or is worked
 * out from contents and extension, and a plan made from the file's description then settles pixel
 * type, palette and polarity before any line is copied. The same plan steers both the allocation
 * and the conversion of the lines, so the two must agree on the type. Value range, resolution,
 * descriptions and path are set last, on the finished pixels.
 */
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/files/open_file.h"

#include <cmath>

namespace qv::host {
namespace {

constexpr Rgb kBlackPixel = rgbOf(0);
constexpr Rgb kWhitePixel = rgbOf(255);

/// Files without a signature may be taken for one another.
bool isOnlyGuessed(const FileFormat* format)
{
    constexpr std::array kUnsigned{"TGA", "CUT", "PCT", "PCD"};
    return std::ranges::any_of(kUnsigned, [format](const char* name) { return formatNamed(name) == format; });
}

const FileFormat& recognise(const std::string& path)
{
    // Raw data may begin like anything, so here the name counts for more than the contents.
    const FileFormat* named = formatOfPath(path);
    if (named == formatNamed("RAW"))
        return *named;
    const char* plugIn = TOVIFFIDENTIFY(path.c_str(), 1);
    // Contents that nothing identifies leave the extension's format, which may be null as well and
    // is caught at the end.
    const FileFormat* format = plugIn ? formatOfPlugIn(plugIn) : named;
    // With no signature on either side the extension wins: contents taken for TGA under a name
    // that means CUT are read as CUT. A format outside that list, once identified, still beats the
    // name.
    if (named && isOnlyGuessed(format) && isOnlyGuessed(named))
        return *named;
    return format ? *format : throw UserError("It is not an image of a known format.");
}

/// What a file's lines become.
struct Plan {
    PixelType type;
    Palette768 palette = kGrayPalette;
    bool inverted = false; ///< bilevel pixels whose 1 is black
};

/// Indices are read as they are stored, so that they fit the file's own table.
Plan planIndexed(OpenFile& file)
{
    const ImageFileDesc& description = file.description();
    const bool twoColours = description.colorClass == IFFCL_BILEVEL;
    // These defaults serve a file without a table of its own, which is why the answers of the two
    // control calls are ignored.
    Plan plan{IMT_PALETTE, twoColours ? Palette768{kBlackPixel, kWhitePixel} : kGrayPalette};
    file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_RAW, nullptr);
    file.control(IFFC_PALETTE, 0, plan.palette.data());

    const auto startsWith = [&](Rgb first, Rgb second) {
        return plan.palette[0] == first && plan.palette[1] == second;
    };
    // One bit with pure black and white, in either order, needs no palette. If entry 0 is white, a
    // stored 0 gives (0 != 0) != true in readLine, so the image gets a 1, which is white there.
    // Two other colours stay a palette image.
    if (description.bits == 1 &&
        (startsWith(kBlackPixel, kWhitePixel) || startsWith(kWhitePixel, kBlackPixel)))
        return {IMT_BILEVEL, kGrayPalette, plan.palette[0] == kWhitePixel};
    return plan.palette == kGrayPalette ? Plan{IMT_GRAY} : plan;
}

Plan planFor(OpenFile& file)
{
    const ImageFileDesc& description = file.description();
    const bool bytes = description.bits <= 8 || description.bits == 12;
    // Deep gray is settled before the refusal below, which would turn it away. 16 bits are held as
    // words for now, and read() may widen them to floats; other depths, such as 32, are floats at
    // once.
    if (description.colorClass == IFFCL_GRAY && !bytes)
        return {description.bits == 16 ? IMT_GRAY12 : IMT_FLOAT};
    if (!bytes || description.colorClass == IFFCL_RGBPLANAR || description.colorClass == IFFCL_RGBAPLANAR)
        throw UserError("Its kind of pixel is not supported.");
    if (description.colorClass == IFFCL_BILEVEL || description.colorClass == IFFCL_PALETTE)
        return planIndexed(file);
    // Colour with alpha ends up here as RGB too, since readLine drops the fourth byte.
    return {description.colorClass == IFFCL_GRAY ? IMT_GRAY : IMT_RGB};
}

void readLine(OpenFile& file, const Plan& plan, std::span<uint8_t> line, std::span<uint8_t> buffer)
{
    // The buffer must hold four bytes a pixel, the widest case. Bilevel lines arrive as one byte a
    // pixel and are packed into bits; the last branch reads straight into the image, so there the
    // planned type has to match what the file delivers.
    const int width = file.description().width;
    if (plan.type == IMT_BILEVEL) {
        file.read(buffer.data());
        for (int x = 0; x < width; ++x)
            setBit(line.data(), x, (buffer[x] != 0) != plan.inverted);
    } else if (file.description().colorClass == IFFCL_RGBA) {
        file.read(buffer.data());
        // Pixel 2, for example, moves from bytes 8 to 10 of the buffer to bytes 6 to 8 of the
        // line.
        for (int x = 0; x < width; ++x)
            std::copy_n(&buffer[4 * x], sizeof(Rgb), &line[sizeof(Rgb) * x]);
    } else {
        file.read(line.data());
    }
}

OwnedImage newImage(int width, int height, PixelType type)
{
    OwnedImage image = createImage(width, height, type);
    check(image ? IMG_OK : IMGERR_NOMEMORY);
    return image;
}

OwnedImage readPixels(OpenFile& file, const ProgressBlock* block)
{
    const Plan plan = planFor(file);
    OwnedImage image = newImage(file.description().width, file.description().height, plan.type);
    // Declared after the image, so that it is destroyed first when an error unwinds.
    const OpenInstance target(image.get(), IMA_READWRITE);
    check(target ? IMG_OK : IMGERR_NOMEMORY);
    target.image().setPalette(plan.palette);

    std::vector<uint8_t> buffer(size_t{4} * target.width());
    Progress progress(block, target.height() - 1);
    // Progress counts the lines transferred and not y, because a file may store its lines in
    // another order than top to bottom.
    int step = 0;
    for (const int y : file.lineOrder()) {
        if (progress.cancelledAt(step++))
            throw Cancelled();
        readLine(file, plan, target.line<uint8_t>(y), buffer);
    }
    return image;
}

template <class Pixel>
FloatRange extremesOf(ImageId image)
{
    // The ends start the wrong way round, so the first finite value replaces both. Without any
    // finite value the minimum stays above the maximum, which fitRange takes as nothing to fit.
    FloatRange range{INFINITY, -INFINITY};
    const OpenInstance source(image, IMA_READ);
    for (int y = 0; y < source.height(); ++y) {
        for (const double value : source.line<Pixel>(y)) {
            if (std::isfinite(value))
                range = {std::min(range.minimum, value), std::max(range.maximum, value)};
        }
    }
    return range;
}

OwnedImage wordsAsFloats(const Image& words)
{
    OwnedImage floats = newImage(words.width(), words.height(), IMT_FLOAT);
    const OpenInstance source(words.id(), IMA_READ);
    const OpenInstance target(floats.get(), IMA_READWRITE);
    check(source && target ? IMG_OK : IMGERR_NOMEMORY);
    // The values are not scaled, and a float holds each 16-bit number exactly.
    for (int y = 0; y < source.height(); ++y)
        std::ranges::copy(source.line<uint16_t>(y), target.line<float>(y).begin());
    return floats;
}

/// Floats that look like gray levels keep the range 0 to 255; others are shown from their least to their
/// greatest.
void fitRange(const Image& image)
{
    const FloatRange range = extremesOf<float>(image.id());
    // Values from 0 to 1 get that range and values from -5 to 300 get theirs, while 10 to 200 stay
    // on the gray scale. A constant image is left alone, since its range would have no width.
    if (range.minimum < range.maximum && (range.minimum < 0 || range.maximum > 255 || range.maximum <= 1))
        image.setRange(range);
}

LoadedImage read(const std::string& path, const std::string& formatName, const ProgressBlock* progress)
{
    // Trying the file first gives the system's reason for a missing or locked one. The temporary
    // is gone before the format library opens the path itself.
    if (!File(openFile(path, FileMode::Read)))
        throw UserError(lastFileError() + ".");
    const FileFormat& format = formatName.empty() ? recognise(path) : requireFormat(formatName);
    if (!format.readable)
        throw UserError(std::string(format.description) + " can only be written.");

    OpenFile file(format, path, IFFMODE_READLARGE);
    OwnedImage pixels = readPixels(file, progress);
    // The 16-bit words may exceed what the 12-bit type allows, which shows once they are read.
    // Words from 500 to 60000 become floats, and fitRange then shows them from 500 to 60000.
    if (Image(pixels.get()).type() == IMT_GRAY12 && extremesOf<uint16_t>(pixels.get()).maximum > kMaxGray12)
        pixels = wordsAsFloats(Image(pixels.get()));

    // Taken after the possible exchange above, because that replaces the image and its id.
    const Image image(pixels.get());
    if (image.type() == IMT_FLOAT)
        fitRange(image);
    image.setResolution(file.resolution().value_or(image.resolution()));
    file.readDescriptions(image);
    check(image.setPath(fullPath(path)));
    return {std::move(pixels), format.name};
}

} // namespace

LoadedImage readImageFile(const std::string& path, const std::string& format, const ProgressBlock* progress)
{
    return explaining("Cannot open " + path, [&] { return read(path, format, progress); });
}

} // namespace qv::host
