#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Ras : public FormatTest {
protected:
    Ras() : FormatTest("FMTRAS.DLL", "image.ras") {}
};

constexpr std::pair<ColorClass, int> kKinds[] = {
    {IFFCL_BILEVEL, 1}, {IFFCL_GRAY, 8}, {IFFCL_PALETTE, 8}, {IFFCL_RGB, 8}};

Bytes header(int width, int height, int depth, int type, int mapSize = 0)
{
    return be32(0x59A66A95) + be32(width) + be32(height) + be32(depth) + be32(0) + be32(type) +
           be32(mapSize > 0) + be32(mapSize);
}

TEST_F(Ras, OtherProgramsReadWhatWeWrite)
{
    for (const auto& [colorClass, bits] : kKinds) {
        expectReadAlike(samplePicture(colorClass, bits, IFFCOMP_NONE),
                        {"rasttopnm $FILE", "convert $FILE -depth 8 ppm:-"});
        // ImageMagick misreads coded rows with padding, netpbm's too.
        expectReadAlike(samplePicture(colorClass, bits, IFFCOMP_RLE), {"rasttopnm $FILE"});
        EXPECT_EQ(load().colorClass, colorClass);
    }
}

TEST_F(Ras, ReadsWhatOtherProgramsWrite)
{
    for (const ColorClass colorClass : {IFFCL_GRAY, IFFCL_PALETTE, IFFCL_RGB})
        expectToRead(samplePicture(colorClass, 8),
                     {"pnmtorast -standard", "pnmtorast -rle", "convert - sun:-"});
    // netpbm spoils the last byte of a row of bits that does not fill it.
    expectToRead(samplePicture(IFFCL_BILEVEL, 1, IFFCOMP_RLE, 296),
                 {"convert - pbm:- | pnmtorast -rle", "convert - sun:-"});
}

TEST_F(Ras, ARunMayCrossLinesButNotASeek)
{
    OpenFile file = open(header(2, 3, 8, 2) + Bytes{0x80, 0, 0x80, 3, 7, 1});
    EXPECT_EQ(file.read(2), Bytes({0x80, 7, 7, 7}));
    EXPECT_EQ(file.seek(0), IFF_OK);
    EXPECT_EQ(file.read(3), Bytes({0x80, 7, 7, 7, 7, 1}));
}

TEST_F(Ras, RefusesBadFiles)
{
    const Bytes filler(2000);
    EXPECT_EQ(errorReading(filler), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(header(-1, 1, 8, 1) + filler), IFFERR_BADARG); // 4,294,967,295 wide
    for (const Bytes& start : {header(1, 1, 16, 1), header(1, 1, 8, 4), header(1, 1, 8, 1, 771)})
        EXPECT_EQ(errorReading(start + filler), IFFERR_BADTYPE);
    EXPECT_EQ(create({1, 1, IFFCL_GRAY, 4}).error, IFFERR_BADHANDLE);
}

TEST_F(Ras, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_RGB, 8, IFFCOMP_RLE, 301, 160));
}

} // namespace
} // namespace qv::test
