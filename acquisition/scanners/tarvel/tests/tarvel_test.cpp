// Drives Tarvel through its escape as the scan front end does, with the SC-7500 on either GPIB card, and
// checks every delivered line against the scanner page computed apart from the simulator.
#include "common/scanner.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"
#include "testing/scratch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// One GPIB card as the simulated machine sees it. The same port and DMA channel must also reach
// the driver through its attributes when they differ from the driver's own defaults.
struct Card {
    const char* device;
    int port;
    int dma;
};
// Channel 1 is one of the PC's 8-bit DMA channels and channel 5 one of the 16-bit ones, so the two
// cards take the driver through both transfer widths.
constexpr Card kNarrow{"gpib8", 0x2B8, 1};
constexpr Card kWide{"gpib16", 0x2C0, 5};

// Builds the machine's configuration text. Port and channel are written in decimal, so 0x2C0
// becomes "704", and the scanner sits at bus address 1. An empty fault list leaves the exchanges
// undisturbed.
std::string machineWith(const Card& card, std::string_view faults = "")
{
    return "[Scanner]\nDevice=" + std::string(card.device) +
           "\nModule=gpibcard\nPort=" + std::to_string(card.port) + "\nDma=" + std::to_string(card.dma) +
           "\nAddress=1\nFaults=" + std::string(faults) + "\n";
}

/// The machine with the card, and Tarvel loaded on it.
class Tarvel : private PoweredMachine, public ScannerDriver {
public:
    // The base order matters: the machine is set up before TARVEL.DRV is loaded and, as bases are
    // destroyed in reverse, is still there while the driver goes away.
    explicit Tarvel(const std::string& configuration)
        : PoweredMachine(configuration), ScannerDriver("TARVEL.DRV")
    {
    }
};

/// The value that pixel i of window line j should have, by the scanner's own rules.
uint8_t expected(PageColour colour, int i, int j, int dpi, int bits, int threshold = 128)
{
    const uint8_t value = expectedPageValue(colour, i, j, dpi, dpi);
    // The threshold itself counts as 1: with 128, a value of 128 gives 1 and 127 gives 0.
    if (bits == 1)
        return value >= threshold ? 1 : 0;
    // Keeps the upper four bits and spreads them over the whole byte, because 15 * 17 is 255. A
    // page value of 0xAB becomes 10 * 17 = 170, or 0xAA.
    if (bits == 4)
        return static_cast<uint8_t>((value >> 4) * 17);
    return value;
}

std::vector<std::vector<uint8_t>> scan(const Tarvel& tarvel, int16_t context, const ScanInfoBlock& info)
{
    return scanLines(tarvel, context, info);
}

