/*
 * Carries pictures between tests, the format library and other programs. A picture is saved
 * through an open file, loaded back, and both sides are reduced to top-down RGB bytes, so that
 * line order, palettes and sample depth do not disturb a comparison. Commands take part through a
 * PPM file in the scratch directory. FormatTest keeps a single path, so whatever saves, stores or
 * makes a file replaces the previous one, and loading refers to the latest.
 */
#include "formats/testing/files.h"

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "testing/faults.h"

#include <random>

namespace qv::test {
namespace {

// Taken from the data and not from width and depth, so it holds for whatever layout the lines
// have. The height must not be zero.
size_t lineSize(const Picture& picture)
{
    return picture.lines.size() / picture.height;
}

Bytes upsideDown(const Picture& picture)
{
    Bytes lines;
    for (int y = picture.height; y-- > 0;)
        lines = std::move(lines) + slice(picture.lines, y * lineSize(picture), lineSize(picture));
    return lines;
}

ImageFileDesc descOf(const char* plugIn, const Picture& picture)
{
    return {plugIn,
            clampToShort(picture.width),
            clampToShort(picture.height),
            picture.colorClass,
            clampToShort(picture.bits),
            picture.compression};
}

/// Writes without allocating, so that only the code under test can run out of memory.
IffError saveLines(OpenFile& file, const Picture& picture)
{
    // The answer is dropped, so a plug-in that refuses the layout does not fail the save by that
    // alone.
    file.control(IFFC_SAMPLELAYOUT, picture.layout);
    IffError error =
        picture.palette.empty() ? IFF_OK : file.control(IFFC_PALETTE, 0, 0, picture.palette.data());
    for (int y = 0; y < picture.height && error == IFF_OK; ++y) {
        // For a bottom-up format of 23 lines, the first one sent is row 22.
        const int row = file.desc.lineOrder == IFFORDER_BOTTOMUP ? picture.height - 1 - y : y;
        error = TOVIFFWRITE(&file.desc, &picture.lines[row * lineSize(picture)], 1);
    }
    // Closes even after a failure, and reports an error of the close if nothing failed before. The
    // first error wins.
    const IffError closed = file.close();
    return error != IFF_OK ? error : closed;
}

} // namespace

// Takes the first operand by value, so a moved one lends its storage and a vector can be added to
// itself.
Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes text(std::string_view characters)
{
    return {characters.begin(), characters.end()};
}

// Keeps the low 16 bits: 0x12345 gives 45 23.
Bytes le16(int value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

// The wide parameter lets unsigned values up to 0xFFFFFFFF through unchanged.
Bytes le32(int64_t value)
{
    return le16(LOWORD(value)) + le16(HIWORD(value));
}

Bytes be16(int value)
{
    return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

Bytes be32(int64_t value)
{
    return be16(HIWORD(value)) + be16(LOWORD(value));
}

Bytes repeated(const Bytes& bytes, size_t times)
{
    Bytes all;
    while (times-- > 0)
        all = std::move(all) + bytes;
    return all;
}

Bytes slice(const Bytes& bytes, size_t start, size_t count)
{
    // A start past the end gives an empty result. Limiting the count to what is left also keeps
    // the default SIZE_MAX from overflowing the sum: 10 bytes from place 3 of 5 give 2.
    start = std::min(start, bytes.size());
    return {bytes.data() + start, bytes.data() + start + std::min(count, bytes.size() - start)};
}

// Does not lengthen the bytes; a patch that runs past their end throws.
Bytes patched(Bytes bytes, size_t start, const Bytes& patch)
{
    for (const uint8_t byte : patch)
        bytes.at(start++) = byte;
    return bytes;
}

Picture samplePicture(ColorClass colorClass, int bits, Compression compression, int width, int height)
{
    Picture picture{width, height, colorClass, bits, {}, {}, compression};
    // The fixed seed gives the same picture on every call, so results of separate saves can be
    // compared.
    std::minstd_rand random(7);
    // Samples wider than 8 bits take two bytes each: 16 bits give (16 + 7) / 8 = 2.
    Bytes pixel(colorClass == IFFCL_RGB ? 3 : (bits + 7) / 8);
    for (int left = width * height; left > 0;) {
        for (uint8_t& byte : pixel)
            byte = static_cast<uint8_t>((random() >> 8) % (1U << std::min(bits, 8)));
        const int kind = static_cast<int>(random() % 200);
        // One draw in 200 gives a run of 280, longer than a packet of 127 can hold, and 29 give 1
        // to 5 pixels. The rest are single. Runs may cross line ends, and the last is cut to fill
        // the picture exactly.
        const int run = std::min(left, kind == 0 ? 280 : kind < 30 ? kind % 5 + 1 : 1);
        picture.lines = std::move(picture.lines) + repeated(pixel, run);
        left -= run;
    }
    for (int i = 0; colorClass == IFFCL_PALETTE && i < 256; ++i) {
        // The factors are odd, so each channel takes all 256 values once and no colour repeats.
        // Entry 1 is 42, 106, 216.
        for (const int factor : {37, 101, 211})
            picture.palette.push_back(static_cast<uint8_t>(i * factor + 5));
    }
    return picture;
}

Picture smoothPicture(ColorClass colorClass, int width, int height)
{
    Picture picture{width, height, colorClass};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rises from 60 and stays below 180: a width of 4 gives 60, 90, 120, 150.
            picture.lines.push_back(static_cast<uint8_t>(60 + 120 * x / width));
            if (colorClass == IFFCL_RGB)
                picture.lines.insert(picture.lines.end(), {static_cast<uint8_t>(60 + 120 * y / height), 90});
        }
    }
    return picture;
}

int largestDifference(const Bytes& first, const Bytes& second)
{
    if (first.size() != second.size())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < first.size(); ++i)
        largest = std::max(largest, std::abs(first[i] - second[i]));
    return largest;
}

