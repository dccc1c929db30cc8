// The board part of the TrueVision Targa+: frame memory of 8, 16, 24 or 32 bits a pixel, turned into the
// interface's gray or RGB lines, and live video on the board's monitor. Board lines count from the bottom.
#include "acquisition/grabbers/framework/board.h"
#include "common/status.h"
#include "common/tpdll.h"

#include <vector>

namespace qv::grabbers {
namespace {

constexpr int16_t kBoard = 0;
// Swapping 1 and 2 is its own inverse, so `camera` can use one table in both directions; an order
// that is not a plain swap would need a second table.
constexpr int kInputOfCamera[] = {0, 2, 1}; ///< composite, RGB, S-video; and back again

int16_t valueOf(TpValue parameter)
{
    int16_t value = 0;
    TPGETVALUE(kBoard, parameter, &value);
    return value;
}

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Red sits in bits 14 to 10, green in 9 to 5, blue in 4 to 0. Each lands in the top five bits of
// its byte with the low three left 0, so 0x7FFF gives 248, 248, 248 and not 255.
Rgb fromWord(uint16_t word)
{
    return {static_cast<uint8_t>((word & 0x7C00) >> 7), static_cast<uint8_t>((word & 0x3E0) >> 2),
            static_cast<uint8_t>((word & 0x1F) << 3)};
}

class Targa final : public Board {
public:
    Numbering numbering() const override { return Numbering::Older; }
    std::string_view name() const override { return "TrueVision Targa+"; }

    int16_t open() override
    {
        const int16_t opened = TPOPEN(kBoard);
        if (opened == -11 || opened == -4 || opened == -3)
            return ACQOPEN_NOFILE;
        if (opened != 0)
            return ACQOPEN_NOINIT;
        // Once TPOPEN has succeeded, each failing path has to call TPCLOSE before it answers; the
        // failures above had nothing open to close.
        if (TPUNUSABLE() != 0) {
            TPCLOSE();
            return ACQOPEN_UNUSABLE;
        }
        width_ = valueOf(TPV_WIDTH);
        height_ = valueOf(TPV_HEIGHT);
        bytes_ = valueOf(TPV_BYTESPERPIXEL);
        displaySetting_ = valueOf(TPV_DISPLAYSETTING);
        valueOf(TPV_MEMORYPAGES);
        // Needs `width_` and `bytes_`, so it comes after they are read from the board.
        const int16_t allocated = allocateLine();
        if (allocated != ACQOPEN_OK) {
            TPCLOSE();
            return allocated;
        }
        TPDISPLAYMODE(kBoard, TPD_SHOW);
        return ACQOPEN_OK;
    }

    void close() override
    {
        line_ = {};
        TPCLOSE();
    }

    int16_t control(int16_t code, int16_t value, void* data, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
            return bytes_ == 1 ? int16_t{0} : int16_t{1};
        case ACQC_PASSTHRU:
            return 0;
        case ACQC_CAPS:
            return static_cast<int16_t>(ACQCAP_COMPOSITE | ACQCAP_RGB | ACQCAP_SVIDEO | ACQCAP_GENLOCK |
                                        ACQCAP_TWOMONITOR);
        case ACQC_CAMERA:
            return camera(value, query);
        case ACQC_GENLOCK:
            return genlock(value, query);
        case ACQC_GRAY8:
            return gray8Setting(*this, value, query);
        // A board of 16 bits a pixel answers 24 as well, since `getLine` widens its pixels to
        // three full bytes.
        case ACQC_BITS:
            return bytes_ == 1 ? int16_t{8} : int16_t{24};
        // `data` must point to an int16_t here; no other code in this switch touches it.
        case ACQC_BOARDHANDLE:
            *static_cast<int16_t*>(data) = 0;
            return 0;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }

    void clear() override
    {
        TPCLEAR(kBoard, 0, 0, static_cast<int16_t>(width_ - 1), static_cast<int16_t>(height_ - 1), 0, 0);
    }

    // Changes four words of the mode record and writes the whole record back, so it has to be read
    // first to preserve the rest. Words 112 and 26 are saved before they are overwritten, for
    // `freeze` to put back.
    void start() override
    {
        TpModeRecord record{};
        TPREADMODE(kBoard, &record);
        setTpModeWord(record, 22, 1);
        kept112_ = tpModeWord(record, 112);
        setTpModeWord(record, 112, 0);
        setTpModeWord(record, 240, 127);
        kept26_ = tpModeWord(record, 26);
        setTpModeWord(record, 26, 1);
        TPWRITEMODE(kBoard, &record);
        TPDISPLAYMODE(kBoard, TPD_LIVE);
    }

    // Relies on the words that the last `start` saved. Words 22 and 240 are not saved but set to
    // the fixed values 0 and 255.
    void freeze() override
    {
        TPSTOP(kBoard);
        TpModeRecord record{};
        TPREADMODE(kBoard, &record);
        setTpModeWord(record, 112, kept112_);
        setTpModeWord(record, 26, kept26_);
        setTpModeWord(record, 22, 0);
        setTpModeWord(record, 240, 255);
        TPWRITEMODE(kBoard, &record);
    }

