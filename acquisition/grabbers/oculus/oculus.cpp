// The board part of the Coreco Oculus TCX: a monochrome board, or one with red, green and blue planes,
// reached through the send and receive entries of the first board driver that ODX.INI names. Live video
// shows on the board's monitor, or keyed on the screen.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/key_colour.h"
#include "acquisition/grabbers/oculus/driver_table.h"
#include "common/status.h"
#include "platform/gdi/context.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/user/paint.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace qv::grabbers {
namespace {

constexpr size_t kListChars = 119;
constexpr uint32_t kBusyLimitMs = 1000;
/// The palette index of each of the board's 16 colour numbers, for displays without a palette.
constexpr std::array<int, 16> kIndexOfColour = {0, 4, 10, 6, 9, 5, 11, 8, 7, 12, 2, 14, 1, 13, 3, 15};

std::string driverList()
{
    const std::string list =
        GetPrivateProfileString("ODX", "Driver", "", joinPath(configurationDirectory(), "ODX.INI"));
    return list.substr(0, kListChars);
}

bool screenHasPalette()
{
    const HDC screen = GetDC({});
    const int size = GetDeviceCaps(screen, SIZEPALETTE);
    ReleaseDC({}, screen);
    return size != 0;
}

class Oculus final : public Board {
public:
    Numbering numbering() const override { return Numbering::Newer; }
    std::string_view name() const override { return "Coreco Oculus TCX"; }

    int16_t open() override
    {
        drivers_ = std::make_unique<DriverTable>(driverList());
        if (drivers_->entries().empty() || !activate(drivers_->entries().front())) {
            drivers_.reset();
            return ACQOPEN_NOINIT;
        }
        const int16_t board = ask(ODXP_BOARD);
        set(ODXP_BOARDA, board);
        set(ODXP_BOARDB, board);
        clear();
        width_ = ask(ODXP_WIDTH);
        height_ = ask(ODXP_HEIGHT);
        const int depth = ask(ODXP_DEPTH);
        lineBytes_ = static_cast<size_t>((depth + 7) / 8) * static_cast<size_t>(std::max(width_, int16_t{0}));
        mode_ = ask(ODXP_COLOURMODE);
        if (mode_ == 2) {
            drivers_.reset();
            return ACQOPEN_UNUSABLE;
        }
        if (colour() && !allocatePlanes()) {
            drivers_.reset();
            return ACQOPEN_NOMEMORY;
        }
        display_ = ask(ODXP_DISPLAY);
        if ((display_ & 1) != 0)
            set(ODXP_DISPLAY, 3);
        palette_ = explicitPalette();
        const int16_t key = ask(ODXP_KEY);
        key_ = screenHasPalette() ? key : kIndexOfColour[static_cast<size_t>(key & 15)];
        return ACQOPEN_OK;
    }

    void close() override
    {
        planes_ = {};
        set(ODXP_DISPLAY, display_);
        palette_.reset();
        drivers_.reset();
    }

    int16_t control(int16_t code, int16_t value, void* /*data*/, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
            return colour() ? 1 : 0;
        case ACQC_PASSTHRU:
            return keyed() ? 1 : 0;
        case ACQC_CAPS:
            return static_cast<int16_t>(ACQCAP_TWOMONITOR | (colour() ? 0 : ACQCAP_CHANNEL));
        case ACQC_CHANNEL:
            return channel(value, query);
        case ACQC_CONTRAST:
            return percent(ODXP_CONTRAST, value, query);
        case ACQC_BRIGHTNESS:
            return percent(ODXP_BRIGHTNESS, value, query);
        case ACQC_GRAY8:
            return gray8Setting(*this, value, query);
        case ACQC_BITS:
            return colour() ? 24 : 8;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }

    void clear() override
    {
        set(ODXP_CLEARVALUE, 0);
        set(ODXP_CLEARMASK, 0);
        const std::array<int16_t, 4> window = {ask(ODXP_WINDOWX), ask(ODXP_WINDOWY), ask(ODXP_WINDOWWIDTH),
                                               ask(ODXP_WINDOWHEIGHT)};
        send_(ODX_WINDOW, 0, 0, int{ask(ODXP_FULLWIDTH)}, int{ask(ODXP_FULLHEIGHT)});
        if (colour()) {
            for (int plane = 0; plane < 3; ++plane) {
                set(ODXP_PLANE, static_cast<int16_t>(plane));
                send_(ODX_CLEAR, 1);
            }
        } else {
            send_(ODX_CLEAR, 1);
        }
        send_(ODX_WINDOW, int{window[0]}, int{window[1]}, int{window[2]}, int{window[3]});
    }

    void snap() override
    {
        send_(ODX_ACQUIRE, 1);
        waitWhileBusy();
    }

    void start() override { send_(ODX_ACQUIRE, -1); }

    void freeze() override
    {
        send_(ODX_ACQUIRE, 0);
        waitWhileBusy();
    }

