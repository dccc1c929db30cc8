// The board part of the Matrix PCgrab-G: 8-bit gray through the board object of MVWPCG, with software live
// display on the computer's screen and live video on the board's monitor.
#include "acquisition/grabbers/framework/board.h"
#include "common/mvwpcg.h"

#include <algorithm>
#include <cstring>

namespace qv::grabbers {
namespace {

// Adapts the framework's board interface to the object that PCGOPEN returns and PCGCLOSE ends.
// Pixel, live and table calls go through the procedure table in that object, so they need a
// successful open first. The frame size is kept only here: a change of standard alters what the
// driver reports without any board call, and the next open sets it back. The error word outlives
// the object, so its text can still be asked for after a failed open.
constexpr FrameSize kNtsc{640, 480};
constexpr FrameSize kPal{768, 512};

// Sorts the error word into the few answers that ACQOPEN knows. File, library and configuration
// errors share one answer, a missing camera signal has its own, and unlisted words such as 42
// count as a failed initialisation.
int16_t openResult(int16_t error)
{
    switch (error) {
    case PCG_OK:
        return ACQOPEN_OK;
    case PCG_CREATEFILE:
    case PCG_INVALIDFILE:
    case PCG_WRITEFILE:
    case PCG_OPENFILE:
    case PCG_READFILE:
    case PCG_LOADLIBRARY:
    case PCG_NOCONFIG:
        return ACQOPEN_NOFILE;
    case PCG_NOCAMERA:
        return ACQOPEN_NOSETTINGS;
    default:
        return ACQOPEN_NOINIT;
    }
}

// The texts are literals, so the returned view stays valid. Words without a case, such as 42, give
// "Misc. error".
std::string_view errorText(int16_t error)
{
    switch (error) {
    case PCG_OK:
        return "No Error";
    case PCG_CREATEFILE:
        return "Could not Create File";
    case PCG_INVALIDFILE:
        return "Invalid File";
    case PCG_WRITEFILE:
        return "Could not write file";
    case PCG_OPENFILE:
        return "Could not open file";
    case PCG_READFILE:
        return "Could not read file";
    case PCG_LOADLIBRARY:
        return "Could not load library";
    case PCG_NOCONFIG:
        return "Could not find config file";
    case PCG_NOCAMERA:
        return "Camera signal not detected";
    default:
        return "Misc. error";
    }
}

class Pcgrab final : public Board {
public:
    Numbering numbering() const override { return Numbering::Older; }
    std::string_view name() const override { return "Matrix PCgrab-G"; }

    int16_t open() override
    {
        size_ = kPal;
        error_ = PCG_OK;
        object_ = PCGOPEN("pcgini.ini", 0, &error_, PCGNOTIFY);
        // Without an object the error word is not translated: a library that fails to load answers
        // ACQOPEN_NOINIT here, though error_ still yields "Could not load library".
        if (!object_)
            return ACQOPEN_NOINIT;
        // An object can come back together with an error, for instance without a camera signal; it
        // must then be closed here, as the open has failed.
        const int16_t result = openResult(error_);
        if (result != ACQOPEN_OK)
            release();
        return result;
    }

    void close() override { release(); }

    int16_t control(int16_t code, int16_t value, void* data, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
        case ACQC_PASSTHRU:
            return 0;
        case ACQC_CAPS:
            return static_cast<int16_t>(ACQCAP_VIDEOSTD | ACQCAP_TWOMONITOR);
        case ACQC_VIDEOSTD:
            return standard(value, query);
        case ACQC_BITS:
            return 8;
        // The caller passes the address of a pointer and gets the object itself, which this class
        // still owns and which is good only until close.
        case ACQC_BOARDHANDLE:
            *static_cast<PcgBoard**>(data) = object_;
            return 0;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return size_; }

    // Works line by line over the current frame size. A line whose pointer is null is skipped, and
    // only a line that was obtained is released.
    void clear() override
    {
        for (int y = 0; y < size_.height; ++y) {
            const auto line = static_cast<int16_t>(y);
            if (uint8_t* pixels = call().linePointer(object_, 0, line)) {
                std::fill_n(pixels, size_.width, 0);
                call().releaseLine(object_, 0, line, pixels);
            }
        }
    }

    void snap() override { call().snap(object_, 1); }
    void start() override { call().startLive(object_); }

    void freeze() override
    {
        call().stopLive(object_);
        call().afterLive(object_, 2);
    }

    // One byte per pixel. Narrowing the coordinates to 16 bits loses nothing inside a frame of at
    // most 768 x 512.
    void getLine(int x, int y, int count, void* buffer) override
    {
        call().readLine(object_, 0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                        static_cast<int16_t>(count), 1, static_cast<uint8_t*>(buffer));
    }

    void putLine(int x, int y, int count, const void* buffer) override
    {
        call().writeLine(object_, 0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                         static_cast<int16_t>(count), 1, static_cast<const uint8_t*>(buffer));
    }

    int16_t setPalette(const uint16_t* table) override
    {
        // The table holds three runs of 256 words, so channel 2 starts at word 512. It must not be
        // null here.
        for (int16_t channel = 0; channel < 3; ++channel)
            call().loadTable(object_, channel, 0, 256, table + 256 * channel);
        return 0;
    }

    int16_t errorMessage(char* buffer) override
    {
        return buffer ? copyText(buffer, errorText(error_)) : int16_t{0};
    }

private:
    // Dereferences object_, hence valid only between a successful open and release.
    const PcgProcedures& call() const { return *object_->procedures; }

    // Answers the standard in force before the call, 0 for 640 x 480 and 1 for 768 x 512. After an
    // open, setting 0 answers 1; setting 5 then answers 0 and changes nothing.
    int16_t standard(int16_t value, bool query)
    {
        const int16_t previous = size_.width == kNtsc.width ? 0 : 1;
        if (!query && (value == 0 || value == 1))
            size_ = value == 0 ? kNtsc : kPal;
        return previous;
    }

    // Leaves error_ alone, because errorMessage may be called after a failed open.
    void release()
    {
        PCGCLOSE(object_);
        object_ = nullptr;
    }

    PcgBoard* object_ = nullptr;
    int16_t error_ = PCG_OK;
    FrameSize size_ = kPal;
};

} // namespace

Board& board()
{
    // Built at the first call and kept until the program ends, so all callers share one state.
    static Pcgrab pcgrab;
    return pcgrab;
}

} // namespace qv::grabbers
