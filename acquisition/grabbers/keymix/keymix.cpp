// KEYMIX works on MXBOARD's register images alone; it has no state of its own.
#include "common/keymix.h"

#include "common/mxboard.h"
#include "platform/kernel/module.h"

#include <optional>

namespace {

// Reads and changes single bits and bytes in two register images in memory, A and B, without a
// call to the board. Setters write the same byte to both images and answer the byte stored, and
// getters read image A, apart from the last, which reads B. With either image absent, getters and
// setters answer 0 and write nothing.
constexpr size_t kFade = 0x70;
constexpr uint8_t kFadeBit = 0x40;
constexpr size_t kVga = 0x74;
constexpr uint8_t kVgaBit = 0x08;
constexpr size_t kKeyColour = 0x1C0;
constexpr size_t kKeyMask = 0x1C2;
constexpr size_t kKeyControl = 0x1C3;
constexpr uint8_t kKeyOutBit = 0x04;

bool haveImages()
{
    return MXREGISTERSA && MXREGISTERSB;
}

/// The bit of key colour n's state, which is stored inverted; none for other keys.
std::optional<uint8_t> keyStateBit(int16_t n)
{
    if (n != 0 && n != 1)
        return std::nullopt;
    return n == 0 ? uint8_t{0x01} : uint8_t{0x02};
}

int16_t bitOf(size_t offset, uint8_t bit, const uint8_t* image)
{
    // The images are tested before `image` is used, since callers pass the pointer even when it is
    // null.
    return haveImages() && (image[offset] & bit) ? 1 : 0;
}

/// Sets or clears a bit in image A and copies the byte to image B.
int16_t setBit(size_t offset, uint8_t bit, bool on)
{
    if (!haveImages())
        return 0;
    MXREGISTERSA[offset] =
        static_cast<uint8_t>(on ? MXREGISTERSA[offset] | bit : MXREGISTERSA[offset] & ~bit);
    // The whole byte is copied, so B's other bits become A's too. The answer is also the whole
    // byte: setting 0x04 where 0x02 is set gives 0x06.
    MXREGISTERSB[offset] = MXREGISTERSA[offset];
    return MXREGISTERSA[offset];
}

int16_t setByte(size_t offset, int16_t value)
{
    if (!haveImages())
        return 0;
    // The high byte is dropped: 0x1AB is stored and answered as 0xAB.
    MXREGISTERSA[offset] = static_cast<uint8_t>(value);
    MXREGISTERSB[offset] = static_cast<uint8_t>(value);
    return static_cast<uint8_t>(value);
}

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*instance*/)
{
    return 1;
}

QV_EXPORT int16_t WEP(int16_t /*exitCode*/)
{
    return 1;
}

QV_EXPORT int16_t VG_GETVGAFADEST()
{
    return bitOf(kFade, kFadeBit, MXREGISTERSA);
}

QV_EXPORT int16_t VG_SETVGAFADEST(int16_t state)
{
    // The lowest bit of `state` decides: 3 switches on, 2 switches off.
    return setBit(kFade, kFadeBit, (state & 1) != 0);
}

QV_EXPORT int16_t VG_GETVGAKEYCOLOR(int16_t n)
{
    return haveImages() && keyStateBit(n) ? MXREGISTERSA[kKeyColour + static_cast<size_t>(n)] : int16_t{0};
}

QV_EXPORT int16_t VG_SETVGAKEYCOLOR(int16_t n, int16_t colour)
{
    return keyStateBit(n) ? setByte(kKeyColour + static_cast<size_t>(n), colour) : int16_t{0};
}

QV_EXPORT int16_t VG_GETVGAKEYCOLORST(int16_t n)
{
    const std::optional<uint8_t> bit = keyStateBit(n);
    // The images are tested here as well, because bitOf() answers 0 without them and the inversion
    // would turn that into 1.
    return bit && haveImages() && !bitOf(kKeyControl, *bit, MXREGISTERSA) ? 1 : 0;
}

QV_EXPORT int16_t VG_SETVGAKEYCOLORST(int16_t n, int16_t state)
{
    const std::optional<uint8_t> bit = keyStateBit(n);
    // A state of 0 sets the bit, and another value, such as 5, clears it.
    return bit ? setBit(kKeyControl, *bit, state == 0) : int16_t{0};
}

QV_EXPORT int16_t VG_GETVGAKEYMASK()
{
    return haveImages() ? MXREGISTERSA[kKeyMask] : int16_t{0};
}

QV_EXPORT int16_t VG_SETVGAKEYMASK(int16_t mask)
{
    return setByte(kKeyMask, mask);
}

QV_EXPORT int16_t VG_GETVGAKEYOUT()
{
    return bitOf(kKeyControl, kKeyOutBit, MXREGISTERSA);
}

QV_EXPORT int16_t VG_SETVGAKEYOUT(int16_t state)
{
    return setBit(kKeyControl, kKeyOutBit, (state & 1) != 0);
}

QV_EXPORT int16_t VG_GETVGAST()
{
    return bitOf(kVga, kVgaBit, MXREGISTERSB);
}