TEST(TarvelInterface, AnswersTheContextAndAttributeCodes)
{
    const Tarvel tarvel(machineWith(kWide));
    ASSERT_TRUE(tarvel.loaded());
    const int16_t context = tarvel.open();
    EXPECT_EQ(context, SCAN_FIRSTHANDLE);
    int16_t size = 0;
    // 999 is no open handle, yet the size is answered: a caller can ask for it before it has a
    // context.
    EXPECT_EQ(tarvel(999, SCAN_INFOSIZE, nullptr, &size), SCAN_OK);
    EXPECT_EQ(size, 196);

    EXPECT_EQ(tarvel.get(context, SCANATTR_DPIENTRY), 2);
    // The port a new context starts with is the wide card's, which is why tests on the narrow card
    // must set it first.
    EXPECT_EQ(tarvel.get(context, SCANATTR_PORT), 0x2C0);
    // SCANATTR_HALFTONE is a known number that this driver does not support: reading it is
    // refused, while asking for its maximum succeeds with 0. The -99 makes it visible whether an
    // answer was written.
    int16_t id = SCANATTR_HALFTONE, value = -99;
    EXPECT_EQ(tarvel(context, SCAN_GETATTR, &id, &value), SCANERR_ATTRIBUTE);
    EXPECT_EQ(tarvel(context, SCAN_GETATTRMAX, &id, &value), SCAN_OK);
    EXPECT_EQ(value, 0);
    // Numbers on both sides of the attribute range, and unused ones inside it, are refused for
    // setting and reading alike, and a refused read leaves the caller's word at -99.
    for (const int16_t outside : {int16_t{-1}, int16_t{40}, int16_t{63}, int16_t{64}, int16_t{32767}}) {
        EXPECT_EQ(tarvel.set(context, outside, 1), SCANERR_ATTRIBUTE) << outside;
        value = -99;
        EXPECT_EQ(tarvel(context, SCAN_GETATTR, const_cast<int16_t*>(&outside), &value), SCANERR_ATTRIBUTE);
        EXPECT_EQ(value, -99);
    }
    // The word still holds -99 from the loop, so the 0 below shows that SCAN_GETATTRMAX writes its
    // answer even when it refuses the number, unlike SCAN_GETATTR.
    id = 64;
    EXPECT_EQ(tarvel(context, SCAN_GETATTRMAX, &id, &value), SCANERR_ATTRIBUTE);
    EXPECT_EQ(value, 0);

    // A refused value stays stored; -1 can never be set.
    EXPECT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, 7), SCANERR_RESOLUTION);
    EXPECT_EQ(tarvel.get(context, SCANATTR_DPIENTRY), 7);
    // The answer is SCANERR_ATTRIBUTE and not SCANERR_RESOLUTION, so -1 is turned away before the
    // attribute's own range is looked at.
    EXPECT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, -1), SCANERR_ATTRIBUTE);
    EXPECT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, 2), SCAN_OK);
    // A value to refuse, the code expected for it and a good value to put back. Without the last,
    // the refused value would stay stored and the next case's start would fail for the wrong
    // reason.
    struct Case {
        int16_t id, value, answer, good;
    };
    // Several values lie just past a limit: the bed is 2338 by 3398 pixels at 200 dpi, so 2337 and
    // 3397 are the last good edges. The low black and white level is -2 because -1 would be
    // refused with another code.
    for (const Case& c :
         {Case{SCANATTR_SCANTYPE, 4, SCANERR_SCANTYPE, 1}, Case{SCANATTR_UNITS, 74, SCANERR_RANGE, 0},
          Case{SCANATTR_BWLEVEL, 256, SCANERR_RANGE, 128}, Case{SCANATTR_BWLEVEL, -2, SCANERR_RANGE, 128},
          Case{SCANATTR_DEPTH, 2, SCANERR_BITS, 1}, Case{SCANATTR_GAMMA, 39, SCANERR_RANGE, 100},
          Case{SCANATTR_RIGHT, 2338, SCANERR_HORIZONTAL, 2337},
          Case{SCANATTR_BOTTOM, 3398, SCANERR_VERTICAL, 3397}, Case{SCANATTR_TOP, -5, SCANERR_VERTICAL, 0},
          Case{SCANATTR_DROPOUT, 3, SCANERR_RANGE, 1}}) {
        EXPECT_EQ(tarvel.set(context, c.id, c.value), c.answer) << c.id << " " << c.value;
        // The start checks the stored attributes again and gives the same code as the set did.
        // Even a failed start leaves the context busy but without lines to read, until SCAN_END
        // releases it.
        EXPECT_EQ(tarvel(context, SCAN_START), c.answer) << c.id;
        EXPECT_EQ(tarvel(context, SCAN_GETINFO), SCANERR_BUSY);
        EXPECT_EQ(tarvel(context, SCAN_READLINE, nullptr, &value), SCANERR_NOTSCANNING);
        EXPECT_EQ(tarvel(context, SCAN_END), SCAN_OK);
        EXPECT_EQ(tarvel.set(context, c.id, c.good), SCAN_OK);
    }
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

