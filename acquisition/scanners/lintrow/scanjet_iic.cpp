// Lintrow's device layer: the HP ScanJet IIc, reached through the DOS device "HPSCAN" that HP's DOS
// driver installs, and one port of the scanner's card, with which a scan is stopped.
#include "acquisition/scanners/scl/scl_layer.h"
#include "platform/machine/dos_devices.h"
#include "platform/machine/ports.h"

#include <array>

namespace qv::scanners {
namespace {

// Supplies the shared SCL layer with the scanner's limits and with a way to move bytes through a
// DOS device. describe() turns the tables into a model, and deviceLayer() joins that model to the
// one DosDevice. prepare() opens the handle that write() and read() depend on, and release()
// closes it; without a handle both report failure and leave DOS alone.
constexpr std::array<ScanCapsEntry, 8> kEntries{{
    {0, 1, 510, 840, 60, 60, 0x89},
    {1, 1, 637, 1050, 75, 75, 0x89},
    {2, 1, 850, 1400, 100, 100, 0x89},
    {3, 1, 1020, 1680, 120, 120, 0x89},
    {4, 1, 1275, 2100, 150, 150, 0x89},
    {5, 1, 1700, 2800, 200, 200, 0x89},
    {6, 1, 2550, 4200, 300, 300, 0x89},
    {256, 1, 2550, 4200, 60, 300, 0x89},
}};
constexpr size_t kLineBuffer = 7682;
constexpr uint16_t kStopPort = 0x26A;

// The depth limit 0x89 combines the codes 0x01, 0x08 and 0x80, the same set that each entry
// offers.
constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1},    {1, 1},    {2, 1},    {3, 1},    {4, 7},
                                               {5, 3},    {6, 1},    {7, 1},    {8, 255},  {9, 5},
                                               {31, 255}, {32, 255}, {33, 255}, {35, 0x89}};

SclModel describe()
{
    SclModel model;
    model.device = describeDevice("HP ScanJet IIc", 0x0016, 6, kEntries, kMaxima);
    DeviceDescription& device = model.device;
    // An entry has seven fields, so eight entries make 56 words; the count follows the table if
    // entries are added.
    device.fullCopyWords = static_cast<int>(kEntries.size()) * 7;
    // The same ids as in kMaxima; keep the two lists in step.
    for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 33, 35})
        device.checked[static_cast<size_t>(id)] = true;
    device.lineBuffer = kLineBuffer;
    model.bedTenths = 140;
    model.colour = true;
    // A failed read and a read of nothing get different codes, which is why read() keeps the two
    // apart.
    model.failedLine = SCANERR_IO;
    model.emptyLine = SCANERR_EXTENT;
    return model;
}

/// "HPSCAN" in raw mode, opened for each scan and closed after it; a failure to open it is -33.
class DosDevice final : public SclTransport {
public:
    void prepare() override
    {
        release();
        const machine::DosResult opened = machine::dosOpen("HPSCAN", machine::DosAccess::ReadWrite);
        if (!opened)
            fail(SCANERR_DEPTHMISMATCH);
        // Stored before the raw mode is set, so that release() can still close the device if one
        // of the next calls fails.
        handle_ = opened.value;
        const machine::DosResult info = machine::dosGetDeviceInfo(*handle_);
        // DOS wants the high byte clear when device information is set, hence the mask.
        if (!info || !machine::dosSetDeviceInfo(*handle_, (info.value | machine::kDeviceInfoRaw) & 0xFF))
            fail(SCANERR_DEPTHMISMATCH);
    }

    // A partial write counts as a failure: 10 bytes taken out of 12 give false.
    bool write(std::span<const uint8_t> bytes) override
    {
        if (!handle_)
            return false;
        const machine::DosResult written = machine::dosWrite(*handle_, bytes);
        return written && written.value == bytes.size();
    }

    // No value means that the read failed; a value of 0 means that it succeeded without delivering
    // any bytes.
    std::optional<size_t> read(std::span<uint8_t> buffer) override
    {
        if (!handle_)
            return std::nullopt;
        const machine::DosResult got = machine::dosRead(*handle_, buffer);
        if (!got)
            return std::nullopt;
        return got.value;
    }

    // Writes to the card's port directly, so it needs no open handle.
    void stopScanner() override
    {
        machine::outp(kStopPort, 0x00);
        machine::outp(kStopPort, 0x04);
    }

    // Clearing the handle makes a second call harmless, and prepare() relies on that when nothing
    // is open.
    void release() override
    {
        if (handle_)
            machine::dosClose(*handle_);
        handle_.reset();
    }

private:
    std::optional<uint16_t> handle_;
};

} // namespace

DeviceLayer& deviceLayer()
{
    // Defined before the layer that is given it, so it is constructed first and destroyed last.
    static DosDevice transport;
    static SclLayer layer(describe(), transport);
    return layer;
}

} // namespace qv::scanners
