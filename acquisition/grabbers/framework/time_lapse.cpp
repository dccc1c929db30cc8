// ACQTIMELAPSE: a series of TIFF files, the first at once and the others on timer ticks while the call
// dispatches the task's messages. The system timer holds at most 65,535 ms, so an interval of a minute or
// more is counted in 60-second ticks and ends with a timer of the remaining seconds.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/frame.h"
#include "common/image.h"
#include "formats/library/toviff.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::grabbers {
namespace {

constexpr uint16_t kRequestedTimer = 4112;
constexpr size_t kMaxFileName = 8;

struct Series {
    std::string prefix;
    int left = 0;
    int number = 0;
    int32_t interval = 0;
    RECT area{};
    TimeLapseProc callback = nullptr;
    intptr_t user = 0;
    int32_t minutes = 0;
    int32_t rest = 0;
    int32_t period = 0;
    bool running = false;
    bool busy = false;
    int16_t result = ACQTL_DONE;
    uint16_t timer = 0;
};

std::optional<Series> series;

void tellCaller(int number, int16_t phase)
{
    if (series->callback)
        series->callback(static_cast<int16_t>(number), phase, series->user);
}

IffError writeLines(ImageFileDesc& desc, const RECT& area, int channels)
{
    std::vector<uint8_t> line(static_cast<size_t>(inclusiveWidth(area)) * channels);
    for (int y = area.top; y <= area.bottom; ++y) {
        ACQGETLINE(area.left, static_cast<int16_t>(y), static_cast<int16_t>(inclusiveWidth(area)),
                   line.data());
        if (const IffError error = TOVIFFWRITE(&desc, line.data(), 1))
            return error;
    }
    return IFF_OK;
}

/// Writes the current buffer's area as file `number`: true when the file is whole.
bool writeFrame(int number)
{
    const WaitCursor wait;
    const Frame frame = currentFrame();
    if (!frame.readable)
        return false;
    const std::string name = series->prefix + std::to_string(number) + ".TIF";
    ImageFileDesc desc{"FMTTIFF.DLL",
                       clampToShort(inclusiveWidth(series->area)),
                       clampToShort(inclusiveHeight(series->area)),
                       frame.colour ? IFFCL_RGB : IFFCL_GRAY,
                       8,
                       IFFCOMP_DEFAULT,
                       IFFORDER_TOPDOWN};
    if (TOVIFFOPEN(&desc, name.c_str(), IFFMODE_WRITE) != IFF_OK)
        return false;
    const IffError written = guarded(IffError{IFFERR_NOMEMORY},
                                     [&] { return writeLines(desc, series->area, frame.colour ? 3 : 1); });
    const IffError closed = TOVIFFCLOSE(&desc);
    return written == IFF_OK && closed == IFF_OK;
}

void stopTimer()
{
    if (series->timer)
        KillTimer({}, series->timer);
    series->timer = 0;
}

bool startTimer(int32_t seconds)
{
    series->timer =
        SetTimer({}, kRequestedTimer, static_cast<uint32_t>(seconds) * 1000,
                 [](HWND w, uint16_t m, uint16_t id, uint32_t t) { ACQTIMERCALLBACK(w, m, id, t); });
    return series->timer != 0;
}

/// Whether the name of the series' last file fits: its part after the last separator and the highest
/// number, at most 8 characters.
bool nameFits(std::string_view prefix, int highest)
{
    const size_t separator = prefix.find_last_of("\\/:");
    const std::string_view name = separator == std::string_view::npos ? prefix : prefix.substr(separator + 1);
    return name.size() + std::to_string(highest).size() <= kMaxFileName;
}

std::optional<RECT> areaOf(const RECT* area)
{
    const Frame frame = currentFrame();
    const RECT whole{0, 0, clampToShort(frame.width - 1), clampToShort(frame.height - 1)};
    return area ? inclusiveOverlap(*area, whole) : std::optional(whole);
}

/// Runs the series once its first file is written: the ticks do the rest.
int16_t runOn()
{
    series->minutes = series->interval / 60;
    series->rest = series->interval % 60;
    series->period = series->minutes > 0 ? 60 : series->interval;
    if (!startTimer(series->period))
        return ACQTL_NOTIMER;
    series->running = true;
    series->result = ACQTL_DONE;
    MSG message{};
    while (series->running) {
        if (PeekMessage(&message, {}, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The task is ending: the series ends too, and the quit stays for the outer loops.
                PostQuitMessage(static_cast<int>(message.wParam));
                series->running = false;
                series->result = ACQTL_KILLED;
                break;
            }
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        if (series->running && !WaitMessage()) {
            series->running = false;
            series->result = ACQTL_KILLED;
        }
    }
    stopTimer();
    return series->result;
}

int16_t timeLapse(const char* prefix, int frames, int first, int32_t interval, const RECT* area,
                  TimeLapseProc callback, intptr_t user)
{
    const int highest = first + frames - 1;
    if (interval < 2 || !prefix || frames < 1 || first < 0 || highest > INT16_MAX ||
        !nameFits(prefix, highest))
        return ACQTL_BADARGUMENT;
    const std::optional<RECT> clipped = areaOf(area);
    if (!clipped)
        return ACQTL_BADARGUMENT;
    // The files hold 8-bit samples, so a deeper gray board delivers bytes for the series.
    const Frame frame = currentFrame();
    const bool gray8 = board().gray8();
    board().setGray8(gray8 || (!frame.colour && frame.depth > 8));
    const AtScopeEnd restore([gray8] { board().setGray8(gray8); });

    series.emplace(Series{prefix, frames, first, interval, *clipped, callback, user});
    const AtScopeEnd forget([] { series.reset(); });
    ACQSNAP();
    tellCaller(series->number, 0);
    if (!writeFrame(series->number))
        return ACQTL_FILEERROR;
    tellCaller(series->number, 1);
    --series->left;
    ++series->number;
    return series->left == 0 ? int16_t{ACQTL_DONE} : runOn();
}

/// A tick that ends the interval: snaps, writes and goes on, or ends the series.
int16_t takeFrame()
{
    ACQSNAP();
    tellCaller(series->number, 0);
    {
        const WaitCursor wait;
        --series->left;
        ++series->number;
        series->minutes = series->interval / 60;
        if (series->left > 0)
            startTimer(series->period);
        else
            series->running = false;
        if (!writeFrame(series->number - 1)) {
            series->running = false;
            series->result = ACQTL_FILEERROR;
            stopTimer();
            return 1;
        }
    }
    tellCaller(series->number - 1, 1);
    series->busy = false;
    return 0;
}

} // namespace
} // namespace qv::grabbers

using namespace qv::grabbers;

QV_EXPORT int16_t ACQTIMELAPSE(const char* prefix, int16_t frames, int16_t first, int32_t interval,
                               const RECT* area, TimeLapseProc callback, intptr_t user)
{
    if (!driverOpen())
        return ACQTL_NOTOPEN;
    if (series)
        return ACQTL_BADARGUMENT;
    return qv::guarded(int16_t{ACQTL_FILEERROR},
                       [&] { return timeLapse(prefix, frames, first, interval, area, callback, user); });
}

QV_EXPORT int16_t ACQTIMERCALLBACK(HWND /*window*/, uint16_t /*message*/, uint16_t /*id*/, uint32_t /*time*/)
{
    if (!series || !series->running || series->busy)
        return 0;
    if (--series->minutes > 0)
        return 1;
    series->busy = true;
    stopTimer();
    if (series->minutes == 0) {
        startTimer(series->rest);
        series->busy = false;
        return 0;
    }
    return takeFrame();
}

QV_EXPORT void ACQTIMELAPSEKILL()
{
    if (!driverOpen() || !series)
        return;
    series->running = false;
    series->result = ACQTL_KILLED;
    stopTimer();
}