    // Grabs with genlock on and the lock setting at 0, whatever the user chose, and puts both back
    // once the picture is frozen. Both must therefore be read before either is set.
    void snap() override
    {
        int16_t genlock = 0;
        int16_t setting = 0;
        TPGETGENLOCK(kBoard, &genlock);
        TPGETLOCKSETTING(kBoard, &setting);
        TPSETLOCKSETTING(kBoard, 0);
        TPSETGENLOCK(kBoard, 1);
        TPDISPLAYMODE(kBoard, TPD_LIVE);
        // Three waits outlast the two fields of an interlaced frame even if the first begins in
        // the middle of a field.
        for (int field = 0; field < 3; ++field)
            TPWAITFIELD(kBoard);
        TPSTOP(kBoard);
        TPDISPLAYMODE(kBoard, TPD_FROZEN);
        TPSETGENLOCK(kBoard, genlock);
        TPSETLOCKSETTING(kBoard, setting);
    }

    // Pixels of one byte go straight into the caller's buffer. Wider ones pass through `line_`,
    // which holds exactly one board row, so `count` may not exceed `width_`. The caller's buffer
    // needs `count` bytes under gray8 and three times that otherwise.
    void getLine(int x, int y, int count, void* buffer) override
    {
        selectRow(x, y, count);
        auto* out = static_cast<uint8_t*>(buffer);
        if (bytes_ == 1)
            return TPREAD(kBoard, out, count);
        TPREAD(kBoard, line_.data(), count * bytes_);
        for (int i = 0; i < count; ++i) {
            const Rgb rgb = pixel(i);
            if (gray8())
                out[i] = static_cast<uint8_t>((rgb.red + rgb.green + rgb.blue) / 3);
            else
                std::copy_n(&rgb.red, 3, out + 3 * i);
        }
    }

    // Above one byte a pixel the input is always RGB triples; the gray8 state affects reading
    // only.
    void putLine(int x, int y, int count, const void* buffer) override
    {
        selectRow(x, y, count);
        const auto* in = static_cast<const uint8_t*>(buffer);
        if (bytes_ == 1)
            return TPWRITE(kBoard, in, count);
        for (int i = 0; i < count; ++i)
            setPixel(i, {in[3 * i], in[3 * i + 1], in[3 * i + 2]});
        TPWRITE(kBoard, line_.data(), count * bytes_);
    }

    bool hasOutputTable() const override { return false; }

private:
    int16_t allocateLine()
    {
        return guarded(int16_t{ACQOPEN_NOMEMORY}, [this] {
            line_.assign(static_cast<size_t>(width_) * bytes_, 0);
            return int16_t{ACQOPEN_OK};
        });
    }

    // Sets the rectangle that the following TPREAD or TPWRITE works on, so it must come first.
    // Both corners are inclusive: on 480 lines, y = 0, x = 510 and count = 2 select row 479,
    // columns 510 to 511.
    void selectRow(int x, int y, int count) const
    {
        const auto row = static_cast<int16_t>(height_ - 1 - y);
        TPSETRECT(kBoard, static_cast<int16_t>(x), row, static_cast<int16_t>(x + count - 1), row);
    }

    Rgb pixel(int i) const
    {
        const uint8_t* bytes = line_.data() + static_cast<size_t>(i) * bytes_;
        if (bytes_ == 2)
            return fromWord(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
        return {bytes[2], bytes[1], bytes[0]};
    }

    // The inverse of `pixel`: blue is stored first, and a 16-bit word goes low byte first. The
    // masks drop the low three bits of each sample, so red 255 becomes 255 << 7 = 0x7F80, masked
    // to 0x7C00.
    void setPixel(int i, Rgb rgb)
    {
        uint8_t* bytes = line_.data() + static_cast<size_t>(i) * bytes_;
        if (bytes_ == 2) {
            const auto word = static_cast<uint16_t>(((rgb.red << 7) & 0x7C00) | ((rgb.green << 2) & 0x3E0) |
                                                    (rgb.blue >> 3));
            bytes[0] = static_cast<uint8_t>(word);
            bytes[1] = static_cast<uint8_t>(word >> 8);
            return;
        }
        bytes[0] = rgb.blue;
        bytes[1] = rgb.green;
        bytes[2] = rgb.red;
        if (bytes_ == 4)
            bytes[3] = 0;
    }

    // Answers the input that was selected before the call, also when it sets a new one. A query
    // skips the range check because its `value` is not used as an index.
    static int16_t camera(int16_t value, bool query)
    {
        if (!query && (value < 0 || value > 2))
            return -1;
        int16_t input = 0;
        TPGETINPUT(kBoard, &input);
        if (!query)
            TPSETINPUT(kBoard, static_cast<int16_t>(kInputOfCamera[value]));
        return input >= 0 && input <= 2 ? static_cast<int16_t>(kInputOfCamera[input]) : int16_t{-1};
    }

    // Like `camera`, answers the state from before the change; a nonzero value counts as on.
    static int16_t genlock(int16_t value, bool query)
    {
        int16_t state = 0;
        TPGETGENLOCK(kBoard, &state);
        if (!query)
            TPSETGENLOCK(kBoard, value != 0 ? 1 : 0);
        return state;
    }

    int16_t width_ = 0;
    int16_t height_ = 0;
    int16_t bytes_ = 1;
    int16_t displaySetting_ = 0;
    uint16_t kept112_ = 0;
    uint16_t kept26_ = 0;
    std::vector<uint8_t> line_;
};

} // namespace

Board& board()
{
    static Targa targa;
    return targa;
}

} // namespace qv::grabbers
