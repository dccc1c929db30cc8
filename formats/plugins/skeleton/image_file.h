// The skeleton of a plug-in. A format derives a reader and a writer from the classes here and defines
// `openReader` and `openWriter`; the skeleton supplies the exports, the handles and the counting of lines.
#pragma once

#include "formats/access/input.h"
#include "formats/access/output.h"
#include "formats/plugins/skeleton/request.h"
#include "formats/plugins/skeleton/samples.h"

#include <memory>
#include <optional>

namespace qv::formats {

/// An open file. What a format does not override is refused.
class ImageFile {
public:
    virtual ~ImageFile() = default;
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    virtual void readLines(uint8_t* /*lines*/, int /*count*/) { fail(IFFERR_BADHANDLE); }
    virtual void writeLines(const uint8_t* /*lines*/, int /*count*/) { fail(IFFERR_BADHANDLE); }
    virtual void seek(int /*line*/) { fail(IFFERR_BADHANDLE); }
    /// Answers `IFFC_LINEBYTES`.
    virtual void control(const Request& request);
    virtual void close() = 0;

    void noteError(IffError error) { lastError_ = error; }
    /// Tells the file the mode of its `IFFOPEN`, without the flags.
    void noteMode(int mode) { mode_ = mode; }

protected:
    explicit ImageFile(ImageFileDesc& desc) : desc_(desc), image_(desc) {}

    /// The distance between the caller's lines: by default that of the image's samples in the layout.
    virtual size_t lineBytes() const;

    size_t width() const { return image_.width; }
    void chooseLayout(const Request& request);

    /// Runs one step of a transfer. If it fails, so does every later one until `failure_` is cleared,
    /// since the coder's place in the file is lost.
    template <class Step>
    void attempt(Step&& step)
    {
        if (failure_ == IFF_OK)
            failure_ = errorOf(step);
        repeatFailure();
    }
    void repeatFailure() const { require(failure_ == IFF_OK, failure_); }

    ImageFileDesc& desc_; ///< the caller's, which the caller may change
    ImageFileDesc image_; ///< the file's own copy
    SampleLayout layout_ = IFFLAYOUT_SCALED;
    int line_ = 0;
    int mode_ = IFFMODE_READ;
    IffError lastError_ = IFF_OK;
    IffError failure_ = IFF_OK;
};

class Reader : public ImageFile {
public:
    void readLines(uint8_t* lines, int count) override;
    void seek(int line) override;

protected:
    using ImageFile::ImageFile;

    /// Makes this the image, at its first line, and tells the caller. Refuses sides as `requireImageSize`.
    void describe(int64_t width, int64_t height, ColorClass colorClass, int bits, Compression compression,
                  LineOrder order = IFFORDER_TOPDOWN);

    /// Delivers line `line_` in the caller's layout.
    virtual void readLine(ByteSpan line) = 0;

    /// Goes to a line at or before `line` from which reading can go on, and answers it; the skeleton
    /// reads forward from there. By default it stays where it is if that will do, and else rewinds.
    virtual std::optional<int> reposition(int line);

    /// Goes back to the first line, if the format can.
    virtual bool rewind() { return false; }
};

class Writer : public ImageFile {
public:
    void writeLines(const uint8_t* lines, int count) override;

protected:
    /// Refuses sides outside 1 to 32,767.
    explicit Writer(ImageFileDesc& desc);

    /// Takes line `line_` in the caller's layout.
    virtual void writeLine(ByteView line) = 0;

    /// Completes the image with lines of zeros, for a format that cannot hold a part of one.
    void writeMissingLines();
};

/// A reader whose file comes through the bounded `Input`.
class FileReader : public Reader {
public:
    void close() override { in_.close(); }

protected:
    FileReader(const Location& location, ImageFileDesc& desc) : Reader(desc), in_(location) {}

    /// Runs an action that reads elsewhere in the file, and comes back however it ends.
    template <class Action>
    void aside(Action&& action)
    {
        const int64_t place = in_.position();
        const IffError error = errorOf(action);
        if (const IffError lost = errorOf([&] { in_.seek(place); }))
            failure_ = lost;
        require(error == IFF_OK, error);
    }

    Input in_;
};

/// A writer whose file goes through an `Output`.
class FileWriter : public Writer {
public:
    void close() override;

protected:
    FileWriter(const Location& location, ImageFileDesc& desc) : Writer(desc), out_(location) {}

    /// Writes what follows the lines, and what was not known before them.
    virtual void finish() {}

    Output out_;
};

bool isImageSize(int64_t width, int64_t height);
/// For a file's image: a side below 1 is no image of the format (`IFFERR_NOTFORMAT`), and one beyond 32,767
/// is out of range (`IFFERR_BADARG`), which callers can tell a person as an image too large.
void requireImageSize(int64_t width, int64_t height);

/// Whether a sample of the class is one value, rather than a part of a colour.
constexpr bool hasOneSample(ColorClass colorClass)
{
    return colorClass == IFFCL_BILEVEL || colorClass == IFFCL_GRAY || colorClass == IFFCL_PALETTE;
}

/// None, the default or run lengths: what the formats with a simple coding accept.
constexpr bool isSimple(Compression compression)
{
    return compression == IFFCOMP_NONE || compression == IFFCOMP_DEFAULT || compression == IFFCOMP_RLE;
}

/// Defined by each plug-in.
std::unique_ptr<ImageFile> openReader(const Location& location, ImageFileDesc& desc);
/// Defined by each plug-in, which refuses an image that it cannot write before it touches the file.
std::unique_ptr<ImageFile> openWriter(const Location& location, ImageFileDesc& desc, bool append);

} // namespace qv::formats
