// The overview of a disc: a file of our own that holds each image's name, its turns and two thumbnails.
#include "common/pcdlib.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/text.h"
#include "standins/libraries/pcdlib/scan.h"
#include "standins/libraries/pcdlib/turns.h"

using namespace qv;
using namespace qv::pcdlib;

namespace {

constexpr std::string_view kSignature = "OVERVIEW";
constexpr size_t kIdBytes = 16;
// 8 bytes of signature, 16 of disc id and 2 of image count: 26 in all.
constexpr size_t kHeaderBytes = kSignature.size() + kIdBytes + 2;
constexpr size_t kNameBytes = 12;
// The name is followed by a byte whose low two bits are the turns, and by one that is not read.
constexpr size_t kEntryHeaderBytes = kNameBytes + 2;
constexpr int kSmallStep = 0;
constexpr int kLargeStep = 1;

constexpr size_t thumbnailBytes(int step)
{
    return size_t{3} * widthAt(step) * heightAt(step);
}

// All entries have the same length, so an image's number alone gives its position: the third
// starts at 26 + 2 * kEntryBytes.
constexpr size_t kEntryBytes = kEntryHeaderBytes + thumbnailBytes(kSmallStep) + thumbnailBytes(kLargeStep);

struct Entry {
    std::string name;
    int turns = 0;
    std::vector<uint8_t> thumbnails; ///< both sizes, red first
};

// An open overview and its settings. Just one entry is held in memory; with a count of 0 there is
// none, which is why reading and naming demand a count above 0.
struct Overview {
    File file;
    int count = 0;
    int step = kSmallStep;
    bool upright = false;
    Entry current;
};

HandleTable<HPCDOVERVIEW, Overview> overviews("Photo CD overview");

std::string overviewOf(std::string_view disc)
{
    return std::string(disc) + "\\photo_cd\\overview.pcd";
}

bool readHeader(HFILE file, std::array<uint8_t, kHeaderBytes>& header)
{
    return readAt(file, 0, header) && std::equal(kSignature.begin(), kSignature.end(), header.begin());
}

// The text ends at the first zero byte or, if there is none, with the field, so a name may use all
// 12 bytes.
std::string textIn(std::span<const uint8_t> bytes)
{
    const auto end = std::ranges::find(bytes, 0);
    return {bytes.begin(), end};
}

/// A name that leads out of the images' directory is a fault of the file.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
           name != "..";
}

// Numbers start at 1. A short file and an unacceptable name both give nullopt, which callers
// report as PCDERR_READ.
std::optional<Entry> readEntry(HFILE file, int number)
{
    std::vector<uint8_t> bytes(kEntryBytes);
    if (!readAt(file, kHeaderBytes + kEntryBytes * (number - 1), bytes))
        return std::nullopt;
    Entry entry{textIn(std::span(bytes).first(kNameBytes)),
                bytes[kNameBytes] & 3,
                {bytes.begin() + kEntryHeaderBytes, bytes.end()}};
    return isPlainName(entry.name) ? std::optional(std::move(entry)) : std::nullopt;
}

// Looks the handle up and passes on the action's own result, so an action can fail with a code of
// its own.
template <class Action>
PcdError withOverview(HPCDOVERVIEW handle, bool sound, Action action)
{
    Overview* overview = overviews.find(handle);
    if (!overview || !sound)
        return PCDERR_BADARG;
    return guarded(PCDERR_NOMEMORY, [&] { return action(*overview); });
}

// The current entry is replaced after the new one has been read whole, so a failed selection
// leaves the former image selected.
PcdError select(Overview& overview, int number)
{
    std::optional<Entry> entry = readEntry(overview.file.get(), number);
    if (!entry)
        return PCDERR_READ;
    overview.current = std::move(*entry);
    return PCD_OK;
}

// As scanned, the stored turns are ignored and the thumbnail comes out as it lies in the file.
int turnsOf(const Overview& overview)
{
    return overview.upright ? overview.current.turns : 0;
}

// Writes the current thumbnail top row first, unlike the bands of an image, which go bottom up.
// The buffer must hold bytesPerRow for each delivered row.
PcdError deliver(const Overview& overview, uint8_t* rows, int32_t bytesPerRow)
{
    const int width = widthAt(overview.step), height = heightAt(overview.step);
    const int turns = turnsOf(overview);
    // A quarter turn swaps the sides, so the row length has to be checked against the turned
    // width.
    const int across = turns % 2 == 0 ? width : height, down = turns % 2 == 0 ? height : width;
    if (bytesPerRow < 3 * across)
        return PCDERR_BADARG;
    // The large thumbnail lies directly behind the small one.
    const uint8_t* pixels =
        overview.current.thumbnails.data() + (overview.step == kLargeStep ? thumbnailBytes(kSmallStep) : 0);
    for (int y = 0; y < down; ++y) {
        uint8_t* row = rows + int64_t{bytesPerRow} * y;
        for (int x = 0; x < across; ++x) {
            const Place from = unturned(x, y, width, height, turns);
            // The offset is counted in the unturned picture: with a width of 192, x = 5 and y = 2
            // give 3 * 389 = 1167.
            const uint8_t* rgb = pixels + 3 * (int64_t{from.y} * width + from.x);
            row = std::ranges::copy(std::array{rgb[2], rgb[1], rgb[0]}, row).out;
        }
    }
    return PCD_OK;
}

} // namespace

