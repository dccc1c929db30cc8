// The scan engine: the current context's attributes, the device's tables, scan start, line read and end,
// the preview of the margins dialog, the line conversions, unit scaling, the line buffer with its DMA
// pieces, the address services and the one error exit.
//
// Error exit: every public operation below runs inside `guarded`; a failure anywhere beneath it (engine,
// device layer or transport) calls `fail(code)`, which leaves that operation at once with the code as its
// answer. The routines in between hold nothing that needs releasing: all state lives in the engine.
#pragma once

#include "acquisition/scanners/framework/device_layer.h"
#include "platform/machine/addresses.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::scanners {

/// Leaves the running engine operation with the code.
[[noreturn]] void fail(int16_t code);

/// Leaves the running engine operation with the code unless the condition holds.
inline void require(bool condition, int16_t code)
{
    if (!condition)
        fail(code);
}

/// Runs the operation, answering 1 or the code that it failed with.
template <class Operation>
int16_t guarded(Operation&& operation);

using Attributes = std::array<int16_t, kScanAttributes>;

/// The bed at the selected capability entry.
struct Extent {
    int16_t width = 0, height = 0;
    int16_t horizontalDpi = 0, verticalDpi = 0;
};

/// Mono and colour at 1 bit, 4 bits and 8 bits a channel.
enum class Mode { Mono1, Mono4, Mono8, Colour1, Colour4, Colour8 };

/// A stretch of the line buffer that DMA can fill in one transfer: contiguous in linear memory.
struct LinePiece {
    size_t offset = 0;
    uint32_t linear = 0;
    size_t length = 0;
};

/// What the device's start found out about the raw lines.
struct RawLine {
    size_t bytes = 0;      ///< of one raw line
    size_t planeBytes = 0; ///< of one colour plane inside it
    /// 4-bit planes begin at the window's first pixel, not at the even pixel at or before it.
    bool fromFirstPixel = false;
};

class Engine {
public:
    explicit Engine(DeviceLayer& device) : device_(device) {}

    // Module life.
    bool allocateLineBuffer();
    int16_t begin();
    void end();

    // Escape codes.
    int16_t capabilities(ScanCapsBlock& buffer);
    /// What the device does before a capability lookup; its failure code, or 1.
    int16_t prepareCapabilities();
    int16_t setAttribute(int id, int16_t value);
    int16_t getAttribute(int id, int16_t& value) const;
    int16_t attributeMaximum(int id, int16_t& value) const;
    std::string_view deviceName() const { return description().name; }
    int16_t scanStart();
    int16_t readLine(uint8_t* destination);
    int16_t scanEnd();
    bool scanning() const { return scanning_; }

    // Preview of the margins dialog.
    int16_t previewBegin(int lastColumn, int lastLine);
    int16_t previewLine(uint8_t* destination);
    int16_t previewEnd();

    // The current context.
    Attributes& attributes() { return attributes_; }
    const Attributes& attributes() const { return attributes_; }
    int16_t& attribute(int id) { return attributes_[static_cast<size_t>(id)]; }
    /// Where a device's defaults start: every attribute 0 but the window's edges and the others listed, which
    /// are unset.
    Attributes& clearAttributes(std::initializer_list<int> alsoUnset = {});
    /// Puts attributes back as they were, without checks, with the extent that they select.
    void restoreAttributes(const Attributes& attributes);
    const DeviceDescription& description() const { return device_.description(); }
    /// The engine's private part of a context: what is not an attribute (the extent).
    static void writePrivate(const Extent& extent, std::span<uint8_t, kScanInfoComputed> area);
    void loadPrivate(std::span<const uint8_t, kScanInfoComputed> area);