Bytes topDown(const Picture& picture)
{
    return picture.order == IFFORDER_BOTTOMUP ? upsideDown(picture) : picture.lines;
}

// RGB samples are passed on unscaled, so those of fewer than 8 bits keep their small values.
Bytes colorsOf(const Picture& picture)
{
    Bytes lines = topDown(picture);
    if (picture.colorClass == IFFCL_RGB)
        return lines;

    // A gray picture ignores its palette, which load() fetches for it as well. A palette picture
    // without colours counts as gray.
    const bool indexed = picture.colorClass != IFFCL_GRAY && !picture.palette.empty();
    Bytes colors;
    for (const int sample : lines) {
        for (int channel = 0; channel < 3; ++channel)
            colors.push_back(indexed ? picture.palette.at(3 * sample + channel)
                                     : static_cast<uint8_t>(sample * 255 / ((1 << picture.bits) - 1)));
    }
    return colors;
}

// The description is initialised before the error, as declared, because the open call fills it.
// Copying is ruled out, so the functions that return an OpenFile build it in the caller's place.
OpenFile::OpenFile(const char* plugIn, const std::string& path, uint16_t mode)
    : desc{plugIn}, error(TOVIFFOPEN(&desc, path.c_str(), mode))
{
}

OpenFile::OpenFile(const char* plugIn, const std::string& path, const Picture& picture, uint16_t mode)
    : desc(descOf(plugIn, picture)), error(TOVIFFOPEN(&desc, path.c_str(), mode))
{
}

// The cast lets one function serve both directions: settings are read from the data, answers are
// written into it.
IffError OpenFile::control(uint16_t code, int value, int32_t number, const void* data)
{
    return TOVIFFCONTROL(&desc, code, static_cast<int16_t>(value), number, const_cast<void*>(data));
}

int OpenFile::word(uint16_t code, int value)
{
    uint16_t answer = 0;
    const IffError failure = control(code, value, 0, &answer);
    // A 16-bit answer cannot be negative, which keeps it apart from a negated error.
    return failure == IFF_OK ? answer : -failure;
}

Bytes OpenFile::item(uint16_t code, int value)
{
    // A failed size query gives a negative number, hence an empty buffer.
    Bytes bytes(std::max(word(code | IFFC_SIZEQUERY, value), 0));
    return control(code, value, 0, bytes.data()) == IFF_OK ? bytes : Bytes{};
}

IffError OpenFile::setResolution(int32_t x, int32_t y)
{
    const int32_t cells[] = {x, y};
    return control(IFFC_RESOLUTION, IFFAXIS_X | IFFAXIS_Y, 0, cells);
}

std::vector<int32_t> OpenFile::resolution()
{
    std::vector<int32_t> cells(2);
    const IffError failure = control(IFFC_RESOLUTION, IFFAXIS_X | IFFAXIS_Y, 0, cells.data());
    return failure == IFF_OK ? cells : std::vector<int32_t>{-failure};
}

Bytes OpenFile::read(int count)
{
    // The line size is asked anew for each read, since the chosen layout can change it. If the
    // query fails the buffer is empty.
    Bytes lines(static_cast<size_t>(std::max(word(IFFC_LINEBYTES), 0)) * count);
    error = TOVIFFREAD(&desc, lines.data(), static_cast<int16_t>(count));
    return error == IFF_OK ? lines : Bytes{};
}

// Called by hand for its answer, which the destructor throws away.
IffError OpenFile::close()
{
    return TOVIFFCLOSE(&desc);
}

Bytes FormatTest::stored() const
{
    return text(readWholeFile(path_).value_or(""));
}

void FormatTest::store(const Bytes& bytes) const
{
    directory_.write(fileNameOf(path_), std::string(bytes.begin(), bytes.end()));
}

OpenFile FormatTest::open(const Bytes& bytes) const
{
    store(bytes);
    return open();
}

IffError FormatTest::save(const Picture& picture, const Preparation& prepare) const
{
    OpenFile file = create(picture);
    if (file.error != IFF_OK)
        return file.error;
    // Runs once the file is open but before the palette and lines, when settings can still apply.
    if (prepare)
        prepare(file);
    return saveLines(file, picture);
}

