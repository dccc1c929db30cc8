// Encapsulated PostScript, which is only ever written.
#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"
#include "platform/kernel/text.h"

namespace qv::formats::eps {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kPointsPerInch = 72;

// A comment without text is left out of the header; one with an empty text still prints its
// keyword.
struct Comment {
    uint16_t code;
    const char* keyword;
    std::optional<std::string> text;
};

bool canWrite(const ImageFileDesc& desc)
{
    const bool isColor = desc.colorClass == IFFCL_PALETTE || desc.colorClass == IFFCL_RGB;
    const bool isGray = desc.colorClass == IFFCL_BILEVEL || desc.colorClass == IFFCL_GRAY;
    return isSimple(desc.compression) && (desc.bits == 8 ? isColor || isGray : desc.bits == 1 && isGray);
}

/// Whatever followed a line break in the text would run as PostScript.
std::string commentLine(std::string_view keyword, std::string_view text)
{
    constexpr size_t kLongestLine = 197;
    constexpr uint8_t kDelete = 0x7F;
    // The keyword counts towards the limit and must not be longer than it, or the unsigned
    // subtraction would wrap and nothing would be cut.
    std::string line = std::string(keyword).append(text.substr(0, kLongestLine - keyword.size()));
    // Taking each character as unsigned keeps bytes from 0x80 up; as signed ones they would be
    // below the space and be blanked.
    std::ranges::replace_if(
        line, [](uint8_t c) { return c < ' ' || c == kDelete; }, ' ');
    return line;
}

/// An image of no size could not be drawn.
int points(int pixels, int32_t dotsPerInch)
{
    // The division rounds down: 40 pixels at 144 dots per inch give 20 points, and 1 pixel at 300
    // gives 0, which becomes 1. The resolution must not be zero, which takeResolution ensures.
    return std::max(kPointsPerInch * pixels / dotsPerInch, 1);
}

// Turns each image line into hexadecimal text inside a PostScript program. Nothing of the program
// is printed before the first line arrives, so that texts, palette and resolution can still be set
// on the open file.
class EpsWriter : public FileWriter {
public:
    EpsWriter(const Location& location, ImageFileDesc& desc) : FileWriter(location, desc) {}

    void readLines(uint8_t* /*lines*/, int /*count*/) override { fail(IFFERR_UNSUPPORTED); }
    void seek(int /*line*/) override { fail(IFFERR_UNSUPPORTED); }

    void control(const Request& request) override
    {
        if (const auto comment = std::ranges::find(comments_, request.code(), &Comment::code);
            comment != comments_.end()) {
            require(!request.asksSize(), IFFERR_UNSUPPORTED);
            std::string text;
            // The text goes to a local first, so a request that fails leaves the earlier text in
            // place.
            request.takeText(text);
            comment->text = std::move(text);
            return;
        }
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_PALETTE:
            return colors_.take(request, layout_);
        case IFFC_RESOLUTION:
            return takeResolution(request);
        default:
            return FileWriter::control(request);
        }
    }

    void close() override
    {
        // The base class closes first; an error kept from earlier work is then raised, so that
        // closing does not report success for a damaged file.
        FileWriter::close();
        require(lastError_ == IFF_OK, lastError_);
    }

private:
    void takeResolution(const Request& request)
    {
        const DotsPerInch given = request.takeResolution(resolution_);
        // Both values are checked before either is stored: 72 by 0 is refused and the former
        // resolution stays. A zero would later be a divisor in points().
        require(given.x > 0 && given.y > 0, IFFERR_BADARG);
        resolution_ = given;
    }

    /// Samples of one bit are packed, though their lines lie a byte a pixel apart.
    size_t rowBytes() const { return packedSize(lineBytes(), image_.bits); }

    void print(std::initializer_list<std::string_view> lines)
    {
        for (const std::string_view line : lines) {
            out_.text(line);
            out_.text(kLineEnd);
        }
    }

    void printHexadecimal(ByteView bytes)
    {
        // 39 bytes make 78 digits, so longer rows are spread over several lines: 40 bytes give one
        // of 78 digits and one of 2.
        constexpr size_t kBytesPerLine = 39;
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        while (!bytes.empty()) {
            const size_t count = std::min(bytes.size(), kBytesPerLine);
            const ByteSpan digits = out_.claim(2 * count);
            for (size_t i = 0; i < count; ++i) {
                // The high half comes first, as readhexstring expects: 0x1F becomes "1F".
                digits[2 * i] = kDigits[bytes[i] >> 4];
                digits[2 * i + 1] = kDigits[bytes[i] & 0xF];
            }
            // The first empty string ends the digits, the second leaves a blank line. PostScript
            // skips both when it reads hexadecimal data.
            print({"", ""});
            bytes = bytes.subspan(count);
        }
    }

