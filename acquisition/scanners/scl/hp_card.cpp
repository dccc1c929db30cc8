/*
 * Drives the interface card through numbered port registers and a shared memory window, as the
 * byte transport under the SCL layer. `initialise` must come first, since it sets the port base
 * and the window that `write` and `read` refuse to work without. Both directions share the card's
 * mode, and each switches it when needed. `waiting_` and `size_` carry an unfinished buffer from
 * one `read` to the next, so a caller may take a card buffer in several pieces.
 */
#include "acquisition/scanners/scl/hp_card.h"

#include "platform/machine/addresses.h"
#include "platform/machine/ports.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv::scanners {
namespace {

constexpr size_t kWindowBytes = 16384;
constexpr uint32_t kDelayTurns = 1280;
constexpr int kWritePolls = 12288;
constexpr int kModePolls = 20000;
constexpr int kBufferPolls = 60000;
constexpr uint8_t kWriteMode = 0x24, kReadMode = 0x26;
/// What the card is set up with before the scanner is reset, and after a write that found it busy.
constexpr std::array<uint8_t, 3> kSetUpModes{0x04, 0x06, kWriteMode};

void delay(int count = 1)
{
    machine::idle(kDelayTurns * static_cast<uint32_t>(count));
}

} // namespace

SclModel olderModelOnCard(std::string_view name, int16_t deviceCode, int16_t defaultEntry,
                          std::span<const ScanCapsEntry> entries,
                          std::span<const std::pair<int, int16_t>> maxima)
{
    SclModel model;
    DeviceDescription& device = model.device;
    device = describeDevice(name, deviceCode, defaultEntry, entries, maxima);
    device.family = Family::B;
    device.fullCopyWords = 116;
    for (const auto& [id, maximum] : maxima)
        device.checked[static_cast<size_t>(id)] = true;
    device.lineBuffer = 2582;
    return model;
}

DeviceLayer& layerOnCard(SclModel (*describe)())
{
    // The card is declared before the layer, which keeps a reference to it. Both are made on the
    // first call, so `describe` from a later call is not used.
    static HpCard card;
    static SclLayer layer(describe(), card);
    return layer;
}

uint8_t HpCard::in(int offset) const
{
    return machine::inp(static_cast<uint16_t>(base_ + offset));
}

void HpCard::out(int offset, uint8_t value) const
{
    machine::outp(static_cast<uint16_t>(base_ + offset), value);
}

template <class Condition>
bool HpCard::waitFor(int polls, Condition condition) const
{
    for (int poll = 0; poll < polls; ++poll) {
        if (condition())
            return true;
        delay();
    }
    return false;
}

void HpCard::initialise()
{
    uint8_t low = 0, high = 0;
    base_ = 0x268;
    for (int attempt = 0; attempt < 5; ++attempt) {
        out(3, 8);
        out(7, 0xAA);
        out(3, 0x0D);
        out(7, 0x55);
        out(3, 0xFB);
        low = in(7);
        out(3, 4);
        high = in(7);
    }
    // Both test bytes must come back in the last of the five rounds; otherwise the second base is
    // taken without a test of its own.
    if (low != 0xAA || high != 0x55)
        base_ = 0x278;
    // Three bits of port 3 pick one of eight 16 KB steps from segment C000h: a field of 5 gives
    // D400h, physical address D4000h.
    const uint32_t segment = 0xC000 + 0x400 * ((in(3) >> 4) & 7);
    window_ = machine::pointerOf(physicalToFar(segment << 4));
}

void HpCard::reset() const
{
    out(3, 0);
    out(2, 0x14);
    delay(100);
    out(2, 0x18);
}

void HpCard::prepare()
{
    waiting_ = 0;
    out(3, 0);
    delay();
    out(3, 0);
    for (const uint8_t mode : kSetUpModes)
        out(2, mode);
    reset();
}

