// Brisol's device layer for the Microtek 600Z (microtek_layer.h).
//
// Its commands: "X", "L", "F" (the frame from the multiple of 8 pixels at or below the window's first
// pixel, rounded up to 1/300 inch), the halftone or threshold mode, "K", "R", "V", "B" and "Z". Its first
// lines are the settling lines of the lamp, which are read over. A colour scan makes three passes, red,
// green and blue, each opened by "!" and ended by the scanner's end packet or a stop.
#include "acquisition/scanners/brisol/microtek_layer.h"

#include <array>

namespace qv::scanners {
namespace {

constexpr std::array<ScanCapsEntry, 5> kEntries = microtekEntries(5);
constexpr std::array<uint8_t, 13> kHalftoneCodes{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
/// Two pieces of a page each hold a line of any window.
constexpr size_t kLineBuffer = 8192;
constexpr uint32_t kUnit = 65536;

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1},   {1, 1},   {2, 1},   {3, 1},   {4, 5},    {5, 5},
                                               {6, 1},   {7, 1},   {8, 14},  {9, 13},  {10, 1},   {13, 14},
                                               {14, 14}, {15, 14}, {32, 14}, {33, 14}, {35, 0x81}};

DeviceDescription describe()
{
    DeviceDescription device = describeDevice("Microtek 600Z", 0x0015, 4, kEntries, kMaxima);
    for (int id = 0; id < kScanCheckedAttributes; ++id)
        device.checked[static_cast<size_t>(id)] =
            id <= SCANATTR_PORT || (id >= SCANATTR_REDLEVEL && id <= SCANATTR_BLUELEVEL) ||
            id == SCANATTR_CONTRAST || id == SCANATTR_BRIGHTNESS || id == SCANATTR_DEPTH;
    device.planeCodes = {1, 2, 3};
    device.lineBuffer = kLineBuffer;
    return device;
}

/// A pixel in 1/300 inch, rounded up.
int at300(int pixels, int dpi)
{
    return static_cast<int>((int64_t{pixels} * 300 + dpi - 1) / dpi);
}

class Microtek600z final : public MicrotekLayer {
public:
    Microtek600z() : MicrotekLayer(describe(), {3, true, false}, kHalftoneCodes) {}

    void defaults(Engine& engine) override
    {
        MicrotekLayer::defaults(engine);
        Attributes& a = engine.attributes();
        a[SCANATTR_REDLEVEL] = a[SCANATTR_GREENLEVEL] = a[SCANATTR_BLUELEVEL] = 6;
        a[SCANATTR_CONTRAST] = a[SCANATTR_BRIGHTNESS] = 6;
    }

private:
    void checkModel(Engine& engine, int id) override
    {
        const int16_t value = engine.attribute(id);
        switch (id) {
        case SCANATTR_SCANTYPE:
            return require(value == 1 || value == 4, SCANERR_SCANTYPE);
        case SCANATTR_BWLEVEL:
        case SCANATTR_REDLEVEL:
        case SCANATTR_GREENLEVEL:
        case SCANATTR_BLUELEVEL:
            for (const int level :
                 {SCANATTR_BWLEVEL, SCANATTR_REDLEVEL, SCANATTR_GREENLEVEL, SCANATTR_BLUELEVEL})
                levelCode(engine, level);
            return;
        case SCANATTR_CONTRAST:
        case SCANATTR_BRIGHTNESS:
            levelCode(engine, id);
            return;
        default:
            return;
        }
    }

    void prepare(Engine& engine) override
    {
        lastLine_ = false;
        colour_ = engine.attribute(SCANATTR_SCANTYPE) == 4;
        offset_ = engine.attribute(SCANATTR_LEFT) % 8;
        contrastCode_ = levelCode(engine, SCANATTR_CONTRAST);
        if (eightBits_) {
            passCodes_.fill(levelCode(engine, SCANATTR_BRIGHTNESS));
        } else {
            passCodes_ = {levelCode(engine, SCANATTR_BWLEVEL), levelCode(engine, SCANATTR_BLUELEVEL),
                          levelCode(engine, SCANATTR_GREENLEVEL), levelCode(engine, SCANATTR_REDLEVEL)};
        }
        settleHalftone(engine);
        const Attributes& a = engine.attributes();
        const int dpi = engine.extent().horizontalDpi;
        const int vertical = engine.extent().verticalDpi;
        frame_ = {at300(a[SCANATTR_LEFT] & ~7, dpi), at300(a[SCANATTR_TOP], vertical),
                  at300((a[SCANATTR_RIGHT] + 7) & ~7, dpi), at300(a[SCANATTR_BOTTOM], vertical) + 2};
        pass_ = colour_ ? 3 : 0;
        passLines_.fill(lines_ + 1);
        discard_ = colour_ ? 1 : 2;
    }

    std::vector<Command> commands() const override
    {
        std::vector<Command> commands = framing();
        if (!eightBits_)
            appendHalftone(commands);
        constexpr std::array<uint8_t, 4> kFilters{1, 2, 4, 8};
        commands.push_back(withByte('K', contrastCode_));
        commands.push_back(withByte('R', resolutionCode_));
        commands.push_back(withByte('V', eightBits_ ? 5 : 1));
        commands.push_back(withByte('B', passCodes_[static_cast<size_t>(pass_)]));
        commands.push_back(withByte('Z', kFilters[static_cast<size_t>(pass_)]));
        return commands;
    }

    void transferLine(Engine& engine) override
    {
        if (colour_)
            countDown(engine);
        lineOfPass(engine);
        while (discard_ > 0) {
            --discard_;
            lineOfPass(engine);
        }
    }

    void countDown(Engine& engine)
    {
        int& left = passLines_[static_cast<size_t>(pass_)];
        --left;
        if (left == 1)
            lastLine_ = true;
        if (left > 0 || pass_ == 1)
            return;
        endPass();
        --pass_;
        firstTransfer_ = true;
        if (!commandSequence(false))
            fail(SCANERR_IO);
        countDown(engine);
    }

    void endPass()
    {
        if (!endPacket_) {
            if (!sendByte(0x03) || receiveReply() != Received::Good) {
                linkClosed_ = true;
                fail(SCANERR_TIMEOUT);
            }
        }
        endPacket_ = false;
        if (!status()) {
            linkClosed_ = true;
            fail(SCANERR_TIMEOUT);
        }
    }

    /// A line, and after the last line of a pass the wait for the end packet.
    void lineOfPass(Engine& engine)
    {
        moveLine(engine);
        if (!lastLine_)
            return;
        lastLine_ = false;
        for (uint32_t poll = 0; poll < 10 * kUnit && !endPacket_; ++poll)
            lookForEndPacket();
    }

    bool lastLine_ = false;
    int pass_ = 0;
    std::array<int, 4> passLines_{};
    int discard_ = 0;
    bool colour_ = false;
    uint8_t contrastCode_ = 7;
    std::array<uint8_t, 4> passCodes_{};
};

} // namespace

DeviceLayer& deviceLayer()
{
    static Microtek600z layer;
    return layer;
}

} // namespace qv::scanners
