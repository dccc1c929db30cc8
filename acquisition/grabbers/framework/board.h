// What a board part gives the driver framework, which owns the exports of every build of ACQUIRE.
//
// The framework keeps the open flag and the gray-8 state, answers for a closed driver, turns the older
// numbering of the control codes into the newer one, answers the frame's size and its buffers from what the
// board part tells of them, clips line access to the frame and never hands on a null pointer that would be
// written through. A board part answers the rest for an open board.
#pragma once

#include "common/acquire.h"
#include "platform/kernel/clock.h"

#include <string_view>
#include <utility>

namespace qv::grabbers {

/// Which numbering of `ACQCONTROL` a build answers: the older lacks `ACQC_VOLTAGE`.
enum class Numbering { Older, Newer };

/// Copies the text into the caller's 256 bytes, unless they are null, and answers its length.
int16_t copyText(char* buffer, std::string_view text);

/// The size of the board's frame, in pixels.
struct FrameSize {
    int width = 0;
    int height = 0;
};

/// `ACQC_FRAMESELECT` of a board with one frame buffer: frame 1 is the only one, and it stays chosen.
inline int16_t onlyFrame(int16_t value, bool query)
{
    return query || value == 1 ? int16_t{1} : int16_t{-1};
}

class Board {
public:
    virtual ~Board() = default;

    virtual Numbering numbering() const = 0;
    /// An `AcqOpenResult`. The framework has closed any earlier open and cleared its own state.
    virtual int16_t open() = 0;
    /// Releases the board and what the part holds for it; only called while open.
    virtual void close() = 0;

    /// A code of the newer numbering, with `data` not null for the codes that take data; -1 for what the
    /// board does not support. `ACQC_NAME`, `ACQC_CONFIGURE` and the codes of the size and the frame
    /// buffers below are the framework's.
    virtual int16_t control(int16_t code, int16_t value, void* data, bool query) = 0;
    virtual std::string_view name() const = 0;

    /// The frame as the board holds it now: `ACQC_WIDTH` and `ACQC_HEIGHT`.
    virtual FrameSize frameSize() const = 0;
    /// `ACQC_FRAMECOUNT` and `ACQC_FRAMESELECT`, which answers the previous current buffer or -1; a board
    /// has one frame buffer unless it says otherwise.
    virtual int16_t frameCount() const { return 1; }
    virtual int16_t selectFrame(int16_t value, bool query) { return onlyFrame(value, query); }

    virtual void clear() {}
    virtual void snap() {}
    virtual void start() {}
    virtual void freeze() {}
    /// Pixels x to x + count - 1 of line y, all inside the frame.
    virtual void getLine(int x, int y, int count, void* buffer) = 0;
    /// False for a depth whose lines the board cannot deliver: no image or file is made of them.
    virtual bool linesReadable() const { return true; }
    virtual void putLine(int /*x*/, int /*y*/, int /*count*/, const void* /*buffer*/) {}

    /// False for a board without an output look-up table, whose driver answers 5 open or not.
    virtual bool hasOutputTable() const { return true; }
    virtual int16_t setPalette(const uint16_t* /*table*/) { return ACQ_NOTSUPPORTED; }
    /// Averages `count` frames on the board into its current buffer: 0, or nothing done.
    virtual int16_t average(int16_t /*count*/) { return ACQ_NOTSUPPORTED; }

    /// Either size may be null.
    virtual int16_t openHardLive(int16_t* /*width*/, int16_t* /*height*/) { return ACQ_NOTSUPPORTED; }
    virtual void closeHardLive() {}
    virtual void paintHardLive(HDC /*dc*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    virtual void moveHardLive(int /*x*/, int /*y*/) {}

    /// `ACQERRORMSG`, open or not: most boards have no text and copy an empty one.
    virtual int16_t errorMessage(char* buffer) { return copyText(buffer, {}); }

    /// The gray-8 state: while on, a board that honours it delivers a byte a pixel.
    bool gray8() const { return gray8_; }
    void setGray8(bool on) { gray8_ = on; }

private:
    bool gray8_ = false;
};

/// The board part of this build.
Board& board();

/// Applies a setting's value, unless queried, and answers the previous one.
inline int16_t setting(int16_t& field, int16_t value, bool query)
{
    return query ? field : std::exchange(field, value);
}

/// The same for an on and off state, for which any value but 0 means on.
inline int16_t onOff(bool& field, int16_t value, bool query)
{
    return static_cast<int16_t>(query ? field : std::exchange(field, value != 0));
}

/// The gray-8 state as a setting, for the board parts that honour it.
inline int16_t gray8Setting(Board& board, int16_t value, bool query)
{
    bool on = board.gray8();
    const int16_t previous = onOff(on, value, query);
    board.setGray8(on);
    return previous;
}

/// Polls until `done` answers true, for at most `limit` milliseconds of the clock: false when the time ran
/// out.
template <class Done>
bool waitAtMost(uint32_t limit, Done done)
{
    const uint32_t start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= limit)
            return false;
    }
    return true;
}

/// Writes a size that the caller may not want.
inline void tell(int16_t* where, int value)
{
    if (where)
        *where = static_cast<int16_t>(value);
}

} // namespace qv::grabbers
