/*
 * Wraps one image file, opened through a format's plug-in, and turns the plug-in's errors into
 * messages for the user. The constructor opens the file or throws, and `close` reports a failure
 * that the destructor would swallow. Resolutions are converted on the way, since the plug-ins
 * count per inch.
 */
#include "standins/host/files/open_file.h"

#include "platform/kernel/arithmetic.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/user_error.h"

#include <numeric>

namespace qv::host {
namespace {

// An inch is 0.0254 metres, so 254 metres are exactly 10000 inches, and the conversion needs whole
// numbers only.
constexpr int32_t kInchesIn254Metres = 10000;

/// The file that the raw format takes its description from, when that file is not there.
std::optional<std::string> missingRawDescription()
{
    const std::string source = environmentVariable("FMTFLATD").value_or("fmtflat.des");
    // A source that begins with '@' is not looked up as a file, and so is never reported missing.
    return source.starts_with('@') || pathExists(source) ? std::nullopt : std::optional(source);
}

std::string reasonFor(IffError error, const FileFormat& format, bool writing)
{
    const bool isRaw = std::string_view(format.name) == "RAW";
    switch (error) {
    case IFFERR_NOMEMORY:
        return "There is not enough memory.";
    case IFFERR_OPEN:
        // Only the raw format depends on a second file, so an open error there may concern the
        // description and not the image.
        if (const std::optional<std::string> missing = isRaw ? missingRawDescription() : std::nullopt)
            return formatText("The description of raw data, %s, is missing. FMTFLATD may name another.",
                              fullPath(*missing).c_str());
        return lastFileError() + ".";
    case IFFERR_CLOSE:
    case IFFERR_WRITE:
        return lastFileError() + ".";
    case IFFERR_BADARG:
        // When writing, the size is not necessarily to blame, so this goes on to the general
        // messages at the end.
        if (writing)
            break;
        return formatText("The image is too large: a side may have at most %d pixels.", kMaxImageSide);
    case IFFERR_NOTFORMAT:
        return formatText("It is not a usable %s file.", format.description);
    case IFFERR_READ:
    case IFFERR_SEEK:
        return writing ? lastFileError() + "." : "The file is damaged or incomplete.";
    default:
        break;
    }
    if (isRaw)
        return "No description of raw data (FMTFLATD or fmtflat.des) fits it.";
    return formatText(writing ? "%s cannot hold this image." : "This kind of %s file is not supported.",
                      format.description);
}

} // namespace

OpenFile::OpenFile(const FileFormat& format, const std::string& path, uint16_t mode,
                   const ImageFileDesc& description)
    : format_(format), description_(description), writing_(mode == IFFMODE_WRITE)
{
    description_.plugIn = format.plugIn;
    // If this throws, the destructor does not run, because the object was never completed; so a
    // file that failed to open is not closed.
    check(TOVIFFOPEN(&description_, path.c_str(), mode));
    open_ = true;
}

OpenFile::~OpenFile()
{
    // The result is dropped, since a destructor must not throw. Whoever writes a file should call
    // `close` to learn whether it succeeded.
    if (open_)
        TOVIFFCLOSE(&description_);
}

std::vector<int> OpenFile::lineOrder() const
{
    std::vector<int> lines(description_.height);
    std::iota(lines.begin(), lines.end(), 0);
    if (description_.lineOrder == IFFORDER_BOTTOMUP)
        std::ranges::reverse(lines);
    // Lines come in four passes: multiples of 8, the other multiples of 4, the other even lines,
    // then the odd ones. Nine lines give 0 8 4 2 6 1 3 5 7. The sort must be stable to keep each
    // pass going downwards.
    if (description_.lineOrder == IFFORDER_INTERLACED)
        std::ranges::stable_sort(lines, {}, [](int y) {
            return y % 8 == 0 ? 0 : y % 4 == 0 ? 1 : y % 2 == 0 ? 2 : 3;
        });
    return lines;
}

bool OpenFile::control(uint16_t code, int16_t value, void* data)
{
    const IffError error = TOVIFFCONTROL(&description_, code, value, 0, data);
    // These errors are taken as the answer that the request is not available, and give false.
    // Others are real failures and throw.
    if (error == IFFERR_UNSUPPORTED || error == IFFERR_BADARG || error == IFFERR_BADHANDLE)
        return false;
    check(error);
    return true;
}

std::optional<Resolution> OpenFile::resolution()
{
    Resolution perInch;
    // Zero or negative values count as no resolution at all.
    if (!control(IFFC_RESOLUTION, IFFAXIS_X | IFFAXIS_Y, &perInch) || perInch.x <= 0 || perInch.y <= 0)
        return std::nullopt;
    // 300 per inch becomes 300 * 10000 / 254, rounded to 11811 per metre. `setResolution` turns
    // that back into 300, because `MulDiv` rounds to the nearest.
    return Resolution{MulDiv(perInch.x, kInchesIn254Metres, 254), MulDiv(perInch.y, kInchesIn254Metres, 254)};
}

void OpenFile::setResolution(Resolution resolution)
{
    Resolution perInch{MulDiv(resolution.x, 254, kInchesIn254Metres),
                       MulDiv(resolution.y, 254, kInchesIn254Metres)};
    // The answer is ignored: a format that cannot store a resolution is written without one.
    control(IFFC_RESOLUTION, IFFAXIS_X | IFFAXIS_Y, &perInch);
}

void OpenFile::close()
{
    // Cleared before the call, so that the destructor does not close the file a second time when
    // `check` throws.
    open_ = false;
    check(TOVIFFCLOSE(&description_));
}

void OpenFile::check(IffError error) const
{
    if (error != IFF_OK)
        throw UserError(reasonFor(error, format_, writing_));
}

const FileFormat& requireFormat(std::string_view name)
{
    const FileFormat* format = formatNamed(name);
    return format ? *format : throw UserError("There is no format \"" + std::string(name) + "\".");
}

} // namespace qv::host
