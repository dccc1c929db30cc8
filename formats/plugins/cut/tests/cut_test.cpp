/*
 * Checks the CUT plug-in through its file handles, comparing images and their palette files byte
 * by byte. Some tests save a picture and look at what was stored; others store files by hand, with
 * wrong lengths or counts, and expect a given error. The palette tests rely on the palette file
 * lying beside the image in the test's own directory.
 */
#include "formats/testing/files.h"
#include "platform/kernel/memory.h"

namespace qv::test {
namespace {

class Cut : public FormatTest {
protected:
    Cut() : FormatTest("FMTCUT.DLL", "image.cut") {}
};

Bytes header(int width, int height)
{
    return le16(width) + le16(height) + le16(0);
}

TEST_F(Cut, ALineIsARecordOfPackets)
{
    // Each pair is a line and its record, whose first two bytes are the length of the rest. A
    // packet holds at most 127 samples, so 200 equal ones become runs of 127 and 73, 0xFF and
    // 0xC9. In the last case 128 mixed samples become literals of 127 and 1, and the length is 128
    // + 2 + 2 + 1 = 133.
    const std::pair<Bytes, Bytes> cases[] = {
        {{5, 5, 7}, {5, 0, 0x82, 5, 1, 7, 0}},
        {{9}, {3, 0, 1, 9, 0}},
        {Bytes(200, 4), {5, 0, 0xFF, 4, 0xC9, 4, 0}},
        {repeated({1, 2}, 64) + Bytes{3, 3},
         Bytes{133, 0, 127} + repeated({1, 2}, 63) + Bytes{1, 1, 2, 0x82, 3, 0}},
    };
    for (const auto& [line, record] : cases) {
        const int width = static_cast<int>(line.size());
        ASSERT_EQ(save({width, 2, IFFCL_GRAY, 8, line + line}), IFF_OK);
        EXPECT_EQ(stored(), header(width, 2) + record + record);
        EXPECT_EQ(load().lines, line + line);
        EXPECT_EQ(load().colorClass, IFFCL_GRAY);
    }
}

TEST_F(Cut, PackedSamplesAreStoredAByteEach)
{
    for (const int bits : {1, 4}) {
        OpenFile file = create({2, 2, IFFCL_GRAY, bits});
        file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_PACKED);
        EXPECT_EQ(file.write({0x92, 0, 0x43, 0}, 2), IFF_OK);
        EXPECT_EQ(file.close(), IFF_OK);
        // Each line takes two bytes here. At 1 bit, 0x92 starts with 1, 0 and 0x43 with 0, 1,
        // stored as 255 for 1. At 4 bits the halves 9, 2 and 4, 3 are stored as they are.
        EXPECT_EQ(load().lines, bits == 1 ? Bytes({255, 0, 0, 255}) : Bytes({9, 2, 4, 3}));
    }
}

TEST_F(Cut, PaletteEntriesDoNotCrossBlocks)
{
    const Picture picture = samplePicture(IFFCL_PALETTE, 8);
    // 78 entries are the most that fit into the first block, so they make the smallest file; 256
    // take four blocks.
    for (const int entries : {78, 256}) {
        ASSERT_EQ(
            save(picture, [&](OpenFile& file) { file.control(IFFC_PALETTE | IFFC_SIZEQUERY, 3 * entries); }),
            IFF_OK);
        const Bytes file = text(directory_.read("image.pal"));
        EXPECT_EQ(file.size(), entries == 78 ? 512 : 2048);
        EXPECT_EQ(slice(file, 0, 46), text("AH") + le16(0xE3) + le16(0) + le16(10) + le32(0) +
                                          le16(entries - 1) + repeated(le16(255), 3) + Bytes(20) +
                                          repeated(le16(5), 3));
        if (entries == 256) { // entry 78 + 85 + 85
            EXPECT_EQ(slice(file, 1536, 6), le16(221) + le16(221) + le16(109));
        }
        EXPECT_EQ(load().colorClass, IFFCL_PALETTE);
        EXPECT_EQ(load().palette, slice(picture.palette, 0, 3 * entries));
    }
}

TEST_F(Cut, ThePaletteFileTakesOnlyTheExtensionsPlace)
{
    directory_.write("a.b/other", "");
    const Picture picture{1, 1, IFFCL_PALETTE};
    // The only dot is in the directory's name, so the extension must be added after `image` and
    // not replace what follows that dot.
    EXPECT_EQ(
        OpenFile(plugIn_, directory_ / "a.b/image", picture).control(IFFC_PALETTE, 0, 0, Bytes(768).data()),
        IFF_OK);
    EXPECT_EQ(directory_.read("a.b/image.pal").size(), 2048);
    // Here the palette file would be the image file itself.
    EXPECT_EQ(OpenFile(plugIn_, directory_ / "image.pal", picture).error, IFFERR_UNSUPPORTED);
}

TEST_F(Cut, APaletteFileIsNotBelieved)
{
    store(header(1, 1));
    // The length is given because the text contains zeros. The last two bytes claim 65536 entries.
    const std::string start("AH\0\0\0\0\x0A\0\0\0\0\0\xFF\xFF", 14);
    directory_.write("image.pal", start + std::string(9000, '\7'));
    // Only 256 entries come back, and of each 16-bit component, 0x0707, only the low byte.
    EXPECT_EQ(open().item(IFFC_PALETTE), Bytes(768, 7));
    directory_.write("image.pal", start + std::string(600, '\7'));
    // Opening needs only the header, so the short file shows up when the colours are read.
    EXPECT_EQ(open().control(IFFC_PALETTE, 0, 0, Bytes(768).data()), IFFERR_READ);
    directory_.write("image.pal", std::string(600, 'A'));
    // Without the signature the file is no palette, and the image opens as gray.
    EXPECT_EQ(open().desc.colorClass, IFFCL_GRAY);
}

TEST_F(Cut, AMemoryFileHasNoPalette)
{
    MemFileDesc memory;
    FileAccessBlock block{.memoryFile = &memory};
    ImageFileDesc desc{plugIn_, 1, 1, IFFCL_PALETTE, 8, IFFCOMP_RLE};
    // A palette image cannot even be opened for writing, as its colours would have nowhere to go.
    // A gray one can, but still refuses a palette.
    EXPECT_EQ(TOVIFFOPEN(&desc, &block, IFFMODE_WRITE | IFFMODE_ACCESSBLOCK), IFFERR_UNSUPPORTED);
    desc.colorClass = IFFCL_GRAY;
    ASSERT_EQ(TOVIFFOPEN(&desc, &block, IFFMODE_WRITE | IFFMODE_ACCESSBLOCK), IFF_OK);
    EXPECT_EQ(TOVIFFCONTROL(&desc, IFFC_PALETTE, 0, 0, Bytes(768).data()), IFFERR_UNSUPPORTED);
    EXPECT_EQ(TOVIFFCONTROL(&desc, IFFC_TITLE, 0, 0, nullptr), IFFERR_BADARG);
    TOVIFFCLOSE(&desc);
    // The image's memory outlives the handle, so the test frees it.
    GlobalFree(handleFrom<HGLOBAL>(memory.data));
}

TEST_F(Cut, SeeksBothWaysInThePlainReadingModeOnly)
{
    ASSERT_EQ(save({1, 3, IFFCL_GRAY, 8, {0, 1, 2}}), IFF_OK);
    OpenFile file(plugIn_, path_, IFFMODE_READ);
    // The order goes forward over unread lines, back to the start, and on to the next line.
    for (const uint8_t line : {2, 0, 1}) {
        EXPECT_EQ(file.seek(line), IFF_OK);
        EXPECT_EQ(file.read(), Bytes{line});
    }
    EXPECT_EQ(open().seek(1), IFFERR_BADHANDLE);
    EXPECT_EQ(create({1, 3, IFFCL_GRAY, 8}).seek(1), IFFERR_BADHANDLE);
}

TEST_F(Cut, RefusesRecordsThatDoNotFitTheLine)
{
    // The first run has 3 samples for a line of 2, the second record gives only 1, and the third
    // ends in the middle of its literal.
    for (const Bytes& record : {Bytes{3, 0, 0x83, 1, 0}, Bytes{3, 0, 1, 1, 0}, Bytes{2, 0, 2, 1, 1, 0}})
        EXPECT_EQ(errorReading(header(2, 1) + record), IFFERR_READ);
    // The width itself is refused, with another error than a bad record; no record even follows.
    EXPECT_EQ(errorReading(header(40000, 1)), IFFERR_BADARG);
}

TEST_F(Cut, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_PALETTE, 8));
}

} // namespace
} // namespace qv::test
