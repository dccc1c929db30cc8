// The board part of the Data Translation DT3851 and DT3852: 8-bit gray in frames of board memory, reached
// through WIN_AI's memory copies, several stored frames, averaging on the board, and live video on the
// board's own monitor, or frames shown on the VGA, where snaps go to a private frame.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/key_colour.h"
#include "common/dt51dll.h"
#include "common/status.h"
#include "common/winai.h"
#include "platform/user/input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace qv::grabbers {
namespace {

// The size of every stored frame and of the private frame. It holds the images of both video
// standards, 640 by 480 and 768 by 512, so a change of standard needs no new frames.
constexpr int kStoredWidth = 768;
constexpr int kStoredHeight = 512;
constexpr uint32_t kIdleLimitMs = 1000;
/// Tables A to E of 256 entries and F to H of 16: 2656 bytes.
constexpr size_t kTableEntries = 5 * 256 + 3 * 16;
// Offsets into `tables_`, counted in entries and not in bytes. A, at 0, is the input table, B the
// second table, C to E the three output tables and F the colour table.
constexpr size_t kTableB = 256;
constexpr size_t kTableC = 512;
constexpr size_t kTableD = 768;
constexpr size_t kTableE = 1024;
constexpr size_t kTableF = 1280;

// One video standard as it is written to the board. Of the geometry, `geometryArea` uses words 0
// to 2 for the first column, the last column and the step, and words 9 to 11 for the same of the
// rows.
struct Standard {
    std::array<int16_t, kDtGeometryWords> geometry;
    float pixelClock, lineFrequency, fieldRate;
};

constexpr std::array<Standard, 2> kStandards = {{
    {{125, 764, 1, 75, 78, 1, 75, 78, 1, 20, 499, 1}, 12.5F, 15.734F, 60.0F},
    {{147, 914, 1, 90, 94, 1, 90, 94, 1, 46, 557, 1}, 15.0F, 15.625F, 50.0F},
}};
constexpr std::array<int16_t, 4> kMultiplexer = {0, 1, 2, 3};
// The contrast reported for each of the four gain steps. Each value falls back into its own step
// when it is set again: 66 is below 75 and gives step 2.
constexpr std::array<int16_t, 4> kContrastOfGain = {0, 33, 66, 100};

// Where a frame lies in the board's memory, as `DTMAPFRAME` reports it. Pitch times depth is the
// distance from one row's address to the next.
struct Mapping {
    uint32_t base = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pitch = 0;
    uint32_t depth = 8;
};

uint32_t doubleWordAt(const std::array<uint8_t, kDtMappingBytes>& record, size_t at)
{
    return static_cast<uint32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                 record[at + 3] << 24);
}

