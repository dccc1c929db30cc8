/*
 * Converts one image file into another format, one line at a time. convertFile settles the
 * questions to the user, opens both files, works out the output size and sets the sample layouts;
 * it then hands over to Copier, which reads, reorders and writes lines, and to LineConverter,
 * which changes their color class. Vertical scaling happens in Copier and horizontal scaling in
 * LineConverter, both only when color or gray becomes bilevel. An early end comes back as a
 * Failure, after which the unfinished destination is deleted and the Outcome tells the batch
 * whether to go on.
 */
#include "extensions/gallery/filemill/conversion.h"

#include "common/palettes.h"
#include "common/tovxform.h"
#include "extensions/gallery/filemill/messages.h"
#include "extensions/kit/image_file.h"
#include "formats/library/toviff.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <cstring>
#include <vector>

namespace qv::filemill {
namespace {

using kit::ImageFile;

constexpr int32_t kDefaultResolution = 75;
// The source resolution is a divisor when the output size is computed, so this floor keeps zero
// and tiny values out of it.
constexpr int32_t kLeastResolution = 25;
// The largest value of a signed 16-bit integer, which bounds the sides after scaling.
constexpr int kLargestSide = 32767;

/// Why a conversion that had both files open ended early.
enum class Failure { None, Read, Write, Cancelled };

int ask(HWND owner, const std::string& caption, const std::string& text, uint16_t style)
{
    return MessageBox(owner, text, caption, style);
}

void tell(HWND owner, const std::string& caption, const char* text)
{
    MessageBox(owner, text, caption, MB_OK | MB_ICONSTOP);
}

/// A source's lines come scaled to bytes, bilevel ones as 0 and 255, except the indices of palettes;
/// bilevel lines stay packed when they are written as they are.
SampleLayout sourceLayout(ColorClass source, ColorClass destination)
{
    if (source == IFFCL_PALETTE)
        return IFFLAYOUT_RAW;
    if (source == IFFCL_BILEVEL && destination == IFFCL_BILEVEL)
        return IFFLAYOUT_PACKED;
    return IFFLAYOUT_SCALED;
}

SampleLayout destinationLayout(ColorClass destination)
{
    switch (destination) {
    case IFFCL_BILEVEL:
        return IFFLAYOUT_PACKED;
    case IFFCL_PALETTE:
        return IFFLAYOUT_RAW;
    default:
        return IFFLAYOUT_SCALED;
    }
}

int32_t resolutionOf(ImageFile& file)
{
    int32_t dpi = kDefaultResolution;
    // Set again because a failed call may have written to `dpi`.
    if (file.control(IFFC_RESOLUTION, IFFAXIS_X, &dpi) != IFF_OK)
        dpi = kDefaultResolution;
    return std::max(dpi, kLeastResolution);
}

// Entry i is the gray i, so gray samples can be written as palette indices unchanged.
Palette768 grayRamp()
{
    Palette768 ramp{};
    for (int i = 0; i < 256; ++i)
        ramp[i] = Rgb{uint8_t(i), uint8_t(i), uint8_t(i)};
    return ramp;
}

void copyTexts(ImageFile& from, ImageFile& to)
{
    for (const uint16_t item : {IFFC_TITLE, IFFC_CREATOR, IFFC_ARTIST, IFFC_DATE, IFFC_TIFFTEXT}) {
        uint16_t size = 0;
        // The size is asked first; a text that is missing or empty is skipped, leaving the
        // destination without it.
        if (from.control(item | IFFC_SIZEQUERY, 0, &size) != IFF_OK || size == 0)
            continue;
        // One byte more than reported, so the text ends in a zero even if the file supplies none.
        std::vector<char> text(size + 1U, '\0');
        if (from.control(item, 0, text.data()) == IFF_OK)
            to.setText(item, text.data());
    }
}

/// The row of the picture, from the top, that a file transfers as its `index`th line.
int rowAt(LineOrder order, int index, int height)
{
    if (order == IFFORDER_BOTTOMUP)
        return height - 1 - index;
    if (order != IFFORDER_INTERLACED)
        return index;
    // Interlaced files send rows in four passes. With a height of 10 these are 0 and 8, then 4,
    // then 2 and 6, then 1, 3, 5, 7 and 9. Index 3 passes over two rows and one row, and so lands
    // at the start of the third pass, row 2.
    constexpr int kStarts[] = {0, 4, 2, 1};
    constexpr int kSteps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows =
            kStarts[pass] < height ? (height - kStarts[pass] + kSteps[pass] - 1) / kSteps[pass] : 0;
        if (index < rows)
            return kStarts[pass] + index * kSteps[pass];
        index -= rows;
    }
    return index;
}

// Eight pixels go into a byte, the leftmost in the highest bit, and 128 or more sets the bit: 255,
// 0, 200 gives 0xA0. Bits are only ever added, so the bytes are cleared first.
void packBits(std::span<uint8_t> packed, std::span<const uint8_t> bytes)
{
    std::fill(packed.begin(), packed.end(), uint8_t{0});
    for (size_t x = 0; x < bytes.size(); ++x) {
        if (bytes[x] >= 128)
            packed[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
}

/// Turns the source's lines into the destination's, one at a time, in the order of transfer.
class LineConverter {
public:
    LineConverter(ColorClass from, ColorClass to, int width, int outWidth, const Palette768& palette,
                  HalftoneId halftone)
        : from_(from),
          to_(to),
          width_(width),
          outWidth_(outWidth),
          palette_(palette),
          halftone_(halftone),
          gray_(size_t(std::max(width, outWidth)) + 1),
          rgb_(size_t(width) + 1),
          mapper_(mapperStateBytes(size_t(width)), 0),
          scaled_(size_t(outWidth) + 1)
    {
    }

    /// The destination's line for a source line, in the destination's layout.
    std::span<const uint8_t> convert(std::span<const uint8_t> line, std::span<uint8_t> out)
    {
        // Equal classes need no work, as sourceLayout has already chosen the layout in which the
        // destination takes the line.
        if (from_ == to_)
            return line;
        // Bilevel sources count as gray here, since they arrive as bytes of 0 and 255 unless the
        // output is bilevel too.
        const bool inGray = from_ == IFFCL_BILEVEL || from_ == IFFCL_GRAY;
        if (inGray)
            std::memcpy(gray_.data(), line.data(), size_t(width_));
        else if (from_ == IFFCL_PALETTE)
            TOVPALETTETOCHUNKS(rgb_.data(), line.data(), &palette_, uint16_t(width_));
        else
            std::memcpy(rgb_.data(), line.data(), size_t(width_) * 3);
        const uint16_t count = uint16_t(width_);
        switch (to_) {
        case IFFCL_GRAY:
            if (!inGray)
                TOVCHUNKSTOGRAY(gray_.data(), rgb_.data(), count);
            return std::span<const uint8_t>(gray_).first(size_t(width_));
        case IFFCL_PALETTE:
            // Gray values serve as indices into the gray ramp that convertFile gives the
            // destination.
            if (inGray)
                return std::span<const uint8_t>(gray_).first(size_t(width_));
            // mapper_ holds the mapper's state and, at its start, the resulting indices. It is
            // zeroed once and not cleared between lines, so one converter must serve one picture
            // from start to end.
            TOVMCOLORLINE(mapper_.data(), rgb_.data(), count);
            return std::span<const uint8_t>(mapper_).first(size_t(width_));
        case IFFCL_RGB:
            if (!inGray)
                return {reinterpret_cast<const uint8_t*>(rgb_.data()), size_t(width_) * 3};
            // `out` needs three bytes per pixel here, which Copier::run provides for.
            TOVGRAYTOCHUNKS(reinterpret_cast<Rgb*>(out.data()), gray_.data(), count);
            return out.first(size_t(width_) * 3);
        default:
            if (!inGray)
                TOVCHUNKSTOGRAY(gray_.data(), rgb_.data(), count);
            return bilevel(out);
        }
    }

private:
    std::span<const uint8_t> bilevel(std::span<uint8_t> out)
    {
        // The line is brought to its final width before the halftone, which was opened for that
        // width. Without a halftone, packBits simply cuts at 128.
        XFRESAMPLE8(scaled_.data(), gray_.data(), uint16_t(outWidth_), uint16_t(width_));
        if (halftone_)
            TOVDTRLINE(halftone_, scaled_.data(), scaled_.data(), uint16_t(outWidth_));
        const size_t bytes = (size_t(outWidth_) + 7) / 8;
        packBits(out.first(bytes), std::span<const uint8_t>(scaled_).first(size_t(outWidth_)));
        return out.first(bytes);
    }

    ColorClass from_;
    ColorClass to_;
    int width_;
    int outWidth_;
    Palette768 palette_;
    HalftoneId halftone_;
    std::vector<uint8_t> gray_;
    std::vector<Rgb> rgb_;
    std::vector<uint8_t> mapper_;
    std::vector<uint8_t> scaled_;
};

/// Both files are open; copies every line and answers why it stopped early.
class Copier {
public:
    Copier(ImageFile& source, ImageFile& destination, LineConverter& converter, int outHeight)
        : source_(source), destination_(destination), converter_(converter), outHeight_(outHeight)
    {
    }

    // Lines are streamed one by one when both files use the same line order; otherwise the whole
    // picture is read first, so that rows can be fetched in the destination's order.
    Failure run(const ProgressBlock& block)
    {
        ImageFileDesc& in = source_.desc();
        const ImageFileDesc& out = destination_.desc();
        uint16_t inBytes = 0;
        uint16_t outBytes = 0;
        source_.control(IFFC_LINEBYTES, 0, &inBytes);
        destination_.control(IFFC_LINEBYTES, 0, &outBytes);
        // Long enough for a line of either file and for a true color line of the source's width:
        // at least 308 bytes for 100 pixels. Queries that fail leave their count at 0 and don't
        // matter here.
        const size_t longer = std::max<size_t>({inBytes, outBytes, size_t(in.width) * 3 + 8});
        line_.assign(longer, 0);
        outLine_.assign(longer, 0);

        const bool reordered = in.lineOrder != out.lineOrder;
        if (reordered && !readWhole(longer))
            return Failure::Read;
        Progress progress(&block, in.height, CancelOn::NonZero);
        for (int i = 0; i < in.height; ++i) {
            // Cancelling is looked at on every eighth line, beginning with the first.
            if (i % 8 == 0 && progress.cancelledAt(i))
                return Failure::Cancelled;
            std::span<const uint8_t> line;
            if (reordered) {
                const int row = rowAt(out.lineOrder, i, in.height);
                line = std::span<const uint8_t>(whole_).subspan(size_t(row) * longer, longer);
            } else {
                if (TOVIFFREAD(&in, line_.data(), 1) != IFF_OK)
                    return Failure::Read;
                line = line_;
            }
            if (!put(converter_.convert(line, outLine_)))
                return Failure::Write;
        }
        return Failure::None;
    }

private:
    /// Places every line of the source at its row from the top.
    bool readWhole(size_t stride)
    {
        ImageFileDesc& in = source_.desc();
        whole_.assign(stride * size_t(in.height), 0);
        for (int i = 0; i < in.height; ++i) {
            // Rows are stored from the top whatever the file's order: the first line of a
            // bottom-up picture of 4 rows goes to row 3.
            const int row = rowAt(in.lineOrder, i, in.height);
            if (TOVIFFREAD(&in, whole_.data() + size_t(row) * stride, 1) != IFF_OK)
                return false;
        }
        return true;
    }

    /// Writes a destination line, as often as the vertical scale of bilevel output asks.
    bool put(std::span<const uint8_t> line)
    {
        ImageFileDesc& out = destination_.desc();
        const int inHeight = source_.desc().height;
        if (inHeight == outHeight_)
            return write(line);
        // sum_ spreads the source lines evenly over the output. From 2 lines to 4, each is written
        // twice; from 4 to 2, the first leaves sum_ at 2, so the second is dropped and the pattern
        // repeats.
        if (sum_ >= outHeight_) {
            sum_ -= outHeight_;
            return true;
        }
        while (sum_ < outHeight_) {
            // The count in sum_ still advances once the destination has all its rows, but nothing
            // more is written.
            if (written_ < out.height && !write(line))
                return false;
            sum_ += inHeight;
        }
        sum_ -= outHeight_;
        return true;
    }

    bool write(std::span<const uint8_t> line)
    {
        std::copy(line.begin(), line.end(), outLine_.begin());
        ++written_;
        return TOVIFFWRITE(&destination_.desc(), outLine_.data(), 1) == IFF_OK;
    }

    ImageFile& source_;
    ImageFile& destination_;
    LineConverter& converter_;
    int outHeight_;
    int sum_ = 0;
    int written_ = 0;
    std::vector<uint8_t> line_;
    std::vector<uint8_t> outLine_;
    std::vector<uint8_t> whole_;
};

// Full paths are compared, so a relative and an absolute spelling of one file match.
bool sameFile(const std::string& a, const std::string& b)
{
    return fullPath(nativePath(a)) == fullPath(nativePath(b));
}

} // namespace

Outcome convertFile(HWND owner, const std::string& caption, const ConversionRequest& request,
                    ProgressProc progress)
{
    // Checked before anything is opened, since opening the destination for writing would destroy
    // the source.
    if (sameFile(request.sourcePath, request.destinationPath)) {
        tell(owner, caption, kSameDirectories);
        return Outcome::Stop;
    }
    if (pathExists(request.destinationPath) &&
        ask(owner, caption, formatText(kReplaceExisting, request.destinationPath.c_str()),
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return Outcome::Stop;

    ImageFile source(request.formats->plugInPath(*request.source));
    if (!source.open(request.sourcePath, IFFMODE_READLARGE)) {
        tell(owner, caption, kCannotOpenSource);
        return Outcome::Stop;
    }
    const ImageFileDesc& in = source.desc();
    // LineConverter handles samples of at most 8 bits in the four classes up to IFFCL_RGB.
    if (in.colorClass > IFFCL_RGB || in.bits > 8) {
        source.close();
        tell(owner, caption, kCannotConvertClass);
        return Outcome::Stop;
    }

    const int32_t inResolution = resolutionOf(source);
    // Only color or gray turned into bilevel is resized to the requested resolution; other
    // conversions keep the source's size and resolution.
    const bool scaled = request.colorClass == IFFCL_BILEVEL && in.colorClass != IFFCL_BILEVEL;
    const int32_t outResolution = scaled ? std::clamp<int32_t>(request.resolution, 25, 5000) : inResolution;
    // 600 pixels at 75 dpi become 2400 at 300 dpi, which keeps the printed size. MulDiv answers -1
    // on overflow, which the size check below rejects.
    const int32_t outWidth = scaled ? MulDiv(in.width, outResolution, inResolution) : in.width;
    const int32_t outHeight = scaled ? MulDiv(in.height, outResolution, inResolution) : in.height;

    ImageFile destination(request.formats->plugInPath(*request.destination));
    ImageFileDesc& out = destination.desc();
    out.width = clampToShort(outWidth);
    out.height = clampToShort(outHeight);
    out.colorClass = request.colorClass;
    out.bits = request.colorClass == IFFCL_BILEVEL ? 1 : 8;
    out.compression = request.compression;
    // Tested on the unclamped sizes, because clampToShort has already forced the description's
    // values into range.
    const bool sizeFits =
        outWidth >= 1 && outHeight >= 1 && outWidth <= kLargestSide && outHeight <= kLargestSide;
    // A size that doesn't fit skips the open, so no destination file is created for it.
    if (!sizeFits || !destination.open(request.destinationPath, IFFMODE_WRITE)) {
        source.close();
        tell(owner, caption, kCannotOpenDestination);
        return Outcome::Stop;
    }

    const int32_t resolution[] = {outResolution, outResolution};
    destination.control(IFFC_RESOLUTION, IFFAXIS_X | IFFAXIS_Y, const_cast<int32_t*>(resolution));
    // Both layouts are set before Copier::run asks for the line lengths and transfers the first
    // line.
    source.control(IFFC_SAMPLELAYOUT, sourceLayout(in.colorClass, out.colorClass), nullptr);
    destination.control(IFFC_SAMPLELAYOUT, destinationLayout(out.colorClass), nullptr);
    const Palette768 palette = in.colorClass == IFFCL_PALETTE ? source.palette() : grayRamp();
    if (out.colorClass == IFFCL_PALETTE) {
        // True color is mapped to a fixed palette; a palette source passes on its own, and gray or
        // bilevel gets the gray ramp. The copy is there because control takes a pointer to
        // changeable data.
        Palette768 given = in.colorClass == IFFCL_RGB ? kPalette332 : palette;
        destination.control(IFFC_PALETTE, 0, given.data());
    }

    OwnedHalftone halftone(scaled ? TOVDTROPEN(request.style, request.screen, 1, uint16_t(outWidth))
                                  : HalftoneId{});
    const std::string title = formatText("%s\n%s\n%s\n%s.", kConverting, request.sourcePath.c_str(), kTo,
                                         request.destinationPath.c_str());
    copyTexts(source, destination);

    LineConverter converter(in.colorClass, out.colorClass, in.width, outWidth, palette, halftone.get());
    Copier copier(source, destination, converter, outHeight);
    Failure failure = copier.run(ProgressBlock{progress, toParam(title.c_str())});
    source.close();
    // A failed close counts as a write failure, since the last data may not have reached the file,
    // but it doesn't hide an earlier reason.
    if (!destination.close() && failure == Failure::None)
        failure = Failure::Write;
    if (failure == Failure::None)
        return Outcome::Converted;

    // Done after both files are closed. An older file that the user agreed to replace is gone as
    // well.
    removeFile(request.destinationPath);
    switch (failure) {
    case Failure::Read:
        tell(owner, caption, kCannotOpenSource);
        return Outcome::Failed;
    case Failure::Write:
        tell(owner, caption, kCannotOpenDestination);
        return Outcome::Failed;
    default:
        // After a cancel, Yes gives up this file alone and the batch goes on; any other answer
        // stops it.
        return ask(owner, caption, kUserCancel, MB_YESNO | MB_ICONQUESTION) == IDYES ? Outcome::Failed
                                                                                     : Outcome::Stop;
    }
}

} // namespace qv::filemill
