/*
 * Runs netpbm, ImageMagick and poppler tools on files and turns what they print into pixels. Each
 * picture takes the same path: a command goes to readThrough, which runs it, and parseNetpbm
 * decodes the output with HeaderReader. A failure is reported to gtest without ending the test, so
 * callers may get an empty picture back.
 */
#include "testing/read_back.h"

#include "platform/kernel/text.h"
#include "testing/scratch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// The header's numbers, past the white space and comments before each.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view file) : file_(file) {}

    /// -1 when there is none, or when it is beyond any picture's size.
    int number()
    {
        skipBlanks();
        const size_t start = at_;
        // The value stops growing at kTooLarge, so no row of digits can overflow it: 1048575 is
        // the largest number accepted.
        int64_t value = 0;
        while (at_ < file_.size() && std::isdigit(static_cast<unsigned char>(file_[at_])))
            value = std::min<int64_t>(value * 10 + (file_[at_++] - '0'), kTooLarge);
        return at_ > start && value < kTooLarge ? static_cast<int>(value) : -1;
    }

    /// The samples start after the one white-space character that ends the header.
    std::string_view samples() const
    {
        // at_ stands on the white-space character itself. Being below the size, it leaves at_ + 1
        // a valid start even when no samples follow.
        return at_ < file_.size() ? file_.substr(at_ + 1) : std::string_view{};
    }

private:
    static constexpr int64_t kTooLarge = 1 << 20;

    void skipBlanks()
    {
        while (at_ < file_.size() &&
               (std::isspace(static_cast<unsigned char>(file_[at_])) || file_[at_] == '#')) {
            // Stops on the line's end, which the next round skips as white space. A comment
            // without one runs to the end of the file.
            if (file_[at_] == '#')
                at_ = std::min(file_.find('\n', at_), file_.size());
            else
                ++at_;
        }
    }

    std::string_view file_;
    // Starts behind the two characters of "P5" or "P6", which parseNetpbm checks first.
    size_t at_ = 2;
};

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

/// What the command writes as netpbm on its standard output.
ReadPicture readThrough(const std::string& command)
{
    // Messages of the tool are dropped, as only its standard output is the picture.
    const CommandResult result = runCommand(command + " 2>/dev/null");
    EXPECT_EQ(result.exitCode, 0) << command;
    ReadPicture picture = parseNetpbm(result.output);
    EXPECT_FALSE(picture.pixels.empty()) << command << " gave no picture";
    return picture;
}

} // namespace

COLORREF ReadPicture::colourAt(int x, int y) const
{
    // x and y must lie inside the picture; nothing checks them here.
    const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
    return RGB(static_cast<int>(pixel >> 16), static_cast<int>(pixel >> 8), static_cast<int>(pixel));
}

std::vector<Rgb> ReadPicture::colours() const
{
    std::vector<Rgb> colours;
    colours.reserve(pixels.size());
    for (const uint32_t pixel : pixels)
        colours.push_back({uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    return colours;
}

ReadPicture parseNetpbm(std::string_view file)
{
    const bool colour = file.starts_with("P6");
    if (!colour && !file.starts_with("P5"))
        return {};
    HeaderReader header(file);
    const int width = header.number();
    const int height = header.number();
    const int maximum = header.number();
    const std::string_view samples = header.samples();
    const size_t channels = colour ? 3 : 1;
    // A missing number is -1 and is refused here. `channels` is a size_t, so the product is
    // computed in that type: a colour picture of 2 x 2 needs 12 bytes, and bytes beyond those are
    // ignored.
    if (width <= 0 || height <= 0 || maximum != 255 || samples.size() < channels * width * height)
        return {};

    ReadPicture picture{width, height, {}};
    picture.pixels.reserve(static_cast<size_t>(width) * height);
    for (size_t at = 0; picture.pixels.size() < picture.pixels.capacity(); at += channels) {
        const auto sample = [&](size_t channel) { return uint32_t{uint8_t(samples[at + channel])}; };
        const uint32_t red = sample(0);
        // A gray sample is copied into all three channels: 0x80 becomes 0x808080.
        picture.pixels.push_back(colour ? red << 16 | sample(1) << 8 | sample(2) : red * 0x010101);
    }
    return picture;
}

ReadPicture readWithNetpbm(const std::string& path)
{
    // Every ending but .bmp, in lower case, goes to the TIFF reader.
    const std::string reader = path.ends_with(".bmp") ? "bmptopnm" : "tifftopnm";
    return readThrough(reader + " " + quoted(path));
}

ReadPicture readWithImageMagick(const std::string& path)
{
    return readThrough("convert " + quoted(path) + " -depth 8 ppm:-");
}

int pdfPageCount(const std::string& pdf)
{
    const CommandResult info = runCommand("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    // The line break in the pattern keeps a "Pages:" inside a title or another line from matching.
    const size_t pages = info.output.find("\nPages:");
    if (info.exitCode != 0 || pages == std::string::npos)
        return -1;
    // atoi passes over the blanks after the colon and stops at the line's end.
    return std::atoi(info.output.c_str() + pages + std::strlen("\nPages:"));
}

ReadPicture pdfPage(const std::string& pdf, int number, int pixelsPerInch, Ink ink)
{
    // The same first and last page selects just one, and without an output name pdftoppm writes to
    // standard output. With -gray it writes P5, which parseNetpbm also takes.
    return readThrough(formatText("pdftoppm -r %d -f %d -l %d%s -singlefile %s", pixelsPerInch, number,
                                  number, ink == Ink::Gray ? " -gray" : "", quoted(pdf).c_str()));
}

} // namespace qv::test