    void printHeader()
    {
        const int across = points(image_.width, resolution_.x), down = points(image_.height, resolution_.y);
        // Only the second string passes through formatText, so it needs four percent signs to
        // print two.
        print({"%!PS-Adobe-3.0 EPSF-2.0", formatText("%%%%BoundingBox: 0 0 %d %d", across, down)});
        for (const Comment& comment : comments_) {
            if (comment.text)
                print({commentLine(comment.keyword, *comment.text)});
        }
        // This gsave is undone by the grestore that finish() prints.
        print({"%%EndComments", "gsave"});
        for (const auto& [name, value] : {std::pair{"xsize", across},
                                          {"ysize", down},
                                          {"xpos", 0},
                                          {"ypos", 0},
                                          {"xpix", image_.width},
                                          {"ypix", image_.height}})
            print({formatText("/%s %d def", name, value)});
    }

    void printDataProcedure()
    {
        if (image_.colorClass != IFFCL_PALETTE) {
            // The string is exactly one row long, so each call of getdata reads one row; `pop`
            // drops the flag that readhexstring leaves on the stack.
            return print({formatText("/imagedata %zu string def", rowBytes()),
                          "/getdata {currentfile imagedata readhexstring pop} def"});
        }
        print({"/pal <"});
        printHexadecimal(colors_.bytes());
        // Here getdata reads a row of indexes into rawdata and builds the colours in imagedata.
        // For each index it copies three bytes of pal, bytes 6 to 8 for index 2, to rgb_idx and
        // moves that on by 3. Setting rgb_idx to 0 for each row keeps it inside imagedata, which
        // holds three bytes a pixel.
        print({"> def", "/imagedata xpix 3 mul string def", "/rawdata xpix string def",
               "/getdata {currentfile rawdata readhexstring pop", "  /rgb_idx 0 def",
               "  {3 mul pal exch 3 getinterval", "      imagedata exch rgb_idx exch putinterval",
               "      /rgb_idx rgb_idx 3 add def", "  } forall imagedata} def"});
    }

    void printImageStart()
    {
        const bool isColor = image_.colorClass == IFFCL_PALETTE || image_.colorClass == IFFCL_RGB;
        // PostScript counts upwards from the bottom, so the negative height and the offset of ypix
        // put the first row at the top. `false 3` announces one data source with three components
        // a pixel.
        print({formatText("/beginimage {xpix ypix %d [ xpix 0 0 ypix neg 0 ypix] {getdata} %s} def",
                          image_.bits, isColor ? "false 3 colorimage" : "image"),
               "clippath pathbbox pop pop translate", "xsize ysize scale", "beginimage"});
    }

    void writeLine(ByteView line) override
    {
        // A failed line leaves a gap in the data, and the image operator would then read the
        // closing commands as digits. So the first error is raised again for every later line.
        require(lastError_ == IFF_OK, lastError_);
        // What was set by now goes into the program; later texts, palettes or resolutions no
        // longer change it.
        if (line_ == 0) {
            printHeader();
            printDataProcedure();
            printImageStart();
        }
        // One-bit rows use only the front of their line: for 3 pixels the first of three bytes.
        printHexadecimal(line.first(rowBytes()));
    }

    void finish() override
    {
        constexpr int kEndOfTransmission = 4;
        print({"grestore", "showpage"});
        out_.byte(kEndOfTransmission);
    }

    ColorTable colors_;
    DotsPerInch resolution_{kPointsPerInch, kPointsPerInch};
    // The order here is the order in the header, whatever order the texts were given in. Title and
    // date are missing until set; the other two have defaults that a request replaces.
    std::array<Comment, 4> comments_{{{IFFC_TITLE, "%%Title: "},
                                      {IFFC_CREATOR, "%%Creator: ", "TOVIFF 2.0"},
                                      {IFFC_ARTIST, "%%Artist: ", "Tessaro, Inc"},
                                      {IFFC_DATE, "%%CreationDate: "}}};
};

} // namespace
} // namespace qv::formats::eps

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& /*location*/,
                                                                ImageFileDesc& /*desc*/)
{
    fail(IFFERR_UNSUPPORTED);
}

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    // The kind of image is checked before its size, so an image wrong in both reports
    // IFFERR_BADHANDLE.
    require(eps::canWrite(desc), IFFERR_BADHANDLE);
    require(desc.width != 0 && desc.height != 0, IFFERR_BADTYPE);
    return std::make_unique<eps::EpsWriter>(location, desc);
}
