// Brisol's device layer for the Microtek MSF-300G, a scanner of the older family for gray alone
// (microtek_layer.h).
//
// Its commands: "X", "L", "F" (the window's own edges, truncated to 1/300 inch, and the line after its
// last), at 1 bit the halftone or threshold mode with "K" and "B", both the threshold's level, then "R"
// and "V". It sends no settling lines and makes one pass, so each line read is one line of the window.
#include "acquisition/scanners/brisol/microtek_layer.h"

#include <array>

namespace qv::scanners {
namespace {

constexpr std::array<ScanCapsEntry, 5> kEntries = microtekEntries(1);
constexpr std::array<uint8_t, 14> kHalftoneCodes{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0};
constexpr size_t kLineBuffer = 2582;

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1}, {1, 1}, {2, 1},  {3, 1},  {4, 5},  {5, 1},
                                               {6, 1}, {7, 1}, {8, 14}, {9, 13}, {10, 1}, {35, 0x81}};

DeviceDescription describe()
{
    DeviceDescription device = describeDevice("Microtek MSF-300G", 0x000A, 4, kEntries, kMaxima);
    device.family = Family::B;
    for (int id = 0; id < kScanCheckedAttributes; ++id)
        device.checked[static_cast<size_t>(id)] = id <= SCANATTR_PORT || id == SCANATTR_DEPTH;
    device.lineBuffer = kLineBuffer;
    return device;
}

/// A pixel in 1/300 inch, truncated.
int at300(int pixels, int dpi)
{
    return static_cast<int>(int64_t{pixels} * 300 / dpi);
}

class MicrotekMsf300g final : public MicrotekLayer {
public:
    MicrotekMsf300g() : MicrotekLayer(describe(), {2, false, true}, kHalftoneCodes) {}

    void defaults(Engine& engine) override
    {
        MicrotekLayer::defaults(engine);
        linkClosed_ = false;
    }

    void start(Engine& engine) override
    {
        MicrotekLayer::start(engine);
        engine.attribute(SCANATTR_LINEBUFFER) = static_cast<int16_t>(kLineBuffer);
    }

private:
    void checkModel(Engine& engine, int id) override
    {
        const int16_t value = engine.attribute(id);
        switch (id) {
        case SCANATTR_SCANTYPE:
            return require(value == 1, SCANERR_SCANTYPE);
        case SCANATTR_BWLEVEL:
            levelCode(engine, id);
            return;
        default:
            return;
        }
    }

    void prepare(Engine& engine) override
    {
        offset_ = 0;
        levelCode_ = levelCode(engine, SCANATTR_BWLEVEL);
        settleHalftone(engine);
        const Attributes& a = engine.attributes();
        const int dpi = engine.extent().horizontalDpi;
        const int vertical = engine.extent().verticalDpi;
        frame_ = {at300(a[SCANATTR_LEFT], dpi), at300(a[SCANATTR_TOP], vertical),
                  at300(a[SCANATTR_RIGHT], dpi), at300(a[SCANATTR_BOTTOM] + 1, vertical)};
    }

    std::vector<Command> commands() const override
    {
        std::vector<Command> commands = framing();
        if (!eightBits_) {
            appendHalftone(commands);
            commands.push_back(withByte('K', levelCode_));
            commands.push_back(withByte('B', levelCode_));
        }
        commands.push_back(withByte('R', resolutionCode_));
        commands.push_back(withByte('V', eightBits_ ? 5 : 1));
        return commands;
    }

    void transferLine(Engine& engine) override
    {
        require(!endPacket_, SCANERR_EXTENT);
        moveLine(engine);
    }

    uint8_t levelCode_ = 7;
};

} // namespace

DeviceLayer& deviceLayer()
{
    static MicrotekMsf300g layer;
    return layer;
}

} // namespace qv::scanners
