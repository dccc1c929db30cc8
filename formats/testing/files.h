// Image files as tests handle them: made of bytes, read and written through the format library, and
// exchanged with other programs.
#pragma once

#include "common/pixel.h"
#include "formats/library/toviff.h"
#include "testing/scratch.h"

#include <functional>
#include <gtest/gtest.h>

namespace qv::test {

using Bytes = std::vector<uint8_t>;

// Recipes for files: `text("BM") + le32(0) + Bytes{1, 2}`.

Bytes operator+(Bytes first, const Bytes& second);
Bytes text(std::string_view characters);
Bytes le16(int value);
Bytes le32(int64_t value);
Bytes be16(int value);
Bytes be32(int64_t value);
Bytes repeated(const Bytes& bytes, size_t times);
Bytes slice(const Bytes& bytes, size_t start, size_t count = SIZE_MAX);
/// The bytes with those from `start` on replaced.
Bytes patched(Bytes bytes, size_t start, const Bytes& patch);

/// An image with its lines in the order of transfer, by default with narrow samples a byte each.
struct Picture {
    int width = 0;
    int height = 0;
    ColorClass colorClass = IFFCL_GRAY;
    int bits = 8;
    Bytes lines;
    Bytes palette;
    Compression compression = IFFCOMP_DEFAULT;
    LineOrder order = IFFORDER_TOPDOWN;
    SampleLayout layout = IFFLAYOUT_RAW; ///< of the lines, in writing
};

/// Runs of many lengths between stretches of noise; a palette image has colours that all differ.
Picture samplePicture(ColorClass colorClass, int bits, Compression compression = IFFCOMP_DEFAULT,
                      int width = 301, int height = 23);

/// For a lossy format: gray or red rises to the right, green downwards, and blue stays.
Picture smoothPicture(ColorClass colorClass, int width, int height);

/// Between bytes at the same place; 256 when the lengths differ.
int largestDifference(const Bytes& first, const Bytes& second);

/// The picture's lines from the top down.
Bytes topDown(const Picture& picture);

/// What a picture looks like: R, G, B bytes from the top line down.
Bytes colorsOf(const Picture& picture);

/// A file that is open in the format library until the end of the scope.
class OpenFile {
public:
    OpenFile(const char* plugIn, const std::string& path, uint16_t mode = IFFMODE_READLARGE);
    /// For writing an image such as the picture.
    OpenFile(const char* plugIn, const std::string& path, const Picture& picture,
             uint16_t mode = IFFMODE_WRITE);
    ~OpenFile() { close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    IffError control(uint16_t code, int value = 0, int32_t number = 0, const void* data = nullptr);
    /// The 16-bit answer of a control code, or the negated error.
    int word(uint16_t code, int value = 0);
    /// The item of a control code, in a buffer of just the size that the size query answers.
    Bytes item(uint16_t code, int value = 0);
    IffError setResolution(int32_t x, int32_t y);
    /// X and Y, or the negated error alone.
    std::vector<int32_t> resolution();

    /// The next lines; empty on failure, which `error` then tells.
    Bytes read(int count = 1);
    IffError write(const Bytes& lines, int count = 1) { return TOVIFFWRITE(&desc, lines.data(), count); }
    IffError seek(int line) { return TOVIFFSEEK(&desc, line); }
    IffError close();

    ImageFileDesc desc;
    IffError error; ///< of the open, then of the latest read
};

/// A test of one plug-in, with a file of its own in a scratch directory.
class FormatTest : public ::testing::Test {
protected:
    FormatTest(const char* plugIn, const char* fileName) : plugIn_(plugIn), path_(directory_ / fileName) {}

    using Preparation = std::function<void(OpenFile&)>;

    Bytes stored() const;
    void store(const Bytes& bytes) const;
    OpenFile open() const { return {plugIn_, path_}; }
    OpenFile open(const Bytes& bytes) const;
    OpenFile create(const Picture& picture) const { return {plugIn_, path_, picture}; }

    /// Writes a top-down picture in whichever order the format wants; answers the first error.
    IffError save(const Picture& picture, const Preparation& prepare = {}) const;
    Picture load() const;
    /// The first error met in reading all of a file of these bytes.
    IffError errorReading(const Bytes& bytes) const;

    /// Runs a command in the directory, with the file's path in $FILE, and answers what it printed.
    Bytes run(const std::string& command) const;
    /// The colours in the PBM, PGM or PPM file that a command prints.
    Bytes colorsFrom(const std::string& command) const;
    /// Has a command make the file from the picture, which it is given as a PPM file on its input.
    void makeWith(const std::string& command, const Picture& picture) const;

    using Commands = std::initializer_list<const char*>;
    /// Writes the picture, and checks that we and each command, as for `colorsFrom`, see its colours.
    void expectReadAlike(const Picture& picture, Commands readers) const;
    /// Checks that we see the picture's colours in the file that each command makes of it.
    void expectToRead(const Picture& picture, Commands writers) const;

    /// Checks that a full disk or a lack of memory is reported wherever it strikes in writing and reading
    /// the picture, and that a file which is cut short is found out.
    void expectRobust(const Picture& picture) const;

    const char* plugIn_;
    ScratchDirectory directory_;
    std::string path_;
};

} // namespace qv::test
