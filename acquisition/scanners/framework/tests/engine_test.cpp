// The scan engine over a small device layer whose raw lines the test writes itself: the level table, the
// line conversions, the preview's reduction and the address service.
#include "acquisition/scanners/framework/driver.h"
#include "acquisition/scanners/framework/engine.h"
#include "platform/kernel/profile.h"
#include "platform/machine/addresses.h"
#include "testing/scratch.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace qv::scanners {
namespace {

// Runs a real Engine over a scripted device and compares the bytes it delivers with values worked
// out by hand. A test sets attributes through the fixture, starts a scan or preview, and queues
// raw lines in the device; each raw read takes the front line, and an empty queue is the way to
// cause a device error. Most scans use the second entry below, 3 pixels by 2 lines, so that the
// expected bytes stay few. The remaining tests check the profile text, decimal fields and address
// conversion.
constexpr std::array<ScanCapsEntry, 2> kEntries{{{0, 1, 4, 6, 10, 10, 0x81}, {1, 3, 3, 2, 20, 20, 0x89}}};

/// Delivers the raw lines it was given, one a read, with the window of attributes 0 to 3.
class ScriptedDevice final : public DeviceLayer {
public:
    ScriptedDevice()
    {
        description_.name = "Scripted";
        description_.deviceCode = 0x7777;
        description_.caps = {0x7777, 0, 1, 2};
        description_.entries = kEntries;
        description_.fullCopyWords = 14;
        description_.checked.fill(true);
        description_.lineBuffer = 64;
    }

    const DeviceDescription& description() const override { return description_; }
    void scanCustomPages() { description_.caps.pageKind = SCAN_PAGEKIND_CUSTOM; }
    void initialise(Engine& /*engine*/) override {}
    // Clears everything before setting the few values the tests start from. The extent is loaded
    // last because it depends on the resolution entry.
    void defaults(Engine& engine) override
    {
        engine.attributes().fill(SCAN_UNSET);
        engine.attribute(SCANATTR_DPIENTRY) = 1;
        engine.attribute(SCANATTR_SCANTYPE) = 1;
        engine.attribute(SCANATTR_UNITS) = 0;
        engine.attribute(SCANATTR_DEPTH) = 0x80;
        engine.loadExtent();
    }
    void check(Engine& engine, int id) override
    {
        // The extent belongs to the resolution entry, so a new entry needs it loaded again.
        if (id == SCANATTR_DPIENTRY)
            engine.loadExtent();
    }
    // The units are scaled before the edges are read, so the window is computed in pixels. An
    // unset edge stands for the edge of the extent: with entry 1 and no edges set, the window is 3
    // by 2.
    void start(Engine& engine) override
    {
        engine.loadExtent();
        engine.scaleUnits();
        const Mode mode = engine.chooseMode();
        const Attributes& a = engine.attributes();
        const int left = a[SCANATTR_LEFT] < 0 ? 0 : a[SCANATTR_LEFT];
        const int right = a[SCANATTR_RIGHT] < 0 ? engine.extent().width - 1 : a[SCANATTR_RIGHT];
        const int top = a[SCANATTR_TOP] < 0 ? 0 : a[SCANATTR_TOP];
        const int bottom = a[SCANATTR_BOTTOM] < 0 ? engine.extent().height - 1 : a[SCANATTR_BOTTOM];
        engine.setWindow(right - left + 1, bottom - top + 1);
        engine.buildLevels();
        // The first pixel matters as well as the width, because two 4-bit pixels share a byte:
        // pixels 1 and 2 lie in two different bytes.
        const auto plane = static_cast<size_t>(Engine::rawPlaneBytes(mode, right - left + 1, left));
        // Colour lines hold three planes one after another. The comparison relies on the colour
        // modes following the mono ones in Mode.
        engine.setRawLine({plane * (mode >= Mode::Colour1 ? 3 : 1), plane});
        ++starts;
    }
    void readRaw(Engine& engine) override
    {
        // fail() has to leave the function here, because front() needs a line to be present.
        if (lines.empty())
            fail(SCANERR_IO);
        // Copies the whole scripted line, so it must fit the line buffer size set in the
        // constructor.
        std::ranges::copy(lines.front(), engine.lineBuffer().begin());
        lines.erase(lines.begin());
        ++reads;
    }
    void stop(Engine& /*engine*/) override { ++stops; }
    void shutdown(Engine& /*engine*/) override {}