TEST(TarvelInterface, OpensSixteenContextsAndKeepsTheirSettingsApart)
{
    const Tarvel tarvel(machineWith(kWide));
    std::vector<int16_t> handles;
    // Fills every slot. The handles count up from 100, so the last one is 115, and the next open
    // has to fail.
    for (int i = 0; i < kScanContexts; ++i)
        handles.push_back(tarvel.open());
    // Starts at 77 so that the 0 afterwards proves that a refused open clears the caller's handle.
    int16_t handle = 77;
    EXPECT_EQ(tarvel(0, SCAN_OPEN, nullptr, &handle), SCANERR_NOSLOT);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(tarvel.set(100, SCANATTR_BWLEVEL, 10), SCAN_OK);
    EXPECT_EQ(tarvel.set(101, SCANATTR_BWLEVEL, 20), SCAN_OK);
    EXPECT_EQ(tarvel.get(100, SCANATTR_BWLEVEL), 10);
    EXPECT_EQ(tarvel.get(101, SCANATTR_BWLEVEL), 20);

    // A clone of the current context carries its latest attributes; a saved block comes back as it was.
    EXPECT_EQ(tarvel(115, SCAN_CLOSE), SCAN_OK);
    // An open with a handle and no block copies that context. Closing 115 first was necessary,
    // since the table was full.
    EXPECT_EQ(tarvel(101, SCAN_OPEN, nullptr, &handle), SCAN_OK);
    EXPECT_EQ(tarvel.get(handle, SCANATTR_BWLEVEL), 20);
    // The block keeps the level of 10 independently of its context. The clone is closed before the
    // block is opened, again to free a slot.
    ScanInfoBlock saved = tarvel.info(100);
    EXPECT_EQ(tarvel(handle, SCAN_CLOSE), SCAN_OK);
    EXPECT_EQ(tarvel(0, SCAN_OPEN, &saved, &handle), SCAN_OK);
    EXPECT_EQ(tarvel.get(handle, SCANATTR_BWLEVEL), 10);
    EXPECT_EQ(tarvel(handle, SCAN_CLOSE), SCAN_OK);
    // The driver's own device code is 0x0011, so a block that carries another one is refused as no
    // context of this driver.
    saved.deviceCode = 0x0012;
    EXPECT_EQ(tarvel(0, SCAN_OPEN, &saved, &handle), SCANERR_BADCONTEXT);

    // Closing the current context leaves none; a closed handle is no context.
    EXPECT_EQ(tarvel(101, SCAN_CLOSE), SCAN_OK);
    // The context last held 20; -99 shows that no value came back for the closed handle.
    EXPECT_EQ(tarvel.get(101, SCANATTR_BWLEVEL), -99);
    EXPECT_EQ(tarvel(101, SCAN_START), SCANERR_BADCONTEXT);
    EXPECT_EQ(tarvel(100, SCAN_CLOSE), SCAN_OK);
    EXPECT_EQ(tarvel(100, SCAN_CLOSE), SCANERR_BADCONTEXT);
    // Handle 100 is closed by now, yet the answer is SCANERR_BADCODE: an unknown code is
    // recognised before the handle is examined.
    EXPECT_EQ(tarvel(100, 0x10D), SCANERR_BADCODE);

    // With no context current, handle 0 is no context for any code that works on one.
    const ScratchDirectory scratch;
    const std::string path = scratch.path() + "/scan.ini";
    ScanProfileRequest request{1, path.c_str(), "Tarvel"};
    int16_t word = 0;
    // Walks the codes as consecutive numbers. Contexts 102 to 114 are still open here, so the
    // refusals also show that handle 0 does not fall back on some other open context. The profile
    // code gets a real request because its parameter is a structure and not a word.
    for (int16_t code = SCAN_START; code <= SCAN_PROFILE; ++code)
        EXPECT_EQ(tarvel(0, code, code == SCAN_PROFILE ? static_cast<void*>(&request) : &word, &word),
                  SCANERR_BADCONTEXT)
            << code;
}

