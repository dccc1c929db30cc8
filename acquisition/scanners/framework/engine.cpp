/*
 * Carries a scan from attributes to finished lines, leaving the hardware to the device layer. A
 * start lets the device run its checks, scale the window, choose the mode and describe the raw
 * line; each read then has the device fill the line buffer, which `convert` or `convertPreview`
 * turns into output. The preview shares the attributes, mode and buffer with the real scan, so it
 * borrows the attributes and puts them back at its end. Failures inside the device travel as
 * exceptions and become status codes at the `guarded` calls.
 */
#include "acquisition/scanners/framework/engine.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qv::scanners {
namespace {

constexpr size_t kPage = 4096;
/// The line buffer keeps one byte beyond its end, which a word transfer of an odd count fills.
constexpr size_t kSpare = 2;

bool isColour(Mode mode)
{
    // Relies on the order of `Mode`, with the mono modes before the colour ones; `chooseMode`
    // computes its value from the same order.
    return mode >= Mode::Colour1;
}

int bitsOf(Mode mode)
{
    switch (mode) {
    case Mode::Mono1:
    case Mode::Colour1:
        return 1;
    case Mode::Mono4:
    case Mode::Colour4:
        return 4;
    default:
        return 8;
    }
}

uint8_t nibble(std::span<const uint8_t> plane, int index)
{
    const uint8_t byte = plane[static_cast<size_t>(index / 2)];
    // The left pixel of a pair is in the high half: byte 0xA3 holds 10 at an even index and 3 at
    // the odd one after it.
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

void fail(int16_t code)
{
    throw Failure{code};
}

bool Engine::allocateLineBuffer()
{
    const size_t size = description().lineBuffer;
    if (size == 0)
        return true;
    storage_.reset(new (std::nothrow) uint8_t[size + kSpare]());
    if (!storage_)
        return false;
    // The span leaves out the spare bytes, so the size test in `setRawLine` never counts them as
    // room for a line.
    lineBuffer_ = std::span(storage_.get(), size);
    return true;
}

int16_t Engine::begin()
{
    // A device whose initialisation fails still gets its defaults: what it lacks shows when it scans.
    const int16_t initialised = guarded([&] { device_.initialise(*this); });
    const int16_t defaulted = guarded([&] { device_.defaults(*this); });
    // Set even after a failure, so that `end` still shuts down a device that was only partly
    // initialised. The first failure is the one answered.
    started_ = true;
    return initialised != SCAN_OK ? initialised : defaulted;
}

void Engine::end()
{
    // The device shuts down while the buffer and its pieces still exist, and a failure there does
    // not stop their release.
    if (started_ || description().family == Family::B)
        guarded([&] { device_.shutdown(*this); });
    started_ = false;
    pieces_.clear();
    lineBuffer_ = {};
    storage_.reset();
}

std::optional<ScanCapsEntry> Engine::entry(int key) const
{
    const DeviceDescription& device = description();
    const int wanted = key == -1 ? device.caps.defaultEntry : key;
    for (const ScanCapsEntry& candidate : device.entries)
        if (candidate.number == wanted)
            return candidate;
    return std::nullopt;
}

int16_t Engine::prepareCapabilities()
{
    return guarded([&] { device_.prepareCapabilities(*this); });
}

int16_t Engine::capabilities(ScanCapsBlock& buffer)
{
    const DeviceDescription& device = description();
    // The request and the key are read out first, because the answer is written over the same
    // buffer.
    const int16_t request = buffer.header.entries;
    const int16_t key = buffer.entries[0].number;
    buffer.header = device.caps;
    if (request == 0)
        return SCAN_OK;
    if (const int16_t prepared = prepareCapabilities(); prepared != SCAN_OK)
        return prepared;
    // Copied again because `prepareCapabilities` may have changed the description since the header
    // was first filled in.
    buffer.header = device.caps;
    if (request == -1) {
        // A full copy writes `fullCopyWords` words after the header, however few entries there
        // are, so the caller's buffer must have room for all of them.
        auto* words = reinterpret_cast<int16_t*>(buffer.entries);
        std::fill_n(words, device.fullCopyWords, int16_t{0});
        std::memcpy(words, device.entries.data(),
                    std::min(device.entries.size_bytes(), size_t(device.fullCopyWords) * 2));
        return SCAN_OK;
    }
    const std::optional<ScanCapsEntry> found = entry(key);
    if (!found) {
        buffer.entries[0].number = -1;
        // An unknown key is an error only for a request of 1. Other requests succeed, and the
        // entry number -1 tells the caller that nothing was found.
        return request == 1 ? SCANERR_RESOLUTION : SCAN_OK;
    }
    buffer.entries[0] = *found;
    return SCAN_OK;
}

int16_t Engine::setAttribute(int id, int16_t value)
{
    if (id < 0 || id >= kScanCheckedAttributes || !description().checked[static_cast<size_t>(id)] ||
        value == SCAN_UNSET)
        return SCANERR_ATTRIBUTE;
    // Stored before the check, which reads the attribute from the engine and may normalise it
    // there. When the check fails, nothing here puts the old value back.
    attribute(id) = value;
    return guarded([&] { device_.check(*this, id); });
}

int16_t Engine::getAttribute(int id, int16_t& value) const
{
    if (id < 0 || id >= kScanCheckedAttributes || !description().checked[static_cast<size_t>(id)])
        return SCANERR_ATTRIBUTE;
    value = attributes_[static_cast<size_t>(id)];
    return SCAN_OK;
}

int16_t Engine::attributeMaximum(int id, int16_t& value) const
{
    if (id < 0 || id >= kScanAttributes) {
        value = 0;
        return SCANERR_ATTRIBUTE;
    }
    value = description().maxima[static_cast<size_t>(id)];
    return SCAN_OK;
}

Attributes& Engine::clearAttributes(std::initializer_list<int> alsoUnset)
{
    attributes_.fill(0);
    for (int id = SCANATTR_TOP; id <= SCANATTR_RIGHT; ++id)
        attribute(id) = SCAN_UNSET;
    for (const int id : alsoUnset)
        attribute(id) = SCAN_UNSET;
    return attributes_;
}

void Engine::restoreAttributes(const Attributes& attributes)
{
    attributes_ = attributes;
    // Without a matching entry the previous extent stays. `Contexts::makeCurrent` depends on this:
    // it loads the block's private extent first, and that one remains as the fallback.
    if (const std::optional<Extent> found = extentFor(attributes_))
        extent_ = *found;
}

void Engine::writePrivate(const Extent& extent, std::span<uint8_t, kScanInfoComputed> area)
{
    // The extent takes the start of the area and the rest is zero, so no earlier computed
    // information stays behind it. `loadPrivate` reads the same layout.
    std::ranges::fill(area, uint8_t{0});
    std::memcpy(area.data(), &extent, sizeof extent);
}

void Engine::loadPrivate(std::span<const uint8_t, kScanInfoComputed> area)
{
    std::memcpy(&extent_, area.data(), sizeof extent_);
}

std::optional<Extent> Engine::extentFor(const Attributes& attributes) const
{
    const int16_t number = attributes[SCANATTR_DPIENTRY];
    const std::optional<ScanCapsEntry> found = entry(number);
    if (!found)
        return std::nullopt;
    if (number != SCAN_VARIABLEDPI)
        return Extent{found->width, found->height, found->horizontalDpi, found->verticalDpi};
    const int dpi = attributes[SCANATTR_VARDPI];
    if (dpi <= 0 || found->verticalDpi <= 0)
        return std::nullopt;
    const auto scaled = [&](int pixels) {
        // Both sides scale by the entry's vertical resolution: 2550 pixels at 300 dpi become 1275
        // at 150. The product is formed in 64 bits and capped at 32767, the largest value the
        // field holds.
        return static_cast<int16_t>(std::min<int64_t>(int64_t{dpi} * pixels / found->verticalDpi, 32767));
    };
    return Extent{scaled(found->width), scaled(found->height), static_cast<int16_t>(dpi),
                  static_cast<int16_t>(dpi)};
}

void Engine::loadExtent()
{
    const std::optional<Extent> found = extentFor(attributes_);
    if (!found)
        fail(SCANERR_RESOLUTION);
    extent_ = *found;
}

void Engine::abortCheck()
{
    if (abortWord_ == 0)
        return;
    // Set before `stop` is called, so that the device can tell an abort from a normal end. The
    // failure then unwinds out of the device's `readRaw`, and no line is converted.
    aborted_ = true;
    device_.stop(*this);
    fail(SCANERR_ABORTED);
}

void scaleWindow(Attributes& attributes, const Extent& extent)
{
    const int unit = attributes[SCANATTR_UNITS];
    if (unit == 0)
        return;
    // Edges count in parts of an inch, with unit 1 meaning eighths: 12 at 300 dpi becomes 12 * 300
    // / 8 = 450 pixels. A unit of 100 turns 250 into 750.
    const int divisor = unit == 1 ? 8 : unit;
    for (int id = SCANATTR_TOP; id <= SCANATTR_RIGHT; ++id) {
        int16_t& value = attributes[static_cast<size_t>(id)];
        // The ids run top, bottom, left, right, so those up to the bottom edge take the vertical
        // resolution.
        const int dpi = id <= SCANATTR_BOTTOM ? extent.verticalDpi : extent.horizontalDpi;
        if (value != SCAN_UNSET && divisor > 0)
            value = static_cast<int16_t>(std::clamp<int64_t>(int64_t{value} * dpi / divisor, -32768, 32767));
    }
    // Unit 0 marks the window as pixels, so scaling it a second time changes nothing.
    attributes[SCANATTR_UNITS] = 0;
}

void Engine::scaleUnits()
{
    scaleWindow(attributes_, extent_);
}

Mode Engine::chooseMode()
{
    const bool colour = attribute(SCANATTR_SCANTYPE) != 1 && attribute(SCANATTR_SCANTYPE) != SCAN_UNSET;
    const int16_t depth = attribute(SCANATTR_DEPTH);
    // Depth 1 gives the first step, 8 the second and any other value the third. Scan type 2 with
    // depth 8 thus makes 3 + 1 = 4, the 4-bit colour mode.
    const int step = depth == 1 ? 0 : depth == 8 ? 1 : 2;
    mode_ = static_cast<Mode>((colour ? 3 : 0) + step);
    constexpr std::array<int, 6> kLevelMaxima{1, 15, 255, 255, 255, 255};
    levelMaximum_ = kLevelMaxima[static_cast<size_t>(mode_)];
    return mode_;
}

void Engine::buildLevels()
{
    // Entry i is the ceiling of i * 255 / m, counted with a running sum.
    const int m = levelMaximum_;
    levels_.fill(255);
    int sum = 0;
    // With m = 15, entry 1 is (255 + 14) / 15 = 17 and entry 15 is 255; with m = 255 each entry
    // equals its index. Entries above m keep the 255 filled in before, so a level out of range
    // reads as white.
    for (int i = 0; i <= m && i < 256; ++i, sum += 255)
        levels_[static_cast<size_t>(i)] = static_cast<uint8_t>((sum + m - 1) / m);
}

void Engine::setWindow(int width, int height)
{
    windowWidth_ = width;
    windowHeight_ = height;
}

int Engine::channelBytes(Mode mode, int width)
{
    // Output keeps 1-bit pixels packed but spreads 4-bit ones to a byte each: 10 pixels take 2
    // bytes in a 1-bit mode and 10 in the others.
    return bitsOf(mode) == 1 ? (width + 7) / 8 : width;
}

int Engine::lineBytes(Mode mode, int width)
{
    return channelBytes(mode, width) * (isColour(mode) ? 3 : 1);
}

int Engine::rawPlaneBytes(Mode mode, int width, int left)
{
    switch (bitsOf(mode)) {
    case 1:
        return (width + 7) / 8;
    case 4:
        // An odd left edge begins in the low half of a byte, which can cost one byte more: 4
        // pixels need 2 bytes from an even edge and 3 from an odd one.
        return (width + (left & 1) + 1) / 2;
    default:
        return width;
    }
}

int Engine::planes() const
{
    // A three-pass scan brings one colour plane a line.
    const bool threePasses = (attributes_[SCANATTR_SCANTYPE] & 4) != 0;
    return isColour(mode_) && !threePasses ? 3 : 1;
}

void Engine::setRawLine(RawLine raw)
{
    // The mode and the window width must be set before this call, since the bytes needed follow
    // from them.
    const int left = raw.fromFirstPixel ? 0 : std::max<int>(attribute(SCANATTR_LEFT), 0);
    const size_t need = static_cast<size_t>(rawPlaneBytes(mode_, windowWidth_, left));
    const auto planes = static_cast<size_t>(this->planes());
    // These tests are what lets `readLine` and `convert` slice the buffer without checks of their
    // own: the line fits the buffer, each plane holds the window's width, and all planes fit the
    // line. A description that fails is not stored.
    if (raw.bytes > lineBuffer_.size() || raw.planeBytes < need || raw.planeBytes * planes > raw.bytes)
        fail(SCANERR_IO);
    raw_ = raw;
}

void Engine::makePieces(int count)
{
    pieces_.clear();
    size_t offset = 0;
    for (int piece = 0; piece < count && offset < lineBuffer_.size() + 1; ++piece) {
        // Neighbouring pages of the buffer need not be neighbours in physical memory, so each page
        // is looked up on its own.
        const std::optional<uint32_t> linear = machine::linearAddress(lineBuffer_.data() + offset);
        if (!linear) {
            // Part of a buffer is no buffer for DMA.
            pieces_.clear();
            fail(SCANERR_IO);
        }
        // The piece runs to the end of its page: one that starts at 0x1F00 has 4096 - 3840 = 256
        // bytes, and the next begins on a page boundary.
        const size_t length = kPage - *linear % kPage;
        pieces_.push_back({offset, *linear, length});
        offset += length;
    }
}

void Engine::releasePieces()
{
    // Locking and releasing a piece have no effect on this machine.
    pieces_.clear();
}

int16_t Engine::scanStart()
{
    // Cleared first and set only after the device has started, so that after a failed start
    // `readLine` answers that no scan is running.
    scanning_ = false;
    return guarded([&] {
        device_.start(*this);
        scanning_ = true;
    });
}

int16_t Engine::readLine(uint8_t* destination)
{
    if (!scanning_)
        return SCANERR_NOTSCANNING;
    return guarded([&] {
        device_.readRaw(*this);
        // The destination must hold `lineBytes` for the mode and width, or one channel's bytes
        // when a three-pass scan delivers a plane at a time.
        convert(lineBuffer_.first(raw_.bytes), destination);
    });
}

int16_t Engine::scanEnd()
{
    // A failure to stop is dropped: the scan counts as ended either way, and the call is also
    // accepted when none was started.
    guarded([&] { device_.stop(*this); });
    scanning_ = false;
    return SCAN_OK;
}

void Engine::convert(std::span<const uint8_t> raw, uint8_t* destination) const
{
    const int width = windowWidth_;
    const size_t channel = static_cast<size_t>(channelBytes(mode_, width));
    const int planes = this->planes();
    // The raw line may start at the byte that holds the left edge; with an odd edge its first half
    // byte belongs to the pixel before the window and is skipped.
    const int odd =
        attributes_[SCANATTR_LEFT] > 0 && !raw_.fromFirstPixel ? attributes_[SCANATTR_LEFT] & 1 : 0;
    for (int p = 0; p < planes; ++p) {
        const std::span<const uint8_t> plane = raw.subspan(static_cast<size_t>(p) * raw_.planeBytes);
        uint8_t* out = destination + static_cast<size_t>(p) * channel;
        switch (bitsOf(mode_)) {
        case 1:
            // Copied still packed, without shifting the bits for a left edge inside a byte.
            std::memcpy(out, plane.data(), channel);
            break;
        case 4:
            for (int i = 0; i < width; ++i) {
                const uint8_t value = nibble(plane, i + odd);
                // Grey goes through the level table, so 15 becomes 255, while colour is only moved
                // to the high half, where 15 becomes 240.
                out[i] = isColour(mode_) ? static_cast<uint8_t>(value * 16) : levels_[value];
            }
            break;
        default:
            for (size_t i = 0; i < channel; ++i)
                out[i] = isColour(mode_) ? plane[i] : levels_[plane[i]];
        }
    }
}

int16_t Engine::previewBegin(int lastColumn, int lastLine)
{
    constexpr std::array<int, 8> kSaved{0, 1, 2, 3, 4, 5, 6, SCANATTR_DEPTH};
    // Saved before anything can fail, so that `previewEnd` restores the right values even after a
    // begin that found no entry. The id list must match the one there.
    for (size_t i = 0; i < kSaved.size(); ++i)
        previewSaved_[i] = attribute(kSaved[i]);
    // The arguments are indexes, so a last column of 199 means 200 pixels. Both must be 0 or more,
    // because the reducing loops subtract these counts.
    previewWidth_ = lastColumn + 1;
    previewHeight_ = lastLine + 1;
    const std::optional<ScanCapsEntry> lowest = entry(0);
    if (!lowest)
        return SCANERR_RESOLUTION;
    attribute(SCANATTR_TOP) = 0;
    attribute(SCANATTR_LEFT) = 0;
    attribute(SCANATTR_BOTTOM) = static_cast<int16_t>(lowest->height - 1);
    attribute(SCANATTR_RIGHT) = static_cast<int16_t>(lowest->width - 1);
    attribute(SCANATTR_DPIENTRY) = 0;
    attribute(SCANATTR_SCANTYPE) = 1;
    attribute(SCANATTR_UNITS) = 0;
    int16_t depth = 1;
    // Takes the lowest of these depth bits that the entry offers: 24 gives 8. With none of them,
    // the preview scans at depth 1.
    for (int16_t bit : {8, 16, 32, 64, 128})
        if (lowest->depths & bit) {
            depth = bit;
            break;
        }
    attribute(SCANATTR_DEPTH) = depth;
    previewVertical_ = 0;
    const int16_t result = guarded([&] { device_.start(*this); });
    if (result == SCAN_OK)
        previewVertical_ = windowHeight_;
    return result;
}

int16_t Engine::previewLine(uint8_t* destination)
{
    return guarded([&] {
        const int source = windowHeight_;
        const int wanted = previewHeight_;
        // Spreads the window's lines over the preview's with a running sum. For 300 lines into 100
        // the sum starts at 300: one line is read and dropped, the next is shown, and the sum
        // becomes 400. Each later call drops two and shows the third.
        while (previewVertical_ > wanted) {
            previewVertical_ -= wanted;
            if (previewVertical_ > wanted)
                device_.readRaw(*this);
        }
        device_.readRaw(*this);
        convertPreview(lineBuffer_.first(raw_.bytes), destination);
        previewVertical_ += source;
    });
}

uint8_t Engine::previewPixel(std::span<const uint8_t> raw, int pixel) const
{
    switch (bitsOf(mode_)) {
    case 1: {
        // Counts bits from the left, high bit first: with a left edge of 3, pixel 6 is bit 9,
        // found in byte 1 after a shift by 6.
        const int bit = pixel + attributes_[SCANATTR_LEFT] % 8;
        return (raw[static_cast<size_t>(bit / 8)] >> (7 - bit % 8)) & 1;
    }
    case 4:
        return nibble(raw, pixel + (attributes_[SCANATTR_LEFT] & 1));
    default:
        return raw[static_cast<size_t>(pixel)];
    }
}

void Engine::convertPreview(std::span<const uint8_t> raw, uint8_t* destination) const
{
    const int source = windowWidth_;
    const int wanted = previewWidth_;
    int sum = source;
    int next = 0;
    int current = 0;
    for (int out = 0; out < wanted; ++out) {
        // The same running sum across the line: 300 pixels into 100 takes source pixels 1, 4, 7
        // and so on, the middle of each group of three.
        if (sum > wanted) {
            sum -= wanted;
            while (sum > wanted) {
                ++next;
                sum -= wanted;
            }
            current = next++;
        }
        // The index is held to the last source pixel, so that the lookup stays inside the raw
        // line. One plane is enough, as `previewBegin` sets a mono scan type.
        destination[out] = levels_[previewPixel(raw, std::min(current, source - 1))];
        sum += source;
    }
}

int16_t Engine::previewEnd()
{
    constexpr std::array<int, 8> kSaved{0, 1, 2, 3, 4, 5, 6, SCANATTR_DEPTH};
    for (size_t i = 0; i < kSaved.size(); ++i)
        attribute(kSaved[i]) = previewSaved_[i];
    // Runs after the attributes are back and cannot fail the call, so a device error leaves the
    // restored values in place.
    guarded([&] { device_.stop(*this); });
    return SCAN_OK;
}

std::string decimal(int value, int digits)
{
    int limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    // Limits the value to what the digits can show: with three digits, 1234 becomes "999", -5
    // becomes "000" and 7 becomes "007". More than nine digits would overflow `limit`.
    value = std::clamp(value, 0, limit - 1);
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    return text;
}

machine::FarPointer physicalToFar(uint32_t physical)
{
    // Every 64 KB bank of the first megabyte has its fixed selector, the low memory's banks included.
    const auto bank = static_cast<uint16_t>((std::min<uint32_t>(physical, 0xFFFFF) >> 16) << 12);
    return {machine::bankSelector(bank), static_cast<uint16_t>(physical)};
}

} // namespace qv::scanners
