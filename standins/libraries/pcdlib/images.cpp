/*
 * Serves Photo CD images by handle. Opening checks the file and stores a Photo in the photos
 * table, which owns it and its open file until PHOTOCDCLOSEIMAGE. The getters and setters reach it
 * through withPhoto, and PHOTOCDREADBAND decodes on demand. The scan is kept from band to band and
 * dropped when a resolution is set, while turns and format are applied at delivery and need no new
 * read.
 */
#include "common/pcdlib.h"
#include "platform/kernel/handle_table.h"
#include "standins/libraries/pcdlib/scan.h"
#include "standins/libraries/pcdlib/turns.h"

#include <cstring>

using namespace qv;
using namespace qv::pcdlib;

namespace {

constexpr int kInfoOffset = 0x800;
constexpr int kAttributesOffset = 0xE02;
constexpr std::string_view kSignature = "PCD_IPI";
constexpr int kHighestStep = 5;
constexpr int kTurnMask = 3;

struct Photo {
    File file;
    PcdInfo info{};
    int16_t turns = 0;
    int16_t step = PCDRES_BASE;
    int16_t format = PCDFORMAT_RGB;
    std::optional<Scan> scan; ///< read with the first band of a resolution

    // The size as delivered: an odd number of quarter turns swaps width and height.
    RECT bounds() const
    {
        return turns % 2 == 0 ? makeRect(0, 0, widthAt(step), heightAt(step))
                              : makeRect(0, 0, heightAt(step), widthAt(step));
    }
};

HandleTable<HPHOTOCD, Photo> photos("Photo CD image");

/// Runs an action on the image, if there is one and the other arguments are sound.
template <class Action>
PcdError withPhoto(HPHOTOCD image, bool sound, Action action)
{
    // The action returns nothing, so a bad argument is the one failure reported here;
    // PHOTOCDREADBAND has others and does its own lookup.
    Photo* photo = photos.find(image);
    if (!photo || !sound)
        return PCDERR_BADARG;
    action(*photo);
    return PCD_OK;
}

Rgb turnedPixel(const Scan& scan, const Photo& photo, int x, int y)
{
    const Place from = unturned(x, y, widthAt(photo.step), heightAt(photo.step), photo.turns);
    return scan.pixel(from.x, from.y);
}

// Packs three bits of red, three of green and two of blue. A grey of 128 gives the levels 4, 4 and
// 2, hence 128 + 16 + 2 = 146.
uint8_t paletteIndex(Rgb color)
{
    const auto nearest = [](int value, int highest) { return (value * highest + UINT8_MAX / 2) / UINT8_MAX; };
    return static_cast<uint8_t>(nearest(color.red, 7) << 5 | nearest(color.green, 7) << 2 |
                                nearest(color.blue, 3));
}

void deliverBand(const Scan& scan, const Photo& photo, RECT band, uint8_t* rows, int32_t bytesPerRow)
{
    for (int y = band.top; y < band.bottom; ++y) {
        uint8_t* next = rows + int64_t{band.bottom - 1 - y} * bytesPerRow;
        for (int x = band.left; x < band.right; ++x) {
            const Rgb color = turnedPixel(scan, photo, x, y);
            if (photo.format == PCDFORMAT_PALETTE)
                *next++ = paletteIndex(color);
            else
                next = std::ranges::copy(std::array{color.blue, color.green, color.red}, next).out;
        }
    }
}

} // namespace

PcdError PHOTOCDOPENIMAGE(const char* path, HPHOTOCD* image)
{
    if (!path || !image)
        return PCDERR_BADARG;
    Photo photo{File(openFile(path, FileMode::Read))};
    if (!photo.file)
        return PCDERR_OPEN;

    uint8_t attributes[1] = {};
    if (!readAt(photo.file.get(), kInfoOffset, photo.info.bytes) ||
        !readAt(photo.file.get(), kAttributesOffset, attributes) ||
        std::memcmp(photo.info.bytes, kSignature.data(), kSignature.size()) != 0)
        return PCDERR_READ;
    // The mask keeps turns within 0 to 3, as PHOTOCDSETORIENT also demands.
    photo.turns = attributes[0] & kTurnMask;
    *image = photos.emplace(std::move(photo));
    return *image ? PCD_OK : PCDERR_NOMEMORY;
}

PcdError PHOTOCDCLOSEIMAGE(HPHOTOCD image)
{
    return photos.erase(image) ? PCD_OK : PCDERR_BADARG;
}

PcdError PHOTOCDGETINFO(HPHOTOCD image, PcdInfo* info)
{
    return withPhoto(image, info, [&](const Photo& photo) { *info = photo.info; });
}

PcdError PHOTOCDSETFORMAT(HPHOTOCD image, int16_t format)
{
    return withPhoto(image, format == PCDFORMAT_RGB || format == PCDFORMAT_PALETTE,
                     [&](Photo& photo) { photo.format = format; });
}

PcdError PHOTOCDSETRES(HPHOTOCD image, int16_t step)
{
    return withPhoto(image, step >= 1 && step <= kHighestStep, [&](Photo& photo) {
        photo.step = step;
        // The samples belong to the former step; if kept, the next band would be looked up with
        // the wrong dimensions.
        photo.scan.reset();
    });
}

PcdError PHOTOCDGETORIENT(HPHOTOCD image, int16_t* orientation)
{
    return withPhoto(image, orientation, [&](const Photo& photo) { *orientation = photo.turns; });
}

// Replaces the turns found in the file instead of adding to them.
PcdError PHOTOCDSETORIENT(HPHOTOCD image, int16_t orientation)
{
    return withPhoto(image, (orientation & ~kTurnMask) == 0,
                     [&](Photo& photo) { photo.turns = orientation; });
}

PcdError PHOTOCDGETRECT(HPHOTOCD image, RECT* rect)
{
    return withPhoto(image, rect, [&](const Photo& photo) { *rect = photo.bounds(); });
}

PcdError PHOTOCDREADBAND(HPHOTOCD image, const RECT* band, void* rows, int32_t bytesPerRow)
{
    Photo* photo = photos.find(image);
    // The limits are those of the turned image. An empty band passes and writes nothing.
    if (!photo || !band || !rows || band->left < 0 || band->top < 0 || band->right > photo->bounds().right ||
        band->bottom > photo->bounds().bottom)
        return PCDERR_BADARG;

    return guarded(PCDERR_NOMEMORY, [&] {
        std::optional<Scan>& scan = photo->scan;
        // The first band reads the whole resolution. After a failed read the scan stays empty, so
        // the next band tries again.
        if (!scan)
            scan = Scan::read(photo->file.get(), photo->step);
        if (!scan)
            return PCDERR_READ;
        deliverBand(*scan, *photo, *band, static_cast<uint8_t*>(rows), bytesPerRow);
        return PCD_OK;
    });
}
