/*
 * Checks what the format library does whatever the format: its four slots, the size limit,
 * recognition by the first bytes, and memory files. The fixture works through the TGA plug-in, and
 * `identified` stores bytes at `path_` before asking the library for a name. The memory file tests
 * need no fixture: they call the `DM_` procedures directly on a descriptor of their own and free
 * the block themselves.
 */
#include "formats/testing/files.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"

namespace qv::test {
namespace {

class FormatLibrary : public FormatTest {
protected:
    FormatLibrary() : FormatTest("FMTTGA.DLL", "image") {}

    std::string identified(const Bytes& bytes) const
    {
        store(bytes);
        const char* plugIn = TOVIFFIDENTIFY(path_.c_str(), 1);
        // Null, the answer for a file that is not recognised, becomes an empty text that the cases
        // can compare.
        return plugIn ? plugIn : "";
    }
};

TEST_F(FormatLibrary, HoldsFourFilesAndTheirPlugInsUntilTheyClose)
{
    ASSERT_EQ(save({1, 1, IFFCL_GRAY, 8, {7}}), IFF_OK);
    EXPECT_EQ(OpenFile("FMTNONE.DLL", path_).error, IFFERR_BADHANDLE);
    EXPECT_EQ(OpenFile("TOVIMMGR.DLL", path_).error, IFFERR_BADHANDLE);
    EXPECT_EQ(OpenFile(nullptr, path_).error, IFFERR_BADHANDLE);
    EXPECT_EQ(OpenFile(plugIn_, directory_ / "missing").error, IFFERR_OPEN);
    {
        // The failed opens above must not have kept a slot, or these four would not fit.
        OpenFile files[] = {open(), open(), open(), open()};
        EXPECT_EQ(open().error, IFFERR_NOSLOT);

        // Copied while the file is open, so it still names the slot after `files[1]` has closed.
        ImageFileDesc closed = files[1].desc;
        EXPECT_EQ(files[1].close(), IFF_OK);
        EXPECT_EQ(TOVIFFSEEK(&closed, 0), IFFERR_BADHANDLE);
        EXPECT_EQ(TOVIFFCLOSE(&closed), IFFERR_BADHANDLE);

        // The freed slot goes to the next file; the closed descriptor no longer reaches it.
        OpenFile next = open();
        EXPECT_EQ(files[1].close(), IFFERR_BADHANDLE);
        EXPECT_EQ(files[1].control(IFFC_PAGECOUNT), IFFERR_BADHANDLE);
        // The copy starts out naming the slot of `files[2]`. The failed open must break that tie,
        // or the close below would shut `files[2]`, which is read afterwards.
        ImageFileDesc failed = files[2].desc;
        EXPECT_EQ(TOVIFFOPEN(&failed, path_.c_str(), IFFMODE_READLARGE), IFFERR_NOSLOT);
        EXPECT_EQ(TOVIFFCLOSE(&failed), IFFERR_BADHANDLE);
        EXPECT_EQ(next.read(), Bytes{7});
        EXPECT_EQ(files[2].read(), Bytes{7});
        EXPECT_EQ(files[3].read(), Bytes{7});
    }
    EXPECT_FALSE(GetModuleHandle(plugIn_));
}

TEST_F(FormatLibrary, OnlyThePlainReadingModeLimitsTheSize)
{
    for (const auto& [width, height] : {std::pair{8192, 1}, {8193, 1}, {1, 8193}}) {
        ASSERT_EQ(save({width, height, IFFCL_GRAY, 8, Bytes(width * height)}), IFF_OK);
        // In the third case the width is 1, and the 8193 lines are what exceeds the limit.
        EXPECT_EQ(OpenFile(plugIn_, path_, IFFMODE_READ).error, width == 8192 ? IFF_OK : IFFERR_UNSUPPORTED);
        // The low bits of this mode equal `IFFMODE_READ`, so the limit has to depend on the whole
        // value.
        EXPECT_EQ(OpenFile(plugIn_, path_, IFFMODE_PRIVATE).error, IFF_OK);
    }
}

TEST_F(FormatLibrary, IdentifiesAFileByItsStart)
{
    const Bytes rest(20, 0x77), tga = Bytes{0, 0, 2} + Bytes(17), pict = Bytes(522, 0x77);
    // Changing the first word from 5 to 6, or the word at offset 6 from 6 to 7, is enough to lose
    // the recognition.
    const Bytes cut = le16(5) + le16(9) + le16(0) + le16(6) + Bytes{0x83, 1, 2, 1, 2, 0} + rest;
    const std::pair<Bytes, const char*> cases[] = {
        {be32(0x59A66A95) + Bytes(8) + be32(24) + rest, "FMTRAS.DLL"},
        {be32(0x59A66A95) + Bytes(8) + be32(32) + rest, ""},
        {text("MM") + be16(42) + rest, "FMTTIFF.DLL"},
        {text("GIF8") + Bytes(16), "FMTGIF.DLL"},
        {text("GIF8") + Bytes(15), ""},
        {patched(tga, 0, {10, 1, 1}), "FMTPCX.DLL"},
        {le32(987654321) + rest, "FMTPCX.DLL"},
        {text("BA") + rest, "FMTBMP.DLL"},
        {be32(0xFFD8FFE1) + be16(9) + text("Exif") + rest, ""},
        {tga, "FMTTGA.DLL"},
        {patched(tga, 5, {1}), ""},
        {text("%!PS-Ado") + rest, "FMTEPS.DLL"},
        {cut, "FMTCUT.DLL"},
        {patched(cut, 6, le16(7)), ""},
        {patched(cut, 0, le16(6)), ""},
        {pict + be16(0x1101), "FMTPICT.DLL"},
        {pict + Bytes(4) + be32(0x001102FF), "FMTPICT.DLL"},
        {pict + be32(0x00110200), ""},
    };
    // Taken by reference, so that the pointer difference gives the index of a failing case.
    for (const auto& each : cases)
        EXPECT_EQ(identified(each.first), each.second) << &each - cases;
}

TEST(MemoryFile, GrowsToFitAndEndsUpWithTheCaller)
{
    MemFileDesc desc;
    const FileAccessBlock block{.memoryFile = &desc};
    const int16_t file = DM_OPEN(&block, IFFOPEN_CREATE, 0);
    const Bytes piece(20000, 7);
    // Each call answers an `int16_t`, too small for 40000; the two answers are added as `int`.
    EXPECT_EQ(DM_WRITE(file, piece.data(), 20000) + DM_WRITE(file, piece.data(), 20000), 40000);
    EXPECT_EQ(desc.allocated, 65536);
    EXPECT_EQ(DM_LSEEK(file, -40001, 1), -1);
    // From the end, 40000 + 200000. Going past the end is allowed, and the byte written next makes
    // the size 240001.
    EXPECT_EQ(DM_LSEEK(file, 200000, 2), 240000);
    EXPECT_EQ(DM_WRITE(file, piece.data(), 1), 1);
    EXPECT_EQ(DM_CLOSE(file), 0);
    EXPECT_EQ(DM_CLOSE(file), -1);

    const auto memory = handleFrom<HGLOBAL>(desc.data);
    EXPECT_EQ(GlobalSize(memory), 240001);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
    EXPECT_EQ(Bytes(bytes, bytes + desc.dataSize), Bytes(40000, 7) + Bytes(200000) + Bytes{7});
    GlobalUnlock(memory);
    GlobalFree(memory);
}

TEST(MemoryFile, ReadsNoFurtherThanTheCallersBlockGoes)
{
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 64);
    // The descriptor claims 1000 bytes, but the block has only 64, and that is where reading must
    // stop.
    MemFileDesc desc{.dataSize = 1000, .data = memory.value};
    const FileAccessBlock block{.memoryFile = &desc};
    const int16_t file = DM_OPEN(&block, 0, 0);
    Bytes buffer(1000);
    EXPECT_EQ(DM_READ(file, buffer.data(), 1000), 64);
    EXPECT_EQ(DM_READ(file, buffer.data(), 1000), 0);
    EXPECT_EQ(DM_READ(4, buffer.data(), 1), -1);
    EXPECT_EQ(DM_CLOSE(file), 0);
    GlobalFree(memory);
    // The descriptor still holds the handle of the freed block, which opening has to notice.
    EXPECT_EQ(DM_OPEN(&block, 0, 0), -1);
}

} // namespace
} // namespace qv::test
