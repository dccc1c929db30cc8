/*
 * Copies the active image's pixels into the board's current frame buffer, line by line. The checks
 * come first: a missing instance ends the copy silently, a board depth or pixel class that does
 * not fit ends it with a message. Only after them is the buffer cleared, so a refused copy leaves
 * its contents alone.
 */
#include "acquisition/frontends/grabdesk/frame_buffer_copy.h"

#include "acquisition/frontends/grabdesk/board.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "analysis/vexarz/area.h"
#include "platform/dialogs/message_box.h"

#include <algorithm>
#include <memory>

namespace qv::grabdesk {
namespace {

constexpr int kColourDepth = 24;
constexpr int kGrayDepth = 8;

/// Lines cross to a deeper gray board as words, which an image of bytes cannot give.
bool boardTakesBytes()
{
    const int16_t bits = ask(ACQC_BITS);
    return bits == kGrayDepth || bits == kColourDepth;
}

bool classesFit(PixelClass image, PixelClass board)
{
    if (image == board)
        return true;
    complain(text(image == PixelClass::Gray ? kNeedsColour : kNeedsGray));
    return false;
}

void copyLines(const Instance& source, int width, int height, int pixelBytes)
{
    LineRuns runs(source);
    for (int y = 0; y < height; ++y) {
        const auto* line = static_cast<const uint8_t*>(IMLINEPTR(source.id(), static_cast<int16_t>(y)));
        // A line without pixels is passed over and stays as ACQCLEARSCREEN left it.
        if (!line)
            continue;
        for (const ArzRun run : runs.of(y)) {
            // Runs include their last pixel. With a width of 640, a run from 600 to 700 is cut at
            // 639 and gives 40 pixels; one that starts at 640 or later is skipped.
            const int last = std::min<int>(run.last, width - 1);
            if (run.first > last)
                continue;
            ACQPUTLINE(run.first, static_cast<int16_t>(y), static_cast<int16_t>(last - run.first + 1),
                       line + static_cast<ptrdiff_t>(run.first) * pixelBytes);
        }
    }
}

} // namespace

void copyToFrameBuffer(InstanceId active)
{
    const Instance source(active);
    if (!source)
        return;
    if (!boardTakesBytes())
        return complain(text(kBadConfiguration));
    const PixelClass board = boardClass();
    if (!classesFit(classOf(source.type()), board))
        return;
    const int width = std::min<int>(source.width(), ask(ACQC_WIDTH));
    const int height = std::min<int>(source.height(), ask(ACQC_HEIGHT));
    if (width < source.width() || height < source.height())
        tell(text(kWillBeClipped), MB_OK);
    ACQCLEARSCREEN();
    // The board's class also gives the image's bytes per pixel, because classesFit() has just
    // matched the two.
    copyLines(source, width, height, board == PixelClass::Rgb ? 3 : 1);
    tell(text(kCopied), MB_OK);
}

} // namespace qv::grabdesk
