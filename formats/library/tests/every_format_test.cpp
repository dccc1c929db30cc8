// What holds for every plug-in that both writes and reads.
#include "formats/testing/files.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/text.h"
#include "testing/faults.h"

#include <cstring>

namespace qv::test {
namespace {

class EveryFormat : public FormatTest, public testing::WithParamInterface<const char*> {
protected:
    EveryFormat() : FormatTest(GetParam(), "image") {}

    const Picture picture_ = samplePicture(IFFCL_GRAY, 8);
};

INSTANTIATE_TEST_SUITE_P(, EveryFormat,
                         testing::Values("FMTBMP.DLL", "FMTCUT.DLL", "FMTGIF.DLL", "FMTJPEG.DLL",
                                         "FMTPCX.DLL", "FMTPICT.DLL", "FMTRAS.DLL", "FMTTGA.DLL",
                                         "FMTTIFF.DLL"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // four characters of ".DLL" are dropped: "FMTBMP.DLL" becomes
                             // "FMTBMP".
                             return std::string(info.param, std::strlen(info.param) - 4);
                         });

/// A memory file whose procedures fail once, at the given call.
class FaultyFile {
public:
    // The countdown is static because the block holds plain function pointers, which carry no
    // object. Each new file restarts it, so only one can be in use at a time.
    explicit FaultyFile(int failingCall) { callsLeft_ = failingCall; }
    ~FaultyFile() { GlobalFree(handleFrom<HGLOBAL>(memory_.data)); }
    // A copy's block would still point at the first object's `memory_`, and both destructors would
    // free the same handle.
    FaultyFile(const FaultyFile&) = delete;
    FaultyFile& operator=(const FaultyFile&) = delete;

    // The count reaches 0 at the failing call and goes on below it, so this stays true until the
    // next file is made.
    static bool hasFailed() { return callsLeft_ <= 0; }

    Bytes contents() const
    {
        const auto* bytes = static_cast<const uint8_t*>(GlobalLock(handleFrom<HGLOBAL>(memory_.data)));
        GlobalUnlock(handleFrom<HGLOBAL>(memory_.data));
        return {bytes, bytes + memory_.dataSize};
    }

    /// Opens the file, moves all its lines and closes it; answers the first error.
    IffError transfer(ImageFileDesc desc, uint16_t mode, Bytes& lines)
    {
        // The descriptor is a copy, so what opening fills in, such as the height used below, does
        // not reach the caller.
        if (const IffError error = TOVIFFOPEN(&desc, &block_, mode | IFFMODE_ACCESSBLOCK))
            return error;
        const IffError error = mode == IFFMODE_READ ? TOVIFFREAD(&desc, lines.data(), desc.height)
                                                    : TOVIFFWRITE(&desc, lines.data(), desc.height);
        // Closing follows a failed transfer too: it brings the block's handle back into `memory_`,
        // where `contents` and the destructor look for it.
        const IffError closed = TOVIFFCLOSE(&desc);
        return error != IFF_OK ? error : closed;
    }

private:
    template <auto procedure, class Result, class... Arguments>
    static Result faulty(Arguments... arguments)
    {
        // Only the call that takes the count from 1 to 0 fails, and it does so without reaching
        // the real procedure.
        return --callsLeft_ == 0 ? Result{-1} : procedure(arguments...);
    }

    // Closes for real before claiming a failure. Otherwise the memory file would keep one of the
    // four places, and `memory_` would hold the address of a locked block instead of a handle.
    static int16_t close(int16_t file)
    {
        DM_CLOSE(file);
        return --callsLeft_ == 0 ? -1 : 0;
    }