Picture FormatTest::load() const
{
    OpenFile file = open();
    EXPECT_EQ(file.error, IFF_OK);
    // Must come before the read: raw 5-bit samples stay at 31 at most, where the default layout
    // would stretch them to 255.
    file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_RAW);
    const ImageFileDesc& desc = file.desc;
    const Bytes palette = desc.colorClass == IFFCL_RGB ? Bytes{} : file.item(IFFC_PALETTE);
    const Bytes lines = file.read(desc.height);
    EXPECT_EQ(file.error, IFF_OK);
    return {desc.width, desc.height, desc.colorClass,  desc.bits,
            lines,      palette,     desc.compression, desc.lineOrder};
}

IffError FormatTest::errorReading(const Bytes& bytes) const
{
    OpenFile file = open(bytes);
    if (file.error == IFF_OK)
        file.read(file.desc.height);
    return file.error;
}

// The shell expands $FILE inside the parentheses, which also gather the error output of a whole
// pipeline. A pipeline's exit code is that of its last command.
Bytes FormatTest::run(const std::string& command) const
{
    const CommandResult result = runCommand(formatText(
        "cd '%s' && FILE='%s' && (%s) 2>errors", directory_.path().c_str(), path_.c_str(), command.c_str()));
    EXPECT_EQ(result.exitCode, 0) << command << "\n" << directory_.read("errors");
    return text(result.output);
}

Bytes FormatTest::colorsFrom(const std::string& command) const
{
    // Printing to a file first makes a failure of the command stop the rest. ppmtoppm turns PBM
    // and PGM into PPM, and tail drops the three header lines, leaving bare colours.
    return run(command + " > printed.pnm && ppmtoppm < printed.pnm | pamdepth 255 | tail -n +4");
}

void FormatTest::makeWith(const std::string& command, const Picture& picture) const
{
    const Bytes colors = colorsOf(picture);
    directory_.write(
        "source.ppm",
        formatText("P6\n%d %d\n255\n", picture.width, picture.height).append(colors.begin(), colors.end()));
    run("(" + command + ") < source.ppm > $FILE");
}

void FormatTest::expectReadAlike(const Picture& picture, Commands readers) const
{
    SCOPED_TRACE(formatText("class %d of %d bits, compression %d", picture.colorClass, picture.bits,
                            picture.compression));
    // A failed assertion leaves this function alone; the calling test goes on.
    ASSERT_EQ(save(picture), IFF_OK);
    EXPECT_EQ(colorsOf(load()), colorsOf(picture));
    for (const char* command : readers)
        EXPECT_EQ(colorsFrom(command), colorsOf(picture)) << command;
}

void FormatTest::expectToRead(const Picture& picture, Commands writers) const
{
    for (const char* command : writers) {
        SCOPED_TRACE(formatText("class %d of %d bits by %s", picture.colorClass, picture.bits, command));
        makeWith(command, picture);
        EXPECT_EQ(colorsOf(load()), colorsOf(picture));
    }
}

void FormatTest::expectRobust(const Picture& picture) const
{
    ASSERT_EQ(save(picture), IFF_OK);
    const Bytes whole = stored();

    for (const Fault fault : {Fault::Write, Fault::Allocation}) {
        const int failures = failEach(fault, [&](Failure& failure) {
            // The fault covers the save and not the check after it, which allocates memory too.
            if (failure.during([&] { return save(picture); }) == IFF_OK) {
                EXPECT_TRUE(stored() == whole) << "A failure went unreported.";
            }
        });
        // Without a single failure the loop would have tested nothing.
        EXPECT_GT(failures, 0);
    }

    // A plug-in that just writes has no reading to check.
    if (open().error == IFFERR_UNSUPPORTED)
        return;
    // Allocated outside the faulty stretch and reused in it. The library is called directly there,
    // as OpenFile::read would allocate a buffer of its own.
    Bytes lines = open().read(picture.height);
    const Bytes expected = lines;
    ASSERT_FALSE(expected.empty());
    failEach(Fault::Allocation, [&](Failure& failure) {
        // Keeps lines from an earlier round from passing as freshly read.
        std::ranges::fill(lines, 0);
        const IffError error = failure.during([&] {
            OpenFile file = open();
            return file.error != IFF_OK ? file.error : TOVIFFREAD(&file.desc, lines.data(), file.desc.height);
        });
        // Success must bring the right lines, and an error is excused just when a fault took
        // place.
        EXPECT_TRUE(error == IFF_OK ? lines == expected : failure.happened());
    });
    // For TGA the first two cuts fall inside the header and the third leaves three bytes behind
    // it.
    for (const size_t size : {size_t{0}, size_t{3}, size_t{21}, whole.size() / 5, whole.size() / 2})
        EXPECT_NE(errorReading(slice(whole, 0, size)), IFF_OK) << "cut to " << size << " bytes";
}

} // namespace qv::test