// The offset is in bytes and the low byte comes first: 0x34, 0x12 gives 0x1234.
uint16_t wordAt(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The last two numbers are a width and a height here, not the last column and row that
// `selectFrame` passes for a copy.
std::array<int16_t, 4> areaOf(int width, int height)
{
    return {0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
}

int16_t keepAveraging()
{
    return 1;
}

// Works in one of two arrangements, settled in `openBoard` by `vga_`: images are acquired into the
// display frame itself, or into a private frame when the VGA shows them. `acquisition()` and
// `acquisitionFrame()` make that choice for the other methods, which should not name either frame
// directly.
class Dt3851 final : public Board {
public:
    Numbering numbering() const override { return Numbering::Newer; }
    std::string_view name() const override { return "Data Translation - 3851/3852"; }

    int16_t open() override
    {
        trigger_ = 0;
        current_ = 0;
        // The memory is claimed before the library starts, so a failure here leaves nothing to
        // shut down.
        if (!guarded(false, [this] {
                tables_.assign(kTableEntries, 0);
                return true;
            }))
            return ACQOPEN_NOMEMORY;
        const int16_t started = startLibrary();
        if (started != ACQOPEN_OK) {
            tables_ = {};
            return started;
        }
        // `openBoard` may stop half-way, by an answer or by an exception, and cleans up little
        // itself; `shutDown` releases whatever it had reached.
        const int16_t answer = guarded(int16_t{ACQOPEN_NOMEMORY}, [this] { return openBoard(); });
        if (answer != ACQOPEN_OK) {
            tables_ = {};
            shutDown();
        }
        return answer;
    }

    void close() override
    {
        // Clearing comes first because it writes through the mapping of the acquisition frame,
        // which may be the private frame freed below. The frames go back before the board that
        // owns them is closed.
        clear();
        for (const uint32_t frame : stored_)
            DTFREEFRAME(board_, frame);
        stored_.clear();
        if (private_) {
            DTFREEFRAME(board_, private_);
            private_ = 0;
        }
        tables_ = {};
        palette_.reset();
        DTRESETBOARD(board_);
        DTCLOSEBOARD(board_);
        board_ = 0;
    }

    int16_t control(int16_t code, int16_t value, void* data, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
            return 0;
        case ACQC_PASSTHRU:
            // Live video counts as passed through only in display mode 1 and without the VGA
            // arrangement.
            return displayMode() == 1 && !vga_ ? 1 : 0;
        case ACQC_CAPS:
            return static_cast<int16_t>(0x01F8 | (vga_ ? 0 : ACQCAP_TWOMONITOR));
        case ACQC_VIDEOSTD:
            return standard(value, query);
        case ACQC_CHANNEL:
            return channel(value, query);
        case ACQC_CONTRAST:
            return contrast(value, query);
        case ACQC_BRIGHTNESS:
            return brightness(value, query);
        case ACQC_GENLOCK:
            return genlock(value, query);
        case ACQC_EXTTRIGGER:
            return externalTrigger(value, query);
        case ACQC_BITS:
            return 8;
        case ACQC_BOARDHANDLE:
            // Copies the handle byte by byte, so `data` needs room for its four bytes but no
            // particular alignment.
            std::memcpy(data, &board_, sizeof board_);
            return 0;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }
    int16_t frameCount() const override { return static_cast<int16_t>(stored_.size()); }

    /// Keeps the acquisition frame and the stored frames in step: the frame that was current takes what
    /// the acquisition frame holds, and the acquisition frame takes the new one's.
    int16_t selectFrame(int16_t value, bool query) override
    {
        if (query)
            return current_;
        // With no stored frames even 0 is refused, since 0 is not below a size of 0.
        if (value < 0 || static_cast<size_t>(value) >= stored_.size())
            return -1;
        if (value == current_)
            return current_;
        // The last column and row are included: a 640 by 480 image gives 0, 0, 639, 479.
        const std::array<int16_t, 4> area{0, 0, static_cast<int16_t>(width_ - 1),
                                          static_cast<int16_t>(height_ - 1)};
        DTCOPYFRAME(board_, acquisitionFrame(), area.data(), stored_[static_cast<size_t>(current_)],
                    area.data());
        // Must stand between the two copies: the first saves into the frame that was current, the
        // second loads from the new one.
        const int16_t previous = std::exchange(current_, value);
        DTCOPYFRAME(board_, stored_[static_cast<size_t>(current_)], area.data(), acquisitionFrame(),
                    area.data());
        return previous;
    }

    void clear() override
    {
        const WaitCursor waiting;
        // The lower bound matters because a negative width turned into `size_t` would ask for an
        // enormous buffer.
        const std::vector<uint8_t> zeros(static_cast<size_t>(std::max<int16_t>(width_, 0)), 0);
        for (int row = 0; row < height_; ++row)
            AIWRITEMEMORY(zeros.data(),
                          acquisition().base + static_cast<uint32_t>(row) * acquisition().pitch * 8,
                          static_cast<uint32_t>(zeros.size()), 0);
    }

    void snap() override
    {
        const std::array<int16_t, 4> source = geometryArea();
        const uint32_t frame = acquisitionFrame();
        const DtDestination destination{0,
                                        0,
                                        static_cast<int16_t>(acquisition().width),
                                        static_cast<int16_t>(acquisition().height),
                                        1,
                                        0,
                                        &frame};
        // Live acquisition may still be running and has to stop before a single frame is asked
        // for.
        if (!idle())
            DTSTOP(board_);
        DTACQUIREFRAME(board_, source.data(), &destination, source.data(), 0, 1);
        // Waits so that `getLine` afterwards reads a finished frame. The wait is limited, so the
        // method returns even if the board stays busy.
        waitUntilIdle();
    }

    void start() override
    {
        const std::array<int16_t, 4> source = geometryArea();
        const std::array<int16_t, 4> destination = areaOf(width_, height_);
        DTACQUIRECONTINUOUS(board_, source.data(), destination.data(), 0, 1);
    }

    void freeze() override
    {
        // Stops before clearing, or the next live frame would overwrite the zeros. The last live
        // image is therefore not kept.
        DTSTOP(board_);
        clear();
    }

    void getLine(int x, int y, int count, void* buffer) override
    {
        AIREADMEMORY(lineAddress(x, y), buffer, lineBytes(count), 0);
    }

    void putLine(int x, int y, int count, const void* buffer) override
    {
        AIWRITEMEMORY(buffer, lineAddress(x, y), lineBytes(count), 0);
    }

    int16_t setPalette(const uint16_t* table) override
    {
        // The first 256 entries are kept as table A, so that `paintHardLive` can load the same
        // table again. The caller's table must have at least that many.
        std::copy_n(table, 256, tables_.begin());
        DTINPUTTABLE(board_, 1, 0, 256, tables_.data());
        return 0;
    }

    int16_t average(int16_t count) override
    {
        if (count < 2)
            return 6;
        const std::array<int16_t, 4> source = geometryArea();
        uint32_t sum = 0;
        // The height goes before the width in this call, hence element 3 before element 2.
        if (DTALLOCFRAME(board_, source[3], source[2], 16, &sum) != 0)
            return ACQOPEN_NOMEMORY;
        AISETCALLBACK(keepAveraging);
        const int16_t averaged =
            DTAVERAGE(board_, 0, 0, source.data(), 0, 0, source.data(), sum, 0, 0, count, vga_ ? 0 : 1);
        // Freed before the result is looked at, so the sum frame is released whether or not the
        // averaging worked.
        DTFREEFRAME(board_, sum);
        // A board that gave up leaves the averaging to the framework.
        return averaged == 0 ? int16_t{0} : int16_t{ACQOPEN_NOINIT};
    }

    void paintHardLive(HDC dc, int x, int y, int width, int height) override
    {
        // Fills the window's area with the key colour, using the index that `openBoard` asked the
        // board for, then loads tables A, B and F again from the copies in `tables_`.
        fillWithKey(dc, palette_.get(), key_, x, y, width, height);
        DTINPUTTABLE(board_, 1, 0, 256, tables_.data());
        DTSECONDTABLE(board_, 1, 0, 256, tables_.data() + kTableB);
        DTCOLOURTABLE(board_, 1, 0, 16, tables_.data() + kTableF);
    }

private:
    int16_t startLibrary()
    {
        if (AILIBRARY(AI_STATUS) < 0)
            return ACQOPEN_NOINIT;
        AILIBRARY(AI_VERSION);
        const int16_t kind = AIDRIVERKIND();
        if (AISTARTDRIVER(-1, kind == 7 ? 3 : 0) == 0)
            return ACQOPEN_NOINIT;
        return ACQOPEN_OK;
    }

    // The order of the steps counts. `vga_` must be known before frames are allocated and tables
    // loaded, and the private frame must be claimed before the stored frames, which take what
    // memory is left. On failure it simply returns and leaves the release to `shutDown`.
    int16_t openBoard()
    {
        configuration_ = AICONFIGURATION("dt3851.rlm");
        if (configuration_ < 0)
            return ACQOPEN_NOFILE;
        std::array<uint16_t, kAiAcquisitionWords> acquisitionQuery{};
        std::array<uint16_t, kAiDisplayWords> displayQuery{};
        AIQUERY(AIQ_ACQUISITION, 2, 0, 2, 0x20, 0x81, 0x40, acquisitionQuery.data());
        AIQUERY(AIQ_DISPLAY, 1, 0x81, 0x6E, displayQuery.data());
        AIVALUE(AIV_SERIAL, 0);
        if (DTOPENBOARD(configuration_, &board_) != 0) {
            // Zero marks that no board is open, which makes `shutDown` skip every call that needs
            // one.
            board_ = 0;
            return ACQOPEN_NOINIT;
        }
        DTRESETBOARD(board_);
        DTFRAMELIST(board_, DTF_DISPLAY, static_cast<int16_t>(information(kDtDisplayFrame)), &display_);
        if (!map(display_, displayMapping_))
            return ACQOPEN_NOINIT;
        const std::array<int16_t, 4> area = geometryArea();
        width_ = area[2];
        height_ = area[3];
        // The offsets are in bytes and the arrays hold words, so 0x7A becomes index 61 and 0x3E
        // below index 31.
        const bool vgaAcquisition = acquisitionQuery[0x7A / 2] == 1;
        const bool paletteDisplay = displayQuery[0x3E / 2] == 8;
        vga_ = vgaAcquisition && paletteDisplay;
        key_ = 0;
        DTKEYINDEX(board_, 1, &key_);
        if (vga_ && !allocateMapped(private_, privateMapping_))
            return ACQOPEN_NOINIT;
        allocateStoredFrames();
        loadTables();
        setUpDisplay(vgaAcquisition, paletteDisplay);
        palette_ = explicitPalette();
        return ACQOPEN_OK;
    }

    /// Frees what the board library holds of a failed open, and shuts the library down.
    void shutDown()
    {
        if (board_ != 0) {
            const WaitCursor waiting;
            std::array<uint32_t, kDtMostFrames> frames{};
            const auto listed =
                static_cast<int16_t>(std::min<uint16_t>(information(kDtFrameCount), kDtMostFrames));
            // The board is asked for its frames instead of relying on `stored_`, because a frame
            // whose `push_back` threw is allocated but not listed there.
            const int16_t count = DTFRAMELIST(board_, DTF_ALLOCATED, listed, frames.data());
            // A negative count frees nothing, and a count above the number asked for cannot lead
            // past the array.
            for (int16_t i = 0; i < std::clamp<int16_t>(count, 0, listed); ++i)
                DTFREEFRAME(board_, frames[static_cast<size_t>(i)]);
            DTSTOP(board_);
            DTRESETBOARD(board_);
            waitUntilIdle();
            // The mode and the mapping are read from the board, so this has to happen before it is
            // closed.
            if (displayMode() == 1) {
                DTFRAMELIST(board_, DTF_DISPLAY, static_cast<int16_t>(information(kDtDisplayFrame)),
                            &display_);
                if (map(display_, displayMapping_))
                    clearFrame(displayMapping_, kStoredWidth, kStoredHeight);
            }
            DTCLOSEBOARD(board_);
            board_ = 0;
        }
        // The frames themselves were freed above through the board's list; only the handles are
        // forgotten here.
        private_ = 0;
        stored_.clear();
        AICONTROL(AIC_CHANNEL, 1, 0, 2, 1);
        AICONTROL(AIC_CHANNEL, 1, 0, 2, 2);
        // A negative number means that no configuration was obtained, so there is none to release.
        if (configuration_ >= 0)
            AIVALUE(AIV_RELEASE, 1, 0, 2, static_cast<int>(configuration_));
        AILIBRARY(AI_SHUTDOWN);
    }

    // Takes frames until the board has no more or the limit is reached, then gives the last two
    // back: if five fit, three stay, and if two or fewer fit, none do. Two 8-bit frames of 768 by
    // 512 make 786,432 bytes, as much as one 16-bit frame of that size, the depth that `average`
    // allocates.
    void allocateStoredFrames()
    {
        stored_.clear();
        for (;;) {
            // The private frame counts towards the limit as well.
            if (stored_.size() + (private_ ? 1 : 0) >= kDtMostFrames)
                break;
            uint32_t frame = 0;
            Mapping mapping;
            if (!allocateMapped(frame, mapping))
                break;
            stored_.push_back(frame);
        }
        for (int i = 0; i < 2 && !stored_.empty(); ++i) {
            DTFREEFRAME(board_, stored_.back());
            stored_.pop_back();
        }
    }

    // Gives a frame that is both allocated and mapped, or none: if the mapping fails, the frame is
    // freed and the handle set to 0, which callers read as no frame.
    bool allocateMapped(uint32_t& frame, Mapping& mapping)
    {
        if (DTALLOCFRAME(board_, kStoredHeight, kStoredWidth, 8, &frame) != 0) {
            frame = 0;
            return false;
        }
        if (map(frame, mapping))
            return true;
        DTFREEFRAME(board_, frame);
        frame = 0;
        return false;
    }

    void loadTables()
    {
        DTDISPLAYLIVE(board_, 0);
        // With 0 as the second argument the board's table is read into `tables_`; with 1, as in
        // `paintHardLive`, it is written from there.
        DTINPUTTABLE(board_, 0, 0, 256, tables_.data());
        DTSECONDTABLE(board_, 0, 0, 256, tables_.data() + kTableB);
        if (displayMode() == 2 || !vga_) {
            for (size_t i = 0; i < 256; ++i)
                tables_[kTableC + i] = static_cast<uint16_t>(i);
            std::copy_n(tables_.begin() + kTableC, 256, tables_.begin() + kTableD);
            std::copy_n(tables_.begin() + kTableC, 256, tables_.begin() + kTableE);
            DTOUTPUTTABLE(board_, 1, 0, 256, tables_.data() + kTableC, tables_.data() + kTableD,
                          tables_.data() + kTableE);
        }
        DTCOLOURTABLE(board_, 0, 0, 16, tables_.data() + kTableF);
    }

    void setUpDisplay(bool vgaAcquisition, bool paletteDisplay)
    {
        if (vgaAcquisition) {
            // The external display is switched by whether the VGA uses a palette. Overlay and live
            // display are touched only without VGA acquisition.
            DTDISPLAYEXTERNAL(board_, paletteDisplay ? 0 : 1);
            return;
        }
        DTDISPLAYOVERLAY(board_, 1);
        DTDISPLAYEXTERNAL(board_, 0);
        DTDISPLAYLIVE(board_, 0);
    }

    bool map(uint32_t frame, Mapping& mapping) const
    {
        std::array<uint8_t, kDtMappingBytes> record{};
        if (DTMAPFRAME(board_, frame, record.data()) != 0)
            return false;
        // Assigned only after the call succeeded, so a failure leaves the earlier mapping as it
        // was.
        mapping = {doubleWordAt(record, kDtMappingBase), doubleWordAt(record, kDtMappingWidth),
                   doubleWordAt(record, kDtMappingHeight), doubleWordAt(record, kDtMappingPitch),
                   doubleWordAt(record, kDtMappingDepth)};
        return true;
    }

    // Fetches the whole block anew on each call, so the answer is the board's present state. Like
    // the offset of `wordAt`, `word` counts bytes.
    uint16_t information(size_t word) const
    {
        std::array<uint8_t, kDtInformationBytes> block{};
        DTBOARDINFO(board_, block.data());
        return wordAt(block, word);
    }

    int16_t displayMode() const { return static_cast<int16_t>(information(kDtDisplayMode)); }

    const Mapping& acquisition() const { return vga_ ? privateMapping_ : displayMapping_; }
    uint32_t acquisitionFrame() const { return vga_ ? private_ : display_; }

    // One step per pixel along the row and pitch times depth per row. With base 0, pitch 96 and
    // depth 8, the pixel (10, 2) is at 10 + 2 * 96 * 8 = 1546.
    uint32_t lineAddress(int x, int y) const
    {
        return acquisition().base + static_cast<uint32_t>(x) +
               static_cast<uint32_t>(y) * acquisition().pitch * acquisition().depth;
    }

    uint32_t lineBytes(int count) const { return static_cast<uint32_t>(count) * acquisition().depth / 8; }

    void clearFrame(const Mapping& mapping, int width, int height) const
    {
        const std::vector<uint8_t> zeros(static_cast<size_t>(width), 0);
        for (int row = 0; row < height; ++row)
            AIWRITEMEMORY(zeros.data(), mapping.base + static_cast<uint32_t>(row) * mapping.pitch * 8,
                          static_cast<uint32_t>(zeros.size()), 0);
    }

    // Reads the geometry that the board has now and turns it into a size. The 60 Hz standard gives
    // (764 - 125 + 1) / 1 = 640 by (499 - 20 + 1) / 1 = 480. A step of 0 is taken as 1, so that it
    // cannot divide by zero.
    std::array<int16_t, 4> geometryArea() const
    {
        std::array<int16_t, kDtGeometryWords> geometry{};
        DTGEOMETRY(board_, 0, geometry.data());
        const int width = (geometry[1] - geometry[0] + 1) / std::max<int16_t>(geometry[2], 1);
        const int height = (geometry[10] - geometry[9] + 1) / std::max<int16_t>(geometry[11], 1);
        return areaOf(width, height);
    }

    bool idle() const
    {
        int16_t flag = 0;
        DTIDLE(board_, &flag);
        return flag != 0;
    }

    /// A board that never comes to rest is given a second.
    void waitUntilIdle() const
    {
        waitAtMost(kIdleLimitMs, [this] { return idle(); });
    }

    int16_t standard(int16_t value, bool query)
    {
        float rate = 0;
        DTFIELDRATE(board_, 0, &rate);
        // The limit lies between the two field rates: 60 answers 0 and 50 answers 1, the indexes
        // into `kStandards`.
        const int16_t previous = rate > 52.0F ? 0 : 1;
        if (!query && (value == 0 || value == 1)) {
            // A copy, since the calls below take pointers to data that they may change, and the
            // table is constant.
            Standard chosen = kStandards[static_cast<size_t>(value)];
            DTGEOMETRY(board_, 1, chosen.geometry.data());
            // The size is read back from the board, not taken from the table, so `width_` and
            // `height_` follow what is in force.
            const std::array<int16_t, 4> area = geometryArea();
            width_ = area[2];
            height_ = area[3];
            DTPIXELCLOCK(board_, 1, &chosen.pixelClock);
            DTLINEFREQUENCY(board_, 1, &chosen.lineFrequency);
            DTFIELDRATE(board_, 1, &chosen.fieldRate);
        }
        return previous;
    }

    int16_t channel(int16_t value, bool query)
    {
        int16_t current = 0;
        DTCHANNEL(board_, 0, &current);
        if (!query) {
            // Out-of-range channels go to the nearest one: -1 selects 0 and 7 selects 3. The
            // answer is the channel that was set before.
            int16_t chosen = std::clamp<int16_t>(value, 0, 3);
            DTSELECTINPUT(board_, &kMultiplexer[static_cast<size_t>(chosen)]);
            DTCHANNEL(board_, 1, &chosen);
        }
        return current;
    }

    std::array<int16_t, kDtGainWords> gain() const
    {
        std::array<int16_t, kDtGainWords> record{};
        DTGAIN(board_, 0, record.data());
        return record;
    }

    int16_t contrast(int16_t value, bool query)
    {
        std::array<int16_t, kDtGainWords> record = gain();
        const int16_t previous = kContrastOfGain[static_cast<size_t>(std::clamp<int16_t>(record[1], 0, 3))];
        if (!query && value <= 100) {
            // Steps of 25 choose the gain: 60 gives 2, which is then reported as 66. Negative
            // values give 0, while values above 100 never get here and change nothing.
            record[1] = static_cast<int16_t>(value < 25 ? 0 : value < 50 ? 1 : value < 75 ? 2 : 3);
            DTGAIN(board_, 1, record.data());
        }
        return previous;
    }

    int16_t brightness(int16_t value, bool query)
    {
        std::array<int16_t, kDtGainWords> record = gain();
        const auto previous = static_cast<int16_t>(int32_t{record[2]} * 100 / 4096);
        if (!query) {
            // A percentage on a scale of 4096 steps, held to 4095. 50 becomes 2048 and reads back
            // as 50, but 100 becomes 4095 and reads back as 99, because both divisions drop the
            // remainder.
            record[2] = static_cast<int16_t>(std::clamp(int32_t{value} * 4096 / 100, 0, 4095));
            DTGAIN(board_, 1, record.data());
        }
        return previous;
    }

    int16_t genlock(int16_t value, bool query)
    {
        std::array<uint8_t, kDtSyncBytes> record{};
        DTSYNC(board_, 0, record.data());
        const auto previous = static_cast<int16_t>(wordAt(record, kDtGenlock));
        if (!query) {
            // The record was read first and only the four bytes of this field are replaced, so the
            // other sync settings go back unchanged.
            std::fill_n(record.begin() + kDtGenlock, 4, 0);
            record[kDtGenlock] = value != 0 ? 1 : 0;
            DTSYNC(board_, 1, record.data());
        }
        return previous;
    }

    int16_t externalTrigger(int16_t value, bool query)
    {
        // The previous value comes from the object, not the board, and is the caller's own number,
        // not just 0 or 1. `open` sets it back to 0.
        const int16_t previous = trigger_;
        if (!query) {
            trigger_ = value;
            DTTRIGGER(board_, value != 0 ? 1 : 0);
        }
        return previous;
    }

    int16_t configuration_ = -1;
    uint32_t board_ = 0;
    uint32_t display_ = 0;
    Mapping displayMapping_;
    uint32_t private_ = 0;
    Mapping privateMapping_;
    bool vga_ = false;
    int16_t width_ = 0;
    int16_t height_ = 0;
    // The position in this list is the frame number that `selectFrame` takes.
    std::vector<uint32_t> stored_;
    int16_t current_ = 0;
    int16_t trigger_ = 0;
    int16_t key_ = 0;
    // The program's copy of the board's tables, laid out by the `kTable` offsets. It is empty
    // while the board is closed, so the methods that load tables need a successful `open` first.
    std::vector<uint16_t> tables_;
    OwnedPalette palette_;
};

} // namespace

Board& board()
{
    static Dt3851 dt3851;
    return dt3851;
}

} // namespace qv::grabbers