    void getLine(int x, int y, int count, void* buffer) override
    {
        const int left = x + ask(ODXP_WINDOWX);
        const int top = y + ask(ODXP_WINDOWY);
        auto* pixels = static_cast<uint8_t*>(buffer);
        if (!colour()) {
            read(left, top, count, pixels);
        } else if (gray8()) {
            set(ODXP_PLANE, 1);
            read(left, top, count, planes_.data());
            std::copy_n(planes_.data(), count, pixels);
        } else {
            for (int plane = 0; plane < 3; ++plane) {
                set(ODXP_PLANE, static_cast<int16_t>(plane));
                read(left, top, count, planeLine(plane));
            }
            for (int i = 0; i < count; ++i)
                for (int plane = 0; plane < 3; ++plane)
                    pixels[3 * i + plane] = planeLine(plane)[i];
        }
        set(ODXP_PLANE, 0);
    }

    void putLine(int x, int y, int count, const void* buffer) override
    {
        const int left = x + ask(ODXP_WINDOWX);
        const int top = y + ask(ODXP_WINDOWY);
        const auto* pixels = static_cast<const uint8_t*>(buffer);
        if (!colour()) {
            write(left, top, count, pixels);
            return;
        }
        for (int i = 0; i < count; ++i)
            for (int plane = 0; plane < 3; ++plane)
                planeLine(plane)[i] = pixels[3 * i + plane];
        for (int plane = 0; plane < 3; ++plane) {
            set(ODXP_PLANE, static_cast<int16_t>(plane));
            write(left, top, count, planeLine(plane));
        }
        set(ODXP_PLANE, 0);
    }

    int16_t setPalette(const uint16_t* table) override
    {
        const int16_t size = ask(ODXP_TABLESIZE);
        if (size == 0 || size == 512) {
            send_(ODX_LOADTABLE, table);
        } else if (size == 768) {
            std::array<uint16_t, 768> triplets{};
            for (size_t i = 0; i < 256; ++i)
                for (size_t c = 0; c < 3; ++c)
                    triplets[3 * i + c] = table[256 * c + i];
            send_(ODX_LOADTABLE, triplets.data());
        }
        return 0;
    }

    int16_t openHardLive(int16_t* /*width*/, int16_t* /*height*/) override { return 0; }

    void paintHardLive(HDC dc, int x, int y, int width, int height) override
    {
        const bool painted = keyed();
        fillWithKey(dc, palette_.get(), key_, x, y, painted ? width : 0, painted ? height : 0);
    }

private:
    bool activate(const DriverTable::Entry& entry)
    {
        send_ = DriverTable::sendOf(entry);
        receive_ = DriverTable::receiveOf(entry);
        return send_ && receive_;
    }

    bool colour() const { return mode_ != 0; }
    bool keyed()
    {
        const int16_t display = ask(ODXP_DISPLAY);
        return display == 3 || display == 1;
    }

    bool allocatePlanes()
    {
        return guarded(false, [this] {
            planes_.assign(3 * lineBytes_, 0);
            return true;
        });
    }
    uint8_t* planeLine(int plane) { return planes_.data() + static_cast<size_t>(plane) * lineBytes_; }

    int16_t ask(int16_t parameter)
    {
        send_(ODX_ASK, int{parameter});
        return receive_();
    }

    void set(int16_t parameter, int16_t value) { send_(ODX_SET, int{parameter}, int{value}); }

    void read(int x, int y, int count, uint8_t* into)
    {
        send_(ODX_POSITION, x, y);
        send_(ODX_READ, into, 1, count);
        receive_();
    }

    void write(int x, int y, int count, const uint8_t* from)
    {
        send_(ODX_POSITION, x, y);
        send_(ODX_WRITE, from, 1, count);
    }

    /// The board reads busy while it grabs or stops; a board that never settles is given a second.
    void waitWhileBusy()
    {
        waitAtMost(kBusyLimitMs, [this] { return ask(ODXP_BUSY) == 0; });
    }

    int16_t channel(int16_t value, bool query)
    {
        const int16_t input = ask(ODXP_INPUT);
        if (!query)
            set(ODXP_INPUT, static_cast<int16_t>((input & ~3) | std::clamp<int16_t>(value, 0, 3)));
        return static_cast<int16_t>(input & 3);
    }

    int16_t percent(int16_t parameter, int16_t value, bool query)
    {
        const int16_t previous = static_cast<int16_t>(ask(parameter) * 100 / 255);
        if (!query)
            set(parameter, static_cast<int16_t>(std::clamp<int16_t>(value, 0, 100) * 255 / 100));
        return previous;
    }

    std::unique_ptr<DriverTable> drivers_;
    OdxSend send_ = nullptr;
    OdxReceive receive_ = nullptr;
    int16_t width_ = 0;
    int16_t height_ = 0;
    size_t lineBytes_ = 0;
    int16_t mode_ = 0;
    int16_t display_ = 0;
    int key_ = 0;
    std::vector<uint8_t> planes_;
    OwnedPalette palette_;
};

} // namespace

Board& board()
{
    static Oculus oculus;
    return oculus;
}

} // namespace qv::grabbers