bool HpCard::write(std::span<const uint8_t> bytes)
{
    if (!window_)
        return false;
    if ((in(2) & 6) != 4) {
        out(3, 0);
        out(3, 0);
        out(2, kWriteMode);
    }
    if (!waitFor(kWritePolls, [&] { return (in(2) & 0x20) == 0 && (in(1) & 0x40) != 0; })) {
        // A write that timed out sets the modes again and goes on if the card is then ready; only
        // a card still not ready is reset and refused.
        out(3, 0);
        for (const uint8_t mode : kSetUpModes)
            out(2, mode);
        delay(1024);
        if ((in(1) & 0x40) == 0) {
            reset();
            return false;
        }
    }
    if ((in(3) & 3) != 3) {
        out(3, 0);
        if (!waitFor(kWritePolls, [&] { return (in(1) & 0x80) != 0; }))
            return false;
    }
    // The first piece takes what is left over from whole windows; each piece ends at the window's end.
    size_t piece = bytes.size() % kWindowBytes == 0 ? kWindowBytes : bytes.size() % kWindowBytes;
    // 20000 bytes go as 3616 at offset 12768 and then 16384 at offset 0. `at` must advance before
    // `piece` becomes a whole window. Empty input sends no piece and succeeds.
    for (size_t at = 0; at < bytes.size(); at += piece, piece = kWindowBytes) {
        if (!waitFor(kWritePolls, [&] { return (in(3) & 2) == 0; }))
            return false;
        const size_t offset = kWindowBytes - piece;
        std::memcpy(window_ + offset, bytes.data() + at, piece);
        out(3, 8);
        out(7, static_cast<uint8_t>(offset));
        out(3, 0x0C);
        out(7, static_cast<uint8_t>(offset >> 8));
        out(3, 3);
    }
    return true;
}

bool HpCard::enterReadMode()
{
    if ((in(2) & 6) == 6)
        return true;
    if (!waitFor(kModePolls, [&] { return (in(3) & 3) != 3; }) ||
        !waitFor(kModePolls, [&] { return (in(1) & 0x80) != 0; }))
        return false;
    out(3, 0);
    out(2, kReadMode);
    out(3, 1);
    waiting_ = 0;
    return true;
}

/// Waits for the card's next buffer; false when the transfer has ended meanwhile.
bool HpCard::takeBuffer()
{
    for (int poll = 0; poll < kBufferPolls; ++poll) {
        if (in(3) & 2) {
            out(3, 3);
            const uint8_t low = in(7);
            out(3, 7);
            size_ = waiting_ = low | in(7) << 8;
            // A buffer larger than the window cannot be there.
            if (size_ > kWindowBytes)
                fail(SCANERR_IO);
            if (size_ < kWindowBytes)
                out(3, 2);
            return true;
        }
        delay();
        // An idle card without a buffer is tested once more after port 3 is cleared, and only a
        // second sign of the end stops the wait.
        if ((in(2) & 0x20) == 0 && (in(3) & 2) == 0) {
            out(3, 0);
            if ((in(3) & 1) == 0)
                return false;
        }
    }
    fail(SCANERR_TIMEOUT);
}

std::optional<size_t> HpCard::read(std::span<uint8_t> buffer)
{
    if (!window_ || !enterReadMode())
        return std::nullopt;
    size_t done = 0;
    while (done < buffer.size()) {
        if (waiting_ > 0) {
            const size_t count = std::min(waiting_, buffer.size() - done);
            // Bytes are taken from the window's start: with 100 in the buffer and 40 waiting, the
            // copy begins at offset 60.
            std::memcpy(buffer.data() + done, window_ + (size_ - waiting_), count);
            waiting_ -= count;
            done += count;
            if (waiting_ == 0 && (in(3) & 1))
                out(3, 1);
        } else if ((in(3) & 1) == 0 || !takeBuffer()) {
            break;
        }
    }
    // Less than the buffer's size, even 0, means that the transfer ended early; only a missing
    // window or a failed mode change gives none.
    return done;
}

void HpCard::stopScanner()
{
    out(2, 0x00);
    out(2, 0x04);
}

} // namespace qv::scanners
