/*
 * Reads and writes the palette file that lies beside an image: a header of 40 bytes, then the
 * colours as three 16-bit numbers each, in blocks of 512 bytes. Reading and writing place the
 * entries by the same rule, so they skip the same gaps. The path is settled on construction, and
 * each operation opens the file anew.
 */
#include "formats/plugins/cut/palette_file.h"

#include "formats/access/input.h"
#include "formats/access/output.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

namespace qv::formats::cut {
namespace {

constexpr std::string_view kExtension = ".pal";
constexpr std::string_view kSignature = "AH";
constexpr int kVersion = 0xE3;
/// The file's type, and the subtype 0.
constexpr int kType = 0x0A;

constexpr size_t kHeaderSize = 40;
constexpr size_t kBlockSize = 512;
constexpr size_t kEntrySize = 6;

/// Where an entry goes that cannot begin before `position`: none crosses into another block.
int64_t entryStart(int64_t position)
{
    const bool fits = position % kBlockSize + kEntrySize <= kBlockSize;
    return fits ? position : static_cast<int64_t>(roundUp(position, kBlockSize));
}

size_t readEntryCount(Input& in)
{
    const ByteView header = in.take(kHeaderSize);
    require(asText(header).starts_with(kSignature) && little16(header, 6) == kType, IFFERR_READ);
    // The header stores the highest index, one less than the count. A stored 65535 would mean
    // 65536 entries and is cut to 256.
    return std::min<size_t>(little16(header, 12) + 1, Palette768{}.size());
}

} // namespace

// The path stays empty if the image has no name or already has the palette's extension.
PaletteFile::PaletteFile(const Location& image)
{
    // An image file with the palette's extension would be overwritten by its own palette.
    if (image.name() && !equalsIgnoringCase(extensionOf(image.name()), kExtension))
        path_ = std::string(withoutExtension(image.name())).append(kExtension);
}

// Failures count as no palette, even an impossible path, except lack of memory, which must not
// pass for a missing file.
size_t PaletteFile::entryCount() const
{
    size_t count = 0;
    const IffError error = errorOf([&] {
        Input in(location());
        count = readEntryCount(in);
    });
    require(error != IFFERR_NOMEMORY, error);
    return count;
}

void PaletteFile::read(ByteSpan colors) const
{
    Input in(location());
    // The caller's buffer may hold fewer colours than the file, or more; what lies beyond `count`
    // is left untouched.
    const size_t count = std::min(readEntryCount(in), colors.size() / sizeof(Rgb));
    for (size_t i = 0; i < count; ++i) {
        in.seek(entryStart(in.position()));
        for (uint8_t& component : colors.subspan(i * sizeof(Rgb), sizeof(Rgb)))
            component = static_cast<uint8_t>(in.little16());
    }
    // The rest of the last block must be there too, so a file cut short within it is refused.
    in.take(roundUp(in.position(), kBlockSize) - in.position());
}

void PaletteFile::write(ByteView colors) const
{
    const int count = static_cast<int>(colors.size() / sizeof(Rgb));
    const int size = 0, board = 0, mode = 0;
    Output out(location());
    out.text(kSignature);
    for (const int number : {kVersion, size, kType, board, mode, count - 1, UINT8_MAX, UINT8_MAX, UINT8_MAX})
        out.little16(number);
    out.extendTo(kHeaderSize);

    for (int i = 0; i < count; ++i) {
        out.extendTo(entryStart(out.position()));
        for (const uint8_t component : colors.subspan(i * sizeof(Rgb), sizeof(Rgb)))
            out.little16(component);
    }
    // 256 entries end at 1584, which makes a file of 2048 bytes.
    out.extendTo(static_cast<int64_t>(roundUp(out.position(), kBlockSize)));
    out.close();
}

Location PaletteFile::location() const
{
    require(isPossible(), IFFERR_UNSUPPORTED);
    return Location::onDisk(path_.c_str());
}

} // namespace qv::formats::cut