PcdError PHOTOCDOPENOVERVIEW(const char* path, HPCDOVERVIEW* handle)
{
    if (!path || !handle)
        return PCDERR_BADARG;
    return guarded(PCDERR_NOMEMORY, [&] {
        Overview overview{File(openFile(path, FileMode::Read))};
        std::array<uint8_t, kHeaderBytes> header{};
        if (!overview.file)
            return PCDERR_OPEN;
        if (!readHeader(overview.file.get(), header))
            return PCDERR_READ;
        // The low byte comes first: 0x2C and 0x01 make 300.
        overview.count = header[kHeaderBytes - 2] | header[kHeaderBytes - 1] << 8;
        // Selects the first image at once, so that a read or a name works without a prior
        // selection. An overview of no images still opens.
        if (overview.count > 0 && select(overview, 1) != PCD_OK)
            return PCDERR_READ;
        *handle = overviews.emplace(std::move(overview));
        return *handle ? PCD_OK : PCDERR_NOMEMORY;
    });
}

PcdError PHOTOCDCLOSEOVERVIEW(HPCDOVERVIEW handle)
{
    return overviews.erase(handle) ? PCD_OK : PCDERR_BADARG;
}

// Needs no handle: it opens the disc's overview for this call alone and closes it on return.
PcdError PHOTOCDGETDISCID(const char* disc, char* id, int16_t size)
{
    if (!disc || !id || size <= 0)
        return PCDERR_BADARG;
    return guarded(PCDERR_NOMEMORY, [&] {
        const File file(openFile(overviewOf(disc), FileMode::Read));
        std::array<uint8_t, kHeaderBytes> header{};
        if (!file)
            return PCDERR_OPEN;
        if (!readHeader(file.get(), header))
            return PCDERR_READ;
        copyText({id, static_cast<size_t>(size)},
                 textIn(std::span(header).subspan(kSignature.size(), kIdBytes)));
        return PCD_OK;
    });
}

PcdError PHOTOCDOVERVIEWCOUNT(HPCDOVERVIEW handle, int16_t* count)
{
    return withOverview(handle, count, [&](const Overview& overview) {
        *count = static_cast<int16_t>(overview.count);
        return PCD_OK;
    });
}

PcdError PHOTOCDOVERVIEWSETRES(HPCDOVERVIEW handle, int16_t size)
{
    return withOverview(handle, size == PCDOVERVIEW_SMALL || size == PCDOVERVIEW_LARGE,
                        [&](Overview& overview) {
                            overview.step = size == PCDOVERVIEW_LARGE ? kLargeStep : kSmallStep;
                            return PCD_OK;
                        });
}

PcdError PHOTOCDOVERVIEWSELECT(HPCDOVERVIEW handle, int16_t number)
{
    // The range check needs the count before withOverview runs, hence the extra lookup; found is
    // tested first because the handle may be unknown.
    Overview* found = overviews.find(handle);
    return withOverview(handle, found && number >= 1 && number <= found->count,
                        [&](Overview& overview) { return select(overview, number); });
}

PcdError PHOTOCDOVERVIEWGETORIENT(HPCDOVERVIEW handle, int16_t* turned)
{
    // Tells whether the image lies on its side, not how far it is turned: 1 and 3 turns give 1,
    // while 0 and 2 give 0.
    return withOverview(handle, turned, [&](const Overview& overview) {
        *turned = overview.current.turns % 2;
        return PCD_OK;
    });
}

PcdError PHOTOCDOVERVIEWSETORIENT(HPCDOVERVIEW handle, int16_t turn)
{
    return withOverview(handle, turn == PCDTURN_ASSCANNED || turn == PCDTURN_UPRIGHT,
                        [&](Overview& overview) {
                            // A mere flag, applied at delivery, so it holds for later selections
                            // too.
                            overview.upright = turn == PCDTURN_UPRIGHT;
                            return PCD_OK;
                        });
}

PcdError PHOTOCDOVERVIEWREAD(HPCDOVERVIEW handle, void* rows, int32_t bytesPerRow)
{
    // Without an image there are no thumbnail bytes to point into, so a count of 0 is refused
    // here.
    Overview* found = overviews.find(handle);
    return withOverview(handle, found && found->count > 0 && rows, [&](const Overview& overview) {
        return deliver(overview, static_cast<uint8_t*>(rows), bytesPerRow);
    });
}

PcdError PHOTOCDOVERVIEWNAME(HPCDOVERVIEW handle, char* name, int16_t size)
{
    Overview* found = overviews.find(handle);
    return withOverview(handle, found && found->count > 0 && name && size > 0, [&](const Overview& overview) {
        copyText({name, static_cast<size_t>(size)}, overview.current.name);
        return PCD_OK;
    });
}
