/*
 * Finds the plug-in for a file by looking at its bytes. TOVIFFIDENTIFY turns a name or a block
 * into a location, and identify copies the head of the file and runs the tests of kTests in order
 * until one matches. Two of the tests also read on in the file. A read that fails within a test
 * means no match, while a file that cannot be opened or is shorter than the head gives null.
 */
#include "formats/access/input.h"
#include "formats/library/memory_files.h"

#include <array>

namespace qv::formats {
namespace {

using namespace std::string_view_literals;

constexpr size_t kHeadSize = 20;

bool isOneOf(int value, std::initializer_list<int> choices)
{
    return std::ranges::find(choices, value) != choices.end();
}

bool startsWith(ByteView head, std::string_view signature)
{
    return asText(head).starts_with(signature);
}

bool isSunRaster(ByteView head, Input& /*file*/)
{
    // The depth is a big-endian 32-bit field, of which only the lowest byte is looked at.
    const int depth = head[15];
    return startsWith(head, "\x59\xA6\x6A\x95") && isOneOf(depth, {1, 8, 24});
}

bool isTiff(ByteView head, Input& /*file*/)
{
    // The suffix keeps the zero byte in the signature. As plain literals these would end before
    // it, and any file starting with MM would pass for TIFF.
    return startsWith(head, "II*\0"sv) || startsWith(head, "MM\0*"sv);
}

bool isGif(ByteView head, Input& /*file*/)
{
    return startsWith(head, "GIF8");
}

bool isPcx(ByteView head, Input& /*file*/)
{
    const int maker = head[0], version = head[1], encoding = head[2], bits = head[3];
    return (maker == 10 && version <= 5 && encoding == 1 && bits <= 16) ||
           startsWith(head, "\xB1\x68\xDE\x3A");
}

bool isBmp(ByteView head, Input& /*file*/)
{
    return startsWith(head, "BM") || startsWith(head, "BA");
}

bool isJpeg(ByteView head, Input& /*file*/)
{
    // Bytes 4 and 5 hold the length of the segment and are not compared.
    return startsWith(head, "\xFF\xD8\xFF\xE0") && startsWith(head.subspan(6), "JFIF");
}

bool isTga(ByteView head, Input& /*file*/)
{
    const int mapType = head[1], imageType = head[2], depth = head[16];
    // There is no signature at the start, so several fields must be plausible together: without a
    // colour map, the five bytes that describe one must be zero.
    const bool describesNoMap = startsWith(head.subspan(3), "\0\0\0\0\0"sv);
    return (mapType == 1 || (mapType == 0 && describesNoMap)) && isOneOf(imageType, {1, 2, 3, 9, 10, 11}) &&
           depth <= 32;
}

bool isEps(ByteView head, Input& /*file*/)
{
    return startsWith(head, "%!PS-Ado");
}

/// The format has no signature: the packets of the first line must add up to its width and its length.
bool isCut(ByteView head, Input& file)
{
    constexpr int kFirstPacket = 8, kRunFlag = 0x80;
    if (little16(head, 4) != 0)
        return false;

    // The length at byte 6 covers the packets only. A width of 10 and a length of 3 fit the
    // packets 8A 07 00: a run of ten pixels, then the closing zero at byte 10, after which the
    // position is 11, equal to 8 + 3.
    const int64_t end = kFirstPacket + little16(head, 6);
    int pixels = 0;
    for (file.seek(kFirstPacket); file.position() < end;) {
        const int packet = file.byte();
        const int count = packet & ~kRunFlag;
        if (count == 0)
            return pixels == little16(head) && file.position() == end;
        pixels += count;
        // A run is followed by one value for all its pixels, other packets by a byte for each
        // pixel.
        file.take(packet & kRunFlag ? 1 : count);
    }
    return false;
}

bool isPict(ByteView /*head*/, Input& file)
{
    constexpr int kFirstOpcode = 522, kVersion1 = 0x1101, kVersionOpcode = 0x0011, kVersion2 = 0x02FF;
    file.seek(kFirstOpcode);
    int word = file.big16();
    // Words up to 255 are passed over until the version opcode turns up. In a file of nothing
    // else, the read past the end throws and so ends the loop.
    while (word <= UINT8_MAX && word != kVersionOpcode)
        word = file.big16();
    // Version 1 has its opcode and number in one word, version 2 in two.
    return word == kVersion1 || (word == kVersionOpcode && file.big16() == kVersion2);
}

struct Test {
    bool (*matches)(ByteView head, Input& file);
    const char* plugIn;
};

// The first match wins. The two tests that read on in the file stand last and run only when the
// head alone has decided nothing.
constexpr Test kTests[] = {
    {isSunRaster, "FMTRAS.DLL"}, {isTiff, "FMTTIFF.DLL"}, {isGif, "FMTGIF.DLL"}, {isPcx, "FMTPCX.DLL"},
    {isBmp, "FMTBMP.DLL"},       {isJpeg, "FMTJPEG.DLL"}, {isTga, "FMTTGA.DLL"}, {isEps, "FMTEPS.DLL"},
    {isCut, "FMTCUT.DLL"},       {isPict, "FMTPICT.DLL"},
};

const char* identify(const Location& location)
{
    Input file(location);
    std::array<uint8_t, kHeadSize> head;
    // The head is copied because the view into the buffer is lost as soon as a test reads from the
    // file.
    std::ranges::copy(file.takeAt(0, kHeadSize), head.begin());

    for (const Test& test : kTests) {
        bool matches = false;
        // The error is dropped on purpose: matches is then still false, and the next test gets its
        // turn.
        errorOf([&] { matches = test.matches(head, file); });
        if (matches)
            return test.plugIn;
    }
    return nullptr;
}

} // namespace
} // namespace qv::formats

const char* TOVIFFIDENTIFY(const void* nameOrBlock, int16_t isName)
{
    using namespace qv::formats;
    if (!nameOrBlock)
        return nullptr;

    // The completed procedures go into a copy and leave the caller's block unchanged. The location
    // still points to that block, where DM_OPEN looks for the memory file.
    const Location location =
        isName ? Location::onDisk(static_cast<const char*>(nameOrBlock))
               : Location{nameOrBlock, completed(*static_cast<const FileAccessBlock*>(nameOrBlock))};
    const char* plugIn = nullptr;
    errorOf([&] { plugIn = identify(location); });
    return plugIn;
}
