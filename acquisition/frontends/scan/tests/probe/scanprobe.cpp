// A scanner driver for the tests of SCAN: it describes whatever layout its profile section gives and
// delivers lines whose bytes are a known function of pass, line and position, and can end the page early.
//
//   [scanprobe]
//   Info=width height dpi kind bytesPerLine passes
//   InfoSize=196      ; what SCAN_INFOSIZE answers
//   EndAfter=12       ; the 13th line read answers -26
#include "common/scanner.h"
#include "platform/kernel/profile.h"

#include <cstring>
#include <sstream>

namespace {

struct Probe {
    int16_t words[26] = {};
    int16_t infoSize = sizeof(ScanInfoBlock);
    int endAfter = -1;
    int read = 0;
};

Probe probe;

int16_t load(const ScanProfileRequest& request)
{
    std::istringstream info(GetPrivateProfileString(request.section, "Info", "", request.path));
    int width = 0, height = 0, dpi = 0, kind = 0, bytes = 0, passes = 0;
    info >> width >> height >> dpi >> kind >> bytes >> passes;
    probe = Probe{};
    probe.words[16] = static_cast<int16_t>(width);
    probe.words[17] = static_cast<int16_t>(height);
    probe.words[18] = static_cast<int16_t>(dpi);
    probe.words[20] = static_cast<int16_t>(kind);
    probe.words[23] = static_cast<int16_t>(bytes);
    probe.words[25] = static_cast<int16_t>(passes);
    probe.infoSize = static_cast<int16_t>(
        GetPrivateProfileInt(request.section, "InfoSize", sizeof(ScanInfoBlock), request.path));
    probe.endAfter = GetPrivateProfileInt(request.section, "EndAfter", -1, request.path);
    return SCAN_OK;
}

int16_t readLine(uint8_t* out)
{
    if (probe.endAfter >= 0 && probe.read >= probe.endAfter)
        return SCANERR_ABORTED;
    const int height = probe.words[17];
    const int pass = probe.read / height, line = probe.read % height;
    for (int b = 0; b < probe.words[23]; ++b)
        out[b] = static_cast<uint8_t>(b * 7 + line * 3 + pass * 50);
    ++probe.read;
    return SCAN_OK;
}

} // namespace

int16_t SCANESCAPE(int16_t, int16_t code, void* in, void* out)
{
    switch (code) {
    case SCAN_OPEN:
        *static_cast<int16_t*>(out) = SCAN_FIRSTHANDLE;
        return SCAN_OK;
    case SCAN_INFOSIZE:
        *static_cast<int16_t*>(out) = probe.infoSize;
        return SCAN_OK;
    case SCAN_GETINFO:
        std::memcpy(out, probe.words,
                    std::min<size_t>(sizeof probe.words, static_cast<size_t>(probe.infoSize)));
        return SCAN_OK;
    case SCAN_GETCAPS:
        static_cast<ScanCapsBlock*>(out)->header = {0, 0, 0, 0};
        return SCAN_OK;
    case SCAN_GETATTR:
        *static_cast<int16_t*>(out) = 1;
        return SCAN_OK;
    case SCAN_START:
        probe.read = 0;
        return SCAN_OK;
    case SCAN_READLINE:
        return readLine(static_cast<uint8_t*>(out));
    case SCAN_PROFILE:
        return static_cast<const ScanProfileRequest*>(in)->direction
                   ? load(*static_cast<const ScanProfileRequest*>(in))
                   : SCAN_OK;
    default:
        return SCAN_OK;
    }
}