TEST(TarvelInterface, AContextKeepsItsBedWhileItsBlockHoldsTheInformation)
{
    // The information goes into a context's block while another is current, and a saved block brings it
    // along: either way the context's own bed still decides what its window may be.
    const Tarvel tarvel(machineWith(kWide));
    const int16_t first = tarvel.open(), second = tarvel.open();
    // Working on the second context makes it the current one, so the information requested next
    // belongs to a context that is not current.
    EXPECT_EQ(tarvel.set(second, SCANATTR_BWLEVEL, 20), SCAN_OK);
    EXPECT_EQ(tarvel.info(first).bedWidth, 2338);
    EXPECT_EQ(tarvel.set(first, SCANATTR_RIGHT, 2337), SCAN_OK);
    EXPECT_EQ(tarvel.set(first, SCANATTR_BOTTOM, 3397), SCAN_OK);
    // The block is taken after the information was filled in, so the third context starts from a
    // block that already carries it.
    ScanInfoBlock saved = tarvel.info(first);
    int16_t third = 0;
    EXPECT_EQ(tarvel(0, SCAN_OPEN, &saved, &third), SCAN_OK);
    EXPECT_EQ(tarvel.set(third, SCANATTR_RIGHT, 2337), SCAN_OK);
    EXPECT_EQ(tarvel.set(third, SCANATTR_BOTTOM, 3397), SCAN_OK);
    for (const int16_t context : {first, second, third})
        EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

TEST(TarvelInterface, DescribesItsCapabilities)
{
    const Tarvel tarvel(machineWith(kWide));
    const int16_t context = tarvel.open();
    ScanCapsBlock caps{};
    EXPECT_EQ(tarvel.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, 0x0011);
    EXPECT_EQ(caps.header.defaultEntry, 2);
    EXPECT_EQ(caps.header.entries, 5);
    EXPECT_EQ(caps.entries[0].horizontalDpi, 200);
    EXPECT_EQ(caps.entries[0].width, 2338);
    // Asks for one entry by its number. The driver has five, 0 to 4, so 7 does not exist, and the
    // refusal is also marked by -1 in the entry's number.
    caps.header.entries = 1;
    caps.entries[0].number = 7;
    EXPECT_EQ(tarvel(context, SCAN_GETCAPS, nullptr, &caps), SCANERR_RESOLUTION);
    EXPECT_EQ(caps.entries[0].number, -1);

    // The same block as plain words: four of header, then room for 80. A count of -1 in the fourth
    // word asks for all entries, and the -7 filling shows how far the driver writes.
    std::array<int16_t, 4 + 80> full{};
    full.fill(-7);
    full[3] = -1;
    EXPECT_EQ(tarvel(context, SCAN_GETCAPS, nullptr, full.data()), SCAN_OK);
    // An entry takes seven words, so the fifth starts at 4 + 28 and its dpi is word 36. Five
    // entries fill 35 words; zeros follow up to word 73 after the header, which makes a copy of 74
    // words.
    EXPECT_EQ(full[4 + 7 * 4 + 4], 400); // the last entry's dpi
    EXPECT_EQ(full[4 + 35], 0);          // padded after the entries
    EXPECT_EQ(full[4 + 73], 0);
    EXPECT_EQ(full[4 + 74], -7); // nothing past the copy

    EXPECT_EQ(tarvel.deviceName(context), "Mitsubishi SC-7500");
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

TEST(TarvelInterface, ReportsTheWindowThatWillBeScanned)
{
    const Tarvel tarvel(machineWith(kWide));
    const int16_t context = tarvel.open();
    ScanInfoBlock info = tarvel.info(context);
    EXPECT_EQ(info.bedWidth, 2338);
    EXPECT_EQ(info.bedHeight, 3398);
    // Hundredths of an inch: 2338 pixels at 200 dpi are 11.69 inches. The millimetre field counts
    // tenths, hence the factor 254.
    EXPECT_EQ(info.bedWidthInch, 1169);
    EXPECT_EQ(info.bedHeightMm, 3398 * 254 / 200);
    EXPECT_EQ(info.width, 2338);
    EXPECT_EQ(info.kind, SCANKIND_BILEVEL);
    // One bit per pixel, rounded up to whole bytes: 2338 / 8 is 292.25, so 293.
    EXPECT_EQ(info.bytesPerLine, 293);
    EXPECT_EQ(info.lines, 3398);
    EXPECT_EQ(info.valid1, SCAN_VALID1);

    // Each end stands on its own; a unit is scaled once, for the information and for the start alike.
    EXPECT_EQ(tarvel.set(context, SCANATTR_BOTTOM, 99), SCAN_OK);
    info = tarvel.info(context);
    EXPECT_EQ(info.firstLine, 0);
    EXPECT_EQ(info.height, 100);
    EXPECT_EQ(tarvel.set(context, SCANATTR_UNITS, 100), SCAN_OK);
    EXPECT_EQ(tarvel.set(context, SCANATTR_TOP, 50), SCAN_OK);
    EXPECT_EQ(tarvel.set(context, SCANATTR_BOTTOM, 60), SCAN_OK);
    EXPECT_EQ(tarvel.set(context, SCANATTR_DEPTH, 8), SCAN_OK);
    info = tarvel.info(context);
    EXPECT_EQ(info.firstLine, 100);
    EXPECT_EQ(info.height, 21);
    EXPECT_EQ(info.kind, SCANKIND_GRAY);
    // A depth of 8 carries four bits of gray, but each pixel still takes a whole byte, so the line
    // is as long as the window is wide.
    EXPECT_EQ(info.bytesPerLine, 2338);
    EXPECT_EQ(info.topInch, 50);
    EXPECT_EQ(info.topMm, 127);
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

TEST(TarvelInterface, SavesAndLoadsItsSettingsInAProfile)
{
    const Tarvel tarvel(machineWith(kWide));
    const ScratchDirectory scratch;
    const std::string path = scratch.path() + "/scan.ini";
    const int16_t context = tarvel.open();
    // Sixteen numbers in attribute order, among them the resolution entry 2, the level 128 and the
    // port 704, which is 0x2C0.
    WritePrivateProfileString("Tarvel", "Setup0", "-1 -1 -1 -1 2 1 0 0 128 0 704 0 0 128 128 128 ", path);
    ScanProfileRequest load{1, path.c_str(), "Tarvel"};
    EXPECT_EQ(tarvel(context, SCAN_PROFILE, &load), SCAN_OK);
    EXPECT_EQ(tarvel.get(context, SCANATTR_PORT), 704);
    // A profile can put back the -1 that SCAN_SETATTR refuses, and the unset edge then means the
    // full bed again, as the width shows.
    EXPECT_EQ(tarvel.get(context, SCANATTR_RIGHT), -1);
    EXPECT_EQ(tarvel.info(context).width, 2338);

    // Numbers beyond 16 bits saturate; text that is no number loads as 0.
    WritePrivateProfileString("Tarvel", "Setup1", "70000 -70000 99999999999999999999 x7 ", path);
    EXPECT_EQ(tarvel(context, SCAN_PROFILE, &load), SCAN_OK);
    EXPECT_EQ(tarvel.get(context, SCANATTR_GAMMA), 32767);
    EXPECT_EQ(tarvel.get(context, 17), -32768);
    EXPECT_EQ(tarvel.get(context, 18), 32767);
    EXPECT_EQ(tarvel.get(context, 19), 0);
    WritePrivateProfileString("Tarvel", "Setup1", std::nullopt, path);

    EXPECT_EQ(tarvel.set(context, SCANATTR_BWLEVEL, 77), SCAN_OK);
    // The first field chooses the direction: 1 loads and 0 saves. The section name comes from the
    // request, so settings can be saved under another name than they were loaded from.
    ScanProfileRequest save{0, path.c_str(), "Other"};
    EXPECT_EQ(tarvel(context, SCAN_PROFILE, &save), SCAN_OK);
    // Only the ninth number, the level, has changed to 77. Every number is followed by a blank,
    // the last one too.
    EXPECT_EQ(GetPrivateProfileString("Other", "Setup0", "", path),
              "-1 -1 -1 -1 2 1 0 0 77 0 704 0 0 128 128 128 ");
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

// One window to scan. An edge of -1 means that the edge is left as the context has it, because -1
// cannot be set.
struct Window {
    int16_t entry, type, depth, left, right, top, bottom;
};

class TarvelScan : public ::testing::TestWithParam<Card> {};

TEST_P(TarvelScan, DeliversThePageForTheWholeBedAndOddWindows)
{
    const Tarvel tarvel(machineWith(GetParam()));
    const int16_t context = tarvel.open();
    // The driver takes port and channel from its attributes, so they must match the card in the
    // machine's configuration.
    ASSERT_EQ(tarvel.set(context, SCANATTR_PORT, static_cast<int16_t>(GetParam().port)), SCAN_OK);
    ASSERT_EQ(tarvel.set(context, SCANATTR_DMACHANNEL, static_cast<int16_t>(GetParam().dma)), SCAN_OK);
    constexpr std::array<int, 5> kDpi{25, 150, 200, 300, 400};
    // All windows share one context, and an edge once set cannot be unset. The two whole-bed scans
    // therefore have to come first; the later windows each set all four edges.
    for (const Window& w :
         {Window{0, 1, 0x80, -1, -1, -1, -1}, Window{0, 1, 1, -1, -1, -1, -1},
          Window{2, 1, 8, 101, 150, 333, 340}, Window{2, 1, 1, 13, 99, 7, 11},
          Window{1, 2, 0x80, 3, 40, 1, 4}, Window{1, 2, 8, 5, 30, 1, 3}, Window{4, 2, 1, 1001, 1070, 2, 3},
          Window{4, 1, 0x80, 0, 4676, 0, 1}, Window{4, 2, 0x80, 0, 4676, 5, 6}}) {
        SCOPED_TRACE(testing::Message() << "entry " << w.entry << " depth " << w.depth << " left " << w.left);
        ASSERT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, w.entry), SCAN_OK);
        ASSERT_EQ(tarvel.set(context, SCANATTR_SCANTYPE, w.type), SCAN_OK);
        ASSERT_EQ(tarvel.set(context, SCANATTR_DEPTH, w.depth), SCAN_OK);
        // The pair that SCAN_SETATTR takes by pointer: the attribute's number, then its value.
        std::array<int16_t, 2> unset{0, 0};
        for (const auto& [id, value] :
             {std::pair{SCANATTR_LEFT, w.left}, std::pair{SCANATTR_RIGHT, w.right},
              std::pair{SCANATTR_TOP, w.top}, std::pair{SCANATTR_BOTTOM, w.bottom}}) {
            unset = {id, value};
            if (value != -1) {
                ASSERT_EQ(tarvel(context, SCAN_SETATTR, unset.data()), SCAN_OK);
            }
        }
        // Read only after all settings are made, since the number of lines, the width and the
        // window's origin used below come from it.
        const ScanInfoBlock info = tarvel.info(context);
        const std::vector<std::vector<uint8_t>> lines = scan(tarvel, context, info);
        ASSERT_EQ(static_cast<int>(lines.size()), info.lines);
        const int dpi = kDpi[static_cast<size_t>(w.entry)];
        // The depth attribute is a code and not a bit count: 1 is one bit, 8 is four bits and 0x80
        // is eight.
        const int bits = w.depth == 1 ? 1 : w.depth == 8 ? 4 : 8;
        const bool colour = w.type == 2;
        // Bytes of one colour in a line. Pixels 13 to 99 are 87, which take 11 bytes at one bit;
        // at four and eight bits each pixel has its own byte.
        const size_t channelBytes = bits == 1 ? (info.width + 7) / 8 : info.width;
        for (int j = 0; j < info.lines; ++j)
            for (int p = 0; p < (colour ? 3 : 1); ++p) {
                // A colour line holds its three planes one after the other. A gray or bilevel line
                // is compared with the page's green.
                const PageColour colourOf = colour ? static_cast<PageColour>(p) : PageColour::Green;
                for (int i = 0; i < info.width; ++i) {
                    // The page is computed from the bed's corner, so the window's origin is added
                    // to the pixel and line counted within the window.
                    const int x = info.firstPixel + i, y = info.firstLine + j;
                    const size_t offset = channelBytes * static_cast<size_t>(p);
                    const uint8_t got = bits == 1
                                            ? bitAt(lines[static_cast<size_t>(j)], offset, i)
                                            : lines[static_cast<size_t>(j)][offset + static_cast<size_t>(i)];
                    // Four-bit colour leaves the low half of the byte at zero where gray repeats
                    // the upper half: a page value of 0xAB is 160 in colour and 170 in gray.
                    const uint8_t want =
                        colour && bits == 4
                            ? static_cast<uint8_t>((expectedPageValue(colourOf, x, y, dpi, dpi) >> 4) * 16)
                            : expected(colourOf, x, y, dpi, bits);
                    ASSERT_EQ(got, want) << "pixel " << i << " line " << j << " plane " << p;
                }
            }
        // Unused bits at the end of a bilevel line must be zero. For 87 pixels seven bits of the
        // last byte are used and the mask 0xFF >> 7 checks the remaining one.
        if (bits == 1 && info.width % 8 != 0) {
            EXPECT_EQ(lines[0][channelBytes - 1] & (0xFF >> (info.width % 8)), 0);
        }
    }
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

INSTANTIATE_TEST_SUITE_P(Cards, TarvelScan, ::testing::Values(kNarrow, kWide),
                         [](const auto& info) { return std::string(info.param.device); });

// A fault and where it must show. The read code counts only if the start succeeds, so it is merely
// SCAN_OK in cases whose start fails.
struct FaultCase {
    const char* faults;
    int16_t start, read;
};

class TarvelScanFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TarvelScanFaults, AFailedExchangeEndsWithItsCodeAndTheNextScanIsGood)
{
    const FaultCase& c = GetParam();
    const Tarvel tarvel(machineWith(kWide, c.faults));
    const int16_t context = tarvel.open();
    ASSERT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, 0), SCAN_OK);
    // Three lines, 0 to 2, at 25 dpi. A bilevel line of the whole bed is then about 292 pixels or
    // 37 bytes, which fits the buffer of 64.
    ASSERT_EQ(tarvel.set(context, SCANATTR_BOTTOM, 2), SCAN_OK);
    std::array<uint8_t, 64> line{};
    EXPECT_EQ(tarvel(context, SCAN_START), c.start);
    if (c.start == SCAN_OK) {
        int16_t result = SCAN_OK;
        // Stops at the first failure, so the code compared is that of the failing line and not of
        // a later read.
        for (int j = 0; j < 3 && result == SCAN_OK; ++j)
            result = tarvel(context, SCAN_READLINE, nullptr, line.data());
        EXPECT_EQ(result, c.read);
    }
    EXPECT_EQ(tarvel(context, SCAN_END), SCAN_OK);
    EXPECT_TRUE(machine::interruptsEnabled());
    // Port 0x21 is the mask register of the PC's first interrupt controller. A failed scan must
    // leave it, like the interrupt flag, in the state expected here.
    EXPECT_EQ(machine::inp(0x21), 0xB8);
    const ScanInfoBlock info = tarvel.info(context);
    // The fault is tied to a single exchange, so the same context must now deliver all three
    // lines.
    EXPECT_EQ(scan(tarvel, context, info).size(), 3U);
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

// Exchanges: the serial poll after the device clear (1), the twelve commands (2 to 13), the poll of "B"
// (14), the record (15) and the lines (16 on).
INSTANTIATE_TEST_SUITE_P(
    Exchanges, TarvelScanFaults,
    ::testing::Values(FaultCase{"busy@1", SCANERR_IO, SCAN_OK}, FaultCase{"busy@2", SCANERR_TIMEOUT, SCAN_OK},
                      FaultCase{"busy@13", SCANERR_TIMEOUT, SCAN_OK},
                      FaultCase{"busy@14", SCANERR_IO, SCAN_OK}, FaultCase{"busy@15", SCANERR_IO, SCAN_OK},
                      FaultCase{"busy@17", SCAN_OK, SCANERR_IO}, FaultCase{"short@15", SCANERR_IO, SCAN_OK},
                      FaultCase{"short@16", SCAN_OK, SCANERR_IO}, FaultCase{"long@15", SCANERR_IO, SCAN_OK},
                      FaultCase{"checksum@15", SCANERR_IO, SCAN_OK}),
    [](const auto& info) {
        // The test framework accepts only letters, digits and underscores in these names, so the @
        // has to go.
        std::string name = info.param.faults;
        std::ranges::replace(name, '@', '_');
        return name;
    });

TEST(TarvelTransport, AddressesTheScannerAtItsAttributeAndRefusesSettingsOffTheBus)
{
    // Written out because the scanner must answer at address 5 here, while machineWith puts it at
    // 1.
    const Tarvel tarvel("[Scanner]\nDevice=gpib16\nModule=gpibcard\nPort=0x2C0\nDma=5\nAddress=5\n");
    const int16_t context = tarvel.open();
    ASSERT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, 0), SCAN_OK);
    ASSERT_EQ(tarvel.set(context, SCANATTR_BOTTOM, 1), SCAN_OK);
    // GPIB device addresses end at 30, DMA channel 4 links the PC's two controllers, and channels
    // end at 7. Setting such values succeeds; the start is what refuses them.
    for (const auto& [id, value] :
         {std::pair{SCANATTR_GPIBADDR, int16_t{31}}, std::pair{SCANATTR_DMACHANNEL, int16_t{4}},
          std::pair{SCANATTR_DMACHANNEL, int16_t{8}}, std::pair{SCANATTR_PORT, int16_t{0xF8}},
          std::pair{SCANATTR_PORT, int16_t{0x400}}}) {
        const int16_t kept = tarvel.get(context, id);
        ASSERT_EQ(tarvel.set(context, id, value), SCAN_OK);
        EXPECT_EQ(tarvel(context, SCAN_START), SCANERR_RANGE) << id << " " << value;
        EXPECT_EQ(tarvel(context, SCAN_END), SCAN_OK);
        // The refused value is still stored, so without this the next start would fail on it and
        // not on its own setting.
        ASSERT_EQ(tarvel.set(context, id, kept), SCAN_OK);
    }
    ASSERT_EQ(tarvel.set(context, SCANATTR_GPIBADDR, 5), SCAN_OK);
    EXPECT_EQ(scan(tarvel, context, tarvel.info(context)).size(), 2U);
    bool polled = false;
    // The log covers the refused starts too, so no line may address a listener at 1. The scanner
    // must have been serially polled as talker 5, with the card itself as listener.
    for (const std::string& line : machine::wireLog("Scanner")) {
        EXPECT_EQ(line.find("LAD1"), std::string::npos) << line;
        polled = polled || line == "> UNL SPE TAD5 MLA";
    }
    EXPECT_TRUE(polled);
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