    // Services for device layers.
    /// The entry whose number is `key` (-1: the default one).
    std::optional<ScanCapsEntry> entry(int key) const;
    /// Loads the extent of attribute 4's entry, through attribute 31 for a variable resolution; -34 when
    /// there is none.
    void loadExtent();
    /// The extent that those attributes select; none for an unknown entry.
    std::optional<Extent> extentFor(const Attributes& attributes) const;
    const Extent& extent() const { return extent_; }
    void abortCheck();
    /// Attributes 0 to 3 in pixels, from the unit of attribute 6, which then says pixels.
    void scaleUnits();
    Mode chooseMode();
    /// The largest raw value of the level table that `buildLevels` makes, for depths between the modes'.
    void setLevelMaximum(int maximum) { levelMaximum_ = std::clamp(maximum, 1, 255); }
    Mode mode() const { return mode_; }
    void buildLevels();
    /// Window of the coming scan, in pixels and lines.
    void setWindow(int width, int height);
    void setRawLine(RawLine raw);
    /// What the preview asks of the device's start: its width and height.
    std::pair<int, int> previewExtent() const { return {previewWidth_, previewHeight_}; }
    std::span<uint8_t> lineBuffer() { return lineBuffer_; }
    /// The pieces of the line buffer, each ending at a 4 KB boundary of linear memory; -22, and no pieces,
    /// when the machine has no linear address for them.
    void makePieces(int count);
    std::span<const LinePiece> pieces() const { return pieces_; }
    void releasePieces();
    bool aborted() const { return aborted_; }

    /// Delivered bytes of one channel line and of one line, for the window and mode of the scan.
    static int channelBytes(Mode mode, int width);
    static int lineBytes(Mode mode, int width);
    /// Raw bytes of one plane that a line needs, its first pixel at `left`.
    static int rawPlaneBytes(Mode mode, int width, int left);

private:
    /// Colour planes in one raw and one delivered line.
    int planes() const;
    void convert(std::span<const uint8_t> raw, uint8_t* destination) const;
    void convertPreview(std::span<const uint8_t> raw, uint8_t* destination) const;
    uint8_t previewPixel(std::span<const uint8_t> raw, int pixel) const;

    DeviceLayer& device_;
    Attributes attributes_{};
    Extent extent_;
    bool started_ = false;
    bool scanning_ = false;
    bool aborted_ = false;
    int16_t abortWord_ = 0;
    Mode mode_ = Mode::Mono1;
    std::array<uint8_t, 256> levels_{};
    int levelMaximum_ = 1;
    int windowWidth_ = 0, windowHeight_ = 0;
    RawLine raw_;

    int previewWidth_ = 0, previewHeight_ = 0;
    int previewVertical_ = 0;
    std::array<int16_t, 8> previewSaved_{};

    std::unique_ptr<uint8_t[]> storage_;
    std::span<uint8_t> lineBuffer_;
    std::vector<LinePiece> pieces_;
};

/// The failure that the error exit carries up to `guarded`.
struct Failure {
    int16_t code;
};

template <class Operation>
int16_t guarded(Operation&& operation)
{
    try {
        operation();
        return SCAN_OK;
    } catch (const Failure& failure) {
        return failure.code;
    }
}

/// Attributes 0 to 3 from the unit of attribute 6 into pixels at the extent's dpi (-1 stays), and
/// attribute 6 then says pixels, so that a window is scaled once.
void scaleWindow(Attributes& attributes, const Extent& extent);

/// Whether the value is exactly one bit, and one of the mask's.
bool oneBitOf(int value, int mask);

/// Window edges still unset become the bed's: the first line and pixel 0, the last the extent less one.
void fillUnsetWindow(Engine& engine);

/// The resolution's check of a device whose window follows its bed: -30 unless the device finds the entry
/// valid, then the entry's extent, and the window's unset edges from it.
void checkResolution(Engine& engine, bool valid);

/// The checks that such a device shares: the window's edges (the resolution's check, then the edges in order
/// on the bed), the resolution, the unit (0 or more, which scales the window) and the negative switch (0 or
/// 1). False, with nothing checked, for the device's own attributes.
bool checkBedAttribute(Engine& engine, int id, bool validResolution);

/// Each first edge lies on the bed and before its last edge, which lies on the bed too: -32 for the lines,
/// -31 for the pixels.
void requireOrderedWindow(const Engine& engine);

/// The decimal digits of the value with leading zeros, `digits` of them (values are clamped to fit).
std::string decimal(int value, int digits);

/// Address service 1: a physical address below 1 MB as a far pointer, by its 64 KB bank's fixed selector.
machine::FarPointer physicalToFar(uint32_t physical);

} // namespace qv::scanners
