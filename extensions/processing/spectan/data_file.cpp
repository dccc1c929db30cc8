/*
 * Stores a spectrum as a four-byte header followed by bare rows, and builds an image from such a
 * file again. The header has no field for the form or the element type, so `layoutOf` finds both
 * from the file's length before an image is created. `transferRows` serves both directions, with
 * the transfer function as the only difference. Failures come back as a `Complaint`, and a new
 * file takes the old one's place only at the final commit.
 */
#include "extensions/processing/spectan/data_file.h"

#include "extensions/processing/spectan/geometry.h"
#include "platform/kernel/file.h"

#include <bit>

namespace qv::spectan {
namespace {

static_assert(std::endian::native == std::endian::little, "Words and rows go to the file unconverted.");

constexpr const char* kNoMemory = "There is not enough memory";
constexpr const char* kDamaged = "It is damaged, or is no FFT data file";

/// The width and the height.
using Header = std::array<int16_t, 2>;

struct RowLayout {
    int pixels;
    PixelType type;
};

bool isTransformLength(int length)
{
    // Header words are signed 16-bit, so 16384 is the largest length that passes; zero, one and
    // negative values fail the first test.
    return length >= 2 && std::has_single_bit<unsigned>(length);
}

/// The rows that fill the file exactly, so that a header cannot ask for more memory than its file takes.
std::optional<RowLayout> layoutOf(const Header& header, int64_t dataSize)
{
    const auto [width, height] = header;
    if (!isTransformLength(width) || !isTransformLength(height))
        return std::nullopt;
    // A width of 256 means 129 elements in the half form or 256 in the full one. A complex element
    // takes two pixels, so the rows tried are 258 and 512 pixels long.
    for (const int elements : {width / 2 + 1, int{width}}) {
        for (const PixelType type : {IMT_GRAY12, IMT_FLOAT}) {
            const int pixels = 2 * elements;
            if (pixels <= kMaxImageSide && std::cmp_equal(lineBytes(type, pixels) * height, dataSize))
                return RowLayout{pixels, type};
        }
    }
    return std::nullopt;
}

/// `transfer` is `readFile` or `writeFile`.
bool transferRows(HFILE file, const Instance& spectrum, auto transfer)
{
    for (int y = 0; y < spectrum.height(); ++y) {
        const std::span<uint8_t> row = spectrum.line<uint8_t>(y);
        if (transfer(file, row.data(), row.size()) != spectrum.pitch())
            return false;
    }
    return true;
}

} // namespace

Complaint writeDataFile(ImageId spectrum, std::string_view path)
{
    const OpenInstance rows(spectrum, IMA_READ);
    if (!rows)
        return kNoMemory;
    const Geometry size(spectrum);
    const Header header{size.width, size.height};

    FileReplacement replacement(path);
    File file(openFile(replacement.path(), FileMode::Create));
    // The chain stops at the first failure. Closing comes before the commit, so that a write error
    // reported only on closing still keeps the old file.
    const bool written = file && writeFile(file.get(), header.data(), sizeof header) == sizeof header &&
                         transferRows(file.get(), rows, writeFile) && closeFile(file.take()) &&
                         replacement.commit();
    return written ? Complaint() : lastFileError();
}

LoadedSpectrum readDataFile(std::string_view path)
{
    const File file(openFile(path, FileMode::Read));
    if (!file)
        return {{}, lastFileError()};

    const int64_t length = seekFile(file.get(), 0, SeekOrigin::End);
    Header header{};
    if (seekFile(file.get(), 0) != 0 || readFile(file.get(), header.data(), sizeof header) != sizeof header)
        return {{}, kDamaged};
    const std::optional<RowLayout> layout = layoutOf(header, length - int64_t{sizeof header});
    if (!layout)
        return {{}, kDamaged};

    OwnedImage image = createImage(layout->pixels, header[1], layout->type);
    const OpenInstance rows(image.get(), IMA_READWRITE);
    if (!rows)
        return {{}, kNoMemory};
    if (!transferRows(file.get(), rows, readFile))
        return {{}, kDamaged};
    return {std::move(image), {}};
}

} // namespace qv::spectan