    std::vector<std::vector<uint8_t>> lines;
    int starts = 0, reads = 0, stops = 0;

private:
    DeviceDescription description_;
};

struct Fixture {
    Fixture()
    {
        EXPECT_TRUE(engine.allocateLineBuffer());
        EXPECT_EQ(engine.begin(), SCAN_OK);
    }
    ~Fixture() { engine.end(); }
    // Declared before the engine, which is built on it, and therefore destroyed after it.
    ScriptedDevice device;
    Engine engine{device};
};

TEST(ScanEngine, BuildsTheLevelTableAsTheCeilingOfEachStep)
{
    Fixture f;
    std::array<uint8_t, 4> out{};
    // Depth is a bit value: 8 is bit 3, the 4-bit depth, which entry 1 offers in its mask 0x89.
    f.engine.attribute(SCANATTR_DEPTH) = 8;
    ASSERT_EQ(f.engine.scanStart(), SCAN_OK);
    // 4-bit mono: every nibble through the table of 15 steps, 0, 17, ... 255.
    f.device.lines = {{0x01, 0x2F}, {0xF7, 0x00}};
    ASSERT_EQ(f.engine.readLine(out.data()), SCAN_OK);
    // The nibbles are 0, 1, 2 and F, but the line is 3 pixels wide, so F is padding and the fourth
    // byte stays 0.
    EXPECT_EQ(out, (std::array<uint8_t, 4>{0, 17, 34, 0}));
    ASSERT_EQ(f.engine.readLine(out.data()), SCAN_OK);
    EXPECT_EQ(out, (std::array<uint8_t, 4>{255, 119, 0, 0}));
    EXPECT_EQ(f.engine.scanEnd(), SCAN_OK);
    EXPECT_EQ(f.engine.readLine(out.data()), SCANERR_NOTSCANNING);
}

TEST(ScanEngine, StartsA4BitWindowAtTheLowNibbleOfAnOddFirstPixel)
{
    Fixture f;
    f.engine.attribute(SCANATTR_DEPTH) = 8;
    f.engine.attribute(SCANATTR_LEFT) = 1;
    f.engine.attribute(SCANATTR_RIGHT) = 2;
    ASSERT_EQ(f.engine.scanStart(), SCAN_OK);
    f.device.lines = {{0x3A, 0x5F}};
    std::array<uint8_t, 3> out{0xEE, 0xEE, 0xEE};
    ASSERT_EQ(f.engine.readLine(out.data()), SCAN_OK);
    // Pixel 1 is the low nibble of 0x3A, and A gives 10 * 17 = 0xAA; pixel 2 is the high nibble of
    // 0x5F, and 5 gives 0x55.
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out[1], 0x55);
    // The filler value shows that nothing is written past the two pixels of the window.
    EXPECT_EQ(out[2], 0xEE);
}

TEST(ScanEngine, ConvertsColourPlanes)
{
    Fixture f;
    f.engine.attribute(SCANATTR_SCANTYPE) = 2;
    f.engine.attribute(SCANATTR_DEPTH) = 8;
    ASSERT_EQ(f.engine.scanStart(), SCAN_OK);
    f.device.lines = {{0x12, 0x30, 0xF1, 0x00, 0x4E, 0x00}};
    std::array<uint8_t, 9> out{};
    ASSERT_EQ(f.engine.readLine(out.data()), SCAN_OK);
    // Each plane takes two raw bytes and gives three pixels, and the planes stay in order. Here a
    // nibble moves to the high half of the byte, so F becomes 0xF0 and not 255 as in mono.
    EXPECT_EQ(out, (std::array<uint8_t, 9>{0x10, 0x20, 0x30, 0xF0, 0x10, 0x00, 0x40, 0xE0, 0x00}));
}

TEST(ScanEngine, ReducesThePreviewWithRunningSums)
{
    Fixture f;
    // Entry 0 is 4 pixels by 6 lines, 8 bits: a 2 by 3 preview takes pixels 0 and 2 of lines 0, 2 and 4.
    f.device.lines = {{10, 11, 12, 13}, {20, 21, 22, 23}, {30, 31, 32, 33},
                      {40, 41, 42, 43}, {50, 51, 52, 53}, {60, 61, 62, 63}};
    // Set only to show that the preview ignores the window, since its first pixel is still 10, and
    // puts the attribute back afterwards.
    f.engine.attribute(SCANATTR_LEFT) = 3;
    ASSERT_EQ(f.engine.previewBegin(1, 2), SCAN_OK);
    EXPECT_EQ(f.engine.attribute(SCANATTR_DPIENTRY), 0);
    EXPECT_EQ(f.engine.attribute(SCANATTR_DEPTH), 0x80);
    std::vector<std::array<uint8_t, 2>> preview(3);
    for (auto& line : preview)
        ASSERT_EQ(f.engine.previewLine(line.data()), SCAN_OK);
    EXPECT_EQ(preview[0], (std::array<uint8_t, 2>{10, 12}));
    EXPECT_EQ(preview[1], (std::array<uint8_t, 2>{30, 32}));
    EXPECT_EQ(preview[2], (std::array<uint8_t, 2>{50, 52}));
    EXPECT_EQ(f.engine.previewEnd(), SCAN_OK);
    EXPECT_EQ(f.engine.attribute(SCANATTR_LEFT), 3);
    EXPECT_EQ(f.engine.attribute(SCANATTR_DPIENTRY), 1);
    EXPECT_EQ(f.device.stops, 1);
}

