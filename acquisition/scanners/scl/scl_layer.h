// The device layer of HP's scanners, which speak the Scanner Control Language: the checks of their
// settings, the conversation that sets a scan up and the reading of its lines. What differs between the
// models is a `SclModel`; how the bytes reach the scanner is a `SclTransport`.
//
// A scan: reset (ESC "E", tried twice), the resolution, scaling, intensity, contrast, inversion, data type,
// data width and halftone, the first line and pixel; then the line and pixel counts with the inquiries of
// the bytes per line, pixels per line and lines, the line count growing until the scanner reports as many
// lines as the window has; then ESC "*f0S", and the lines. Positions and counts travel in 1/300 inch.
#pragma once

#include "acquisition/scanners/framework/engine.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::scanners {

/// How the bytes reach the scanner. Failures that end the scan at once go through `fail`.
class SclTransport {
public:
    /// At load: finds the interface.
    virtual void initialise() {}
    /// Before each try of the reset.
    virtual void prepare() = 0;
    /// Whether every byte was handed over.
    virtual bool write(std::span<const uint8_t> bytes) = 0;
    /// The bytes read, at most the buffer's size; none on an error of the transport.
    virtual std::optional<size_t> read(std::span<uint8_t> buffer) = 0;
    /// Ends a scan on the interface; nothing is sent to the scanner.
    virtual void stopScanner() = 0;
    /// After a scan: the transport lets go of what it opened for it.
    virtual void release() {}

protected:
    ~SclTransport() = default;
};

struct SclModel {
    DeviceDescription device;
    /// Height of the bed in tenths of an inch, which the variable resolution's extent follows.
    int bedTenths = 116;
    bool colour = false;
    /// The ScanJet: an intensity of three steps from attribute 8 in every scan, and no contrast.
    bool threeStepIntensity = false;
    /// The ScanJet adds 5 to positions and counts at 100 and 200 dpi and at the variable resolution.
    bool addsFive = false;
    /// What a line answers that the transport fails to read, or that comes back empty; the scan stops.
    int16_t failedLine = SCANERR_IO;
    int16_t emptyLine = SCANERR_EXTENT;
};

/// The entries of the ScanJet and the ScanJet Plus: 60 to 300 dpi and the variable resolution on a bed of
/// 8.5 by 11.6 inches, mono only.
std::array<ScanCapsEntry, 8> letterBedEntries(int16_t depths);

class SclLayer final : public DeviceLayer {
public:
    SclLayer(const SclModel& model, SclTransport& transport) : model_(model), transport_(transport) {}

    const DeviceDescription& description() const override { return model_.device; }
    void initialise(Engine& /*engine*/) override { transport_.initialise(); }
    void defaults(Engine& engine) override;
    void check(Engine& engine, int id) override;
    void start(Engine& engine) override;
    void readRaw(Engine& engine) override;
    void stop(Engine& engine) override;
    void shutdown(Engine& /*engine*/) override {}

private:
    struct Reported {
        int bytesPerLine = 0, pixelsPerLine = 0, lines = 0;
    };

    void converse(Engine& engine, int lines, int pixels);
    void send(Engine& engine, const std::string& text);
    int inquire(Engine& engine, int code);
    void requireWindow(Engine& engine, int id);
    std::string levelTexts(Engine& engine);
    /// Pixels as 1/300 inch, four digits.
    std::string inch300(const Engine& engine, int pixels) const;
    void describeRawLine(Engine& engine);
    [[noreturn]] void stopAndFail(Engine& engine, int16_t code);

    SclModel model_;
    SclTransport& transport_;
    bool stopped_ = false;
    int retries_ = 0;
    int linesRead_ = 0;
    Reported reported_;
    size_t planeBytes_ = 0;
    std::vector<std::string> setUp_;
    /// A colour line as the scanner interleaves it, before it is laid out as planes.
    std::vector<uint8_t> interleaved_;
};

} // namespace qv::scanners