TEST(TarvelNoCard, FailsTheStartAndEndsCleanly)
{
    // With an empty configuration the driver still loads and opens a context; the absent card
    // shows only when the start tries to reach it.
    const Tarvel tarvel("");
    const int16_t context = tarvel.open();
    EXPECT_EQ(tarvel(context, SCAN_START), SCANERR_IO);
    EXPECT_EQ(tarvel(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
}

TEST(TarvelTransport, ADmaControllerWhoseTerminalCountStaysSetFailsTheScanAsATransportError)
{
    for (const Card& card : {kNarrow, kWide}) {
        // The stuck channel has to be the one the card uses, so it is taken from the card.
        const Tarvel tarvel("[Machine]\nStuckTerminalCount=" + std::to_string(card.dma) + "\n" +
                            machineWith(card));
        const int16_t context = tarvel.open();
        ASSERT_EQ(tarvel.set(context, SCANATTR_PORT, static_cast<int16_t>(card.port)), SCAN_OK);
        ASSERT_EQ(tarvel.set(context, SCANATTR_DMACHANNEL, static_cast<int16_t>(card.dma)), SCAN_OK);
        ASSERT_EQ(tarvel.set(context, SCANATTR_DPIENTRY, 0), SCAN_OK);
        std::array<uint8_t, 64> line{};
        // The fault may surface in the start or in the first line. Either place is accepted, as
        // long as the code is SCANERR_IO.
        int16_t result = tarvel(context, SCAN_START);
        if (result == SCAN_OK)
            result = tarvel(context, SCAN_READLINE, nullptr, line.data());
        EXPECT_EQ(result, SCANERR_IO) << card.device;
        EXPECT_EQ(tarvel(context, SCAN_END), SCAN_OK);
        EXPECT_TRUE(machine::interruptsEnabled());
        EXPECT_EQ(tarvel(context, SCAN_CLOSE), SCAN_OK);
    }
}

} // namespace
} // namespace qv::test