TEST(ScanEngine, ScalesTheWindowOnce)
{
    Fixture f;
    f.engine.attribute(SCANATTR_UNITS) = 10;
    f.engine.attribute(SCANATTR_TOP) = 0;
    f.engine.attribute(SCANATTR_BOTTOM) = 0;
    f.engine.attribute(SCANATTR_RIGHT) = 1;
    ASSERT_EQ(f.engine.scanStart(), SCAN_OK);
    // Entry 1 has a resolution of 20 and the units are 10, so edge 1 becomes 1 * 20 / 10 = 2.
    EXPECT_EQ(f.engine.attribute(SCANATTR_RIGHT), 2);
    EXPECT_EQ(f.engine.attribute(SCANATTR_UNITS), 0);
    ASSERT_EQ(f.engine.scanStart(), SCAN_OK);
    // The units were set to 0 by the first start, so a second one must not scale the edge to 4.
    EXPECT_EQ(f.engine.attribute(SCANATTR_RIGHT), 2);
}

TEST(ScanEngine, AFailureDeepInTheDeviceIsTheOperationsAnswer)
{
    Fixture f;
    ASSERT_EQ(f.engine.scanStart(), SCAN_OK);
    std::array<uint8_t, 8> out{};
    EXPECT_EQ(f.engine.readLine(out.data()), SCANERR_IO);
    // A failed read does not end the scan; the engine still counts as scanning.
    EXPECT_TRUE(f.engine.scanning());
}

TEST(ScanProfile, KeepsACustomPageAsInchesWithTwoDecimals)
{
    Fixture f;
    f.device.scanCustomPages();
    const test::ScratchDirectory scratch;
    const std::string path = scratch.path() + "/scan.ini";
    ScanInfoBlock block{};
    const auto save = [&](int16_t width, int16_t height) {
        block.pageWidth = width;
        block.pageHeight = height;
        const ScanProfileRequest request{0, path.c_str(), "Page"};
        EXPECT_EQ(profile(f.engine, block, request), SCAN_OK);
        return GetPrivateProfileString("Page", "Margins", "", path);
    };
    EXPECT_EQ(save(850, 1100), "8.50 11.00");
    EXPECT_EQ(save(50, 5), ".50 .05");
    // More than 99.99 inches does not fit the four digits and is cut to the largest value they can
    // show.
    EXPECT_EQ(save(12345, 0), "99.99 .00");

    const auto load = [&](std::optional<std::string_view> text) {
        WritePrivateProfileString("Page", "Margins", text, path);
        const ScanProfileRequest request{1, path.c_str(), "Page"};
        EXPECT_EQ(profile(f.engine, block, request), SCAN_OK);
        return std::pair{block.pageWidth, block.pageHeight};
    };
    EXPECT_EQ(load("8.5 11"), (std::pair<int16_t, int16_t>{850, 1100}));
    // "3.1415" is cut to 314 after its second decimal, not rounded.
    EXPECT_EQ(load(".05 3.1415"), (std::pair<int16_t, int16_t>{5, 314}));
    EXPECT_EQ(load("99999999999999 1.00000000000000000001"), (std::pair<int16_t, int16_t>{32767, 100}));
    // Passing no text removes the key, and a missing key loads as unset for both sizes.
    EXPECT_EQ(load(std::nullopt), (std::pair<int16_t, int16_t>{-1, -1}));
}

TEST(ScanEngine, WritesDecimalFieldsWithLeadingZeros)
{
    EXPECT_EQ(decimal(25, 3), "025");
    EXPECT_EQ(decimal(4676, 4), "4676");
    // A number too wide for its field becomes all nines, and a negative one all zeros, so the
    // width never changes.
    EXPECT_EQ(decimal(12345, 4), "9999");
    EXPECT_EQ(decimal(-3, 3), "000");
}

TEST(ScanEngine, GivesEveryBankOfTheFirstMegabyteItsOwnSelector)
{
    const machine::FarPointer low = physicalToFar(0x0040A);
    EXPECT_EQ(low.offset, 0x040A);
    EXPECT_EQ(low.selector, machine::bankSelector(0x0000));
    EXPECT_NE(low.selector, machine::bankSelector(0xA000));
    // The top four bits of the 20-bit address pick the 64 KB bank and the low 16 are the offset:
    // 0xB8010 is bank 0xB000 with offset 0x8010.
    EXPECT_EQ(physicalToFar(0xB8010).selector, machine::bankSelector(0xB000));
    EXPECT_EQ(physicalToFar(0xB8010).offset, 0x8010);
    EXPECT_EQ(physicalToFar(0xFFFF0).selector, machine::bankSelector(0xF000));
}

} // namespace
} // namespace qv::scanners

// The framework's module state asks for the driver's one layer; these tests build engines of their own.
namespace qv::scanners {
// Defined outside the unnamed namespace so that the framework can link to it; the layer is built
// on the first call.
DeviceLayer& deviceLayer()
{
    static ScriptedDevice unused;
    return unused;
}
} // namespace qv::scanners
