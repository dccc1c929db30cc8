/*
 * Sets up a camera interface from the host's profile by writing bit fields of the MFG's digital
 * module, then starts, stops and queries the camera through the same fields. setUp comes first: it
 * leaves field 0x83 at 2, the stopped value, and send switches it between 3 and 2. No state is
 * kept here; running reads the field back from the board, and the caller holds the flag that setUp
 * updates.
 */
#include "acquisition/grabbers/mfg/xillix.h"

#include "common/mfgmm.h"
#include "platform/kernel/profile.h"

#include <algorithm>
#include <array>

namespace qv::grabbers::xillix {
namespace {

// The leading ".\" ties the file to the current directory; a bare file name would be looked up in
// the Windows directory.
constexpr const char* kProfile = ".\\QVWIN.INI";
constexpr const char* kSection = "ITI-XILLIX";

// A field's number, its width in bits and the value to write.
struct Field {
    uint16_t field;
    int16_t bits;
    int16_t value;
};

/// The interface's fixed set-up, written after the readout frequency.
constexpr std::array<Field, 18> kFixed = {{{0x40, 4, 0},
                                           {0x45, 3, 0},
                                           {0x48, 1, 1},
                                           {0x60, 1, 0},
                                           {0x61, 1, 1},
                                           {0x62, 1, 0},
                                           {0x63, 1, 0},
                                           {0x64, 1, 0},
                                           {0x65, 1, 0},
                                           {0x66, 1, 1},
                                           {0x68, 1, 0},
                                           {0x69, 1, 1},
                                           {0x80, 3, 5},
                                           {0x83, 2, 2},
                                           {0x85, 1, 1},
                                           {0x86, 1, 1},
                                           {0x87, 1, 0},
                                           {0x88, 1, 0}}};
constexpr std::array<Field, 5> kOutput = {
    {{0xC4, 1, 0}, {0xC5, 1, 1}, {0xC6, 1, 1}, {0xC7, 1, 1}, {0xE0, 8, 0}}};

void write(uint16_t field, int16_t bits, int value)
{
    MFGWRITEFIELD(MFG_DIGITAL, field, bits, static_cast<int16_t>(value));
}

void write(const Field& field)
{
    write(field.field, field.bits, field.value);
}

// The fallback is returned when the key or the file is missing.
int setting(const char* key, int fallback)
{
    return GetPrivateProfileInt(kSection, key, fallback, kProfile);
}

/// Readout frequencies 1, 4 and 8 set the two fields' bits; any other clears both.
std::array<int, 2> readoutBits(int frequency)
{
    switch (frequency) {
    case 1:
        return {0, 1};
    case 4:
        return {1, 0};
    case 8:
        return {1, 1};
    default:
        return {0, 0};
    }
}

// Depths other than 10, 12 and 16, such as 8, get code 0.
int depthCode(int bits)
{
    return bits == 10 ? 1 : bits == 12 ? 2 : bits == 16 ? 3 : 0;
}

} // namespace

int setUp(bool& named)
{
    // Only the value 1 names the camera. A missing key repeats the caller's flag, so the earlier
    // answer stands.
    named = setting("Xillix", named ? 1 : 0) == 1;
    const bool binning = setting("Binning", 0) != 0;
    const int frequency = setting("ReadoutFreq", 1);
    // The default of 100 becomes 100000 / 143 - 3 = 696 below. The result is held to the 12-bit
    // field's range: 587 would give 4101 and is written as 4095.
    const int exposure = setting("Exposure", 100);
    const int bits = setting("BitDepth", 12);
    // Leaves before the first write, so a profile without this camera does not touch the
    // interface.
    if (!named)
        return 0;
    write(0x4B, 1, binning ? 1 : 0);
    const std::array<int, 2> readout = readoutBits(frequency);
    write(0x49, 1, readout[0]);
    write(0x4A, 1, readout[1]);
    for (const Field& field : kFixed)
        write(field);
    // The exposure counts steps of 0.143, less 3; exact in integers for whole numbers.
    write(0xA0, 12, std::clamp(static_cast<int>(int64_t{exposure} * 1000 / 143) - 3, 0, 4095));
    write(0xC1, 2, depthCode(bits));
    for (const Field& field : kOutput)
        write(field);
    // Binning halves these four values along with the frame side returned at the end.
    write(0x100, 9, binning ? 72 : 144);
    write(0x120, 12, binning ? 510 : 1020);
    write(0x140, 9, binning ? 5 : 10);
    write(0x160, 12, binning ? 510 : 1020);
    write(0x180, 7, 0);
    return binning ? 512 : 1024;
}

void send(Command command)
{
    // Run clears field 0x180 before it sets 0x83 to 3; Stop sets the field's low bit before it
    // puts 0x83 back to 2.
    if (command == Command::Run) {
        write(0x180, 7, 0);
        write(0x83, 2, 3);
    } else {
        write(0x180, 1, 1);
        write(0x83, 2, 2);
    }
}

bool running()
{
    return MFGREADFIELD(MFG_DIGITAL, 0x83, 2) == 3;
}

} // namespace qv::grabbers::xillix