    static inline int callsLeft_ = 0;
    MemFileDesc memory_;
    FileAccessBlock block_{faulty<DM_OPEN>,  close,   faulty<DM_READ>, faulty<DM_WRITE>,
                           faulty<DM_LSEEK>, &memory_};
};

/// Gray lines as the caller sees them in the layout that scales samples to 0 to 255.
Bytes scaled(const Picture& picture)
{
    Bytes lines;
    // The divisor is 1, 15 or 255 for 1, 4 or 8 bits, so the division is exact: a 4-bit 5 becomes
    // 5 * 255 / 15 = 85, and 8-bit samples keep their value.
    for (const uint8_t sample : picture.lines)
        lines.push_back(static_cast<uint8_t>(sample * 255 / ((1 << picture.bits) - 1)));
    return lines;
}

TEST_P(EveryFormat, GivesBackEverySampleOfEveryKindThatItWritesInEitherLayout)
{
    if (plugIn_ == std::string("FMTJPEG.DLL"))
        GTEST_SKIP() << "lossy";
    // These move samples as they are stored: CUT in both directions, GIF in reading.
    const bool takesAsStored = plugIn_ == std::string("FMTCUT.DLL");
    const bool givesAsStored = takesAsStored || plugIn_ == std::string("FMTGIF.DLL");
    constexpr std::pair<ColorClass, int> kKinds[] = {{IFFCL_BILEVEL, 1}, {IFFCL_GRAY, 4},    {IFFCL_GRAY, 8},
                                                     {IFFCL_PALETTE, 4}, {IFFCL_PALETTE, 8}, {IFFCL_RGB, 8}};
    for (const auto& [colorClass, bits] : kKinds) {
        // At 37 a packed row ends in spare bits: 5 bytes have room for 40 one-bit samples, and 19
        // bytes for 38 of four bits.
        for (const int width : {37, 300, 6200}) {
            const Picture raw = samplePicture(colorClass, bits, IFFCOMP_DEFAULT, width, 3);
            // A plug-in may refuse a kind when the file is opened; only the kinds it accepts have
            // to survive the round trip.
            if (create(raw).error != IFF_OK)
                continue;
            // What a palette index becomes in that layout differs between formats.
            Picture inScale = raw;
            // In the other cases `inScale` stays equal to `raw`, and the loops below repeat the
            // raw case.
            if ((colorClass == IFFCL_BILEVEL || colorClass == IFFCL_GRAY) && !takesAsStored) {
                inScale.lines = scaled(raw);
                inScale.layout = IFFLAYOUT_SCALED;
            }
            for (const Picture& written : {raw, inScale}) {
                SCOPED_TRACE(formatText("class %d of %d bits, %d wide, written in layout %d", colorClass,
                                        bits, width, written.layout));
                ASSERT_EQ(save(written), IFF_OK);
                // The cast gives both pointers one type, without which the type of the list could
                // not be deduced.
                for (const Picture* expected : {&raw, static_cast<const Picture*>(&inScale)}) {
                    if (givesAsStored && expected->layout != IFFLAYOUT_RAW)
                        continue;
                    OpenFile file = open();
                    file.control(IFFC_SAMPLELAYOUT, expected->layout);
                    // The line order goes along so that `topDown` can arrange the lines as the
                    // expected ones are.
                    const Picture read{.width = width,
                                       .height = raw.height,
                                       .lines = file.read(raw.height),
                                       .order = file.desc.lineOrder};
                    EXPECT_EQ(topDown(read), expected->lines) << "read in layout " << expected->layout;
                }
            }
        }
    }
}

TEST_P(EveryFormat, ACallersProceduresMakeTheSameFileOrAnError)
{
    OpenFile onDisk = create(picture_);
    const ImageFileDesc desc = onDisk.desc;
    onDisk.write(picture_.lines, picture_.height);
    ASSERT_EQ(onDisk.close(), IFF_OK);
    // JPEG is lossy, so the reference is what the plug-in reads back and not `picture_.lines`.
    const Bytes expected = load().lines;

    // Pass n fails the nth procedure call, counted through writing and on into reading. If writing
    // takes 10 calls, passes 1 to 10 strike it and later ones strike the reading. The loop ends
    // with the first pass that meets no fault.
    for (int call = 1;; ++call) {
        SCOPED_TRACE(call);
        FaultyFile file(call);
        Bytes lines = picture_.lines;
        if (file.transfer(desc, IFFMODE_WRITE, lines) != IFF_OK) {
            ASSERT_TRUE(FaultyFile::hasFailed());
            continue;
        }
        // Writing may succeed although a procedure failed, but then the bytes must still match the
        // file on disk.
        EXPECT_EQ(file.contents(), stored());
        // Clears the lines that were written, so that a read which delivers nothing cannot pass as
        // equal.
        std::ranges::fill(lines, 0);
        EXPECT_TRUE(file.transfer({plugIn_}, IFFMODE_READ, lines) == IFF_OK ? lines == expected
                                                                            : FaultyFile::hasFailed());
        if (!FaultyFile::hasFailed())
            break;
    }
}

TEST_P(EveryFormat, FinishesAFileInTheAppendingModeAndStopsAtItsLastLine)
{
    OpenFile written(plugIn_, path_, picture_, IFFMODE_APPEND);
    EXPECT_EQ(written.write(picture_.lines, picture_.height), IFF_OK);
    // One line too many is refused, yet the file must still close without an error and be readable
    // below.
    EXPECT_EQ(written.write(picture_.lines), IFFERR_WRITE);
    EXPECT_EQ(written.close(), IFF_OK);
    EXPECT_STREQ(TOVIFFIDENTIFY(path_.c_str(), 1), plugIn_);

    OpenFile file(plugIn_, path_, IFFMODE_READ);
    // The tolerance follows the compression that the file reports, not the name of the plug-in.
    EXPECT_LE(largestDifference(file.read(picture_.height), picture_.lines),
              file.desc.compression == IFFCOMP_JPEG ? 30 : 0);
    file.read();
    EXPECT_EQ(file.error, IFFERR_READ);
    EXPECT_EQ(file.seek(picture_.height + 1), IFFERR_BADARG);
    EXPECT_EQ(file.write(picture_.lines), IFFERR_BADHANDLE);
    EXPECT_EQ(create({0, 1}).error, IFFERR_BADHANDLE);
}

TEST_P(EveryFormat, TakesTheLongestSides)
{
    for (const auto& [width, height] : {std::pair{32766, 2}, {1, 32767}}) {
        const Picture picture = smoothPicture(IFFCL_GRAY, width, height);
        ASSERT_EQ(save(picture), IFF_OK);
        EXPECT_LE(largestDifference(colorsOf(load()), colorsOf(picture)),
                  plugIn_ == std::string("FMTJPEG.DLL") ? 2 : 0);
    }
}

TEST_P(EveryFormat, MemoryDoesNotGrowWithTheHeight)
{
    const auto bytesFor = [&](int height) {
        const Picture picture = samplePicture(IFFCL_GRAY, 8, IFFCOMP_DEFAULT, 2000, 1);
        Bytes line = picture.lines;
        // Counted once `picture` and `line` exist, so that neither is part of the difference.
        const size_t before = bytesAllocated();
        OpenFile written = create({picture.width, height});
        for (int y = 0; y < height; ++y)
            written.write(line);
        EXPECT_EQ(written.close(), IFF_OK);
        OpenFile file = open();
        // Reads into the existing line, because `file.read` would return new lines on each turn.
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(TOVIFFREAD(&file.desc, line.data(), 1), IFF_OK);
        return bytesAllocated() - before;
    };
    // The taller image has 900 more lines of 2000 bytes, or 1,800,000 bytes, so keeping the image
    // in memory would go far beyond the allowance of 100,000.
    EXPECT_LT(bytesFor(1000), bytesFor(100) + 100000);
}

} // namespace
} // namespace qv::test
