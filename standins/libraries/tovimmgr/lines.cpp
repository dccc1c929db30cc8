/*
 * Moves single lines between an instance's view and a caller's buffer, either in the image's own
 * format or as bytes. IMGETLINE and IMPUTLINE first pass through `checkTransfer`, which proves the
 * instance, buffer, mode and line number, so the copying code needs no checks. Reaching a line
 * goes through `StoredImage::bytes`, so even a read can trigger the pending clearing.
 */
#include "standins/libraries/tovimmgr/lines.h"

#include <cstring>

namespace qv::immgr {
namespace {

void writeFromBytes(const View& view, uint8_t* line, const uint8_t* bytes)
{
    switch (view.image.type) {
    case IMT_BILEVEL:
        for (int x = 0; x < view.width(); ++x)
            setBit(line, view.firstBit() + x, bytes[x] >= 128);
        break;
    case IMT_GRAY12:
        std::transform(bytes, bytes + view.width(), reinterpret_cast<uint16_t*>(line),
                       [](uint8_t gray) { return gray << 4; });
        break;
    case IMT_FLOAT:
        std::transform(bytes, bytes + view.width(), reinterpret_cast<float*>(line),
                       LevelToFloat(view.image.range, 255));
        break;
    default:
        std::memmove(line, bytes, view.pitch());
    }
}

/// The first and last byte of a bilevel line may hold pixels that are not the view's.
void writeNative(const View& view, uint8_t* line, const uint8_t* native)
{
    const size_t last = view.pitch() - 1;
    // Both edge bytes are saved before the copy overwrites them. For a view from column 3 to 12,
    // bits 0 to 2 of the first byte and 5 to 7 of the last are put back. If the line is a single
    // byte, both loops mend that one.
    const uint8_t firstByte = line[0];
    const uint8_t lastByte = line[last];
    std::memmove(line, native, view.pitch());
    if (view.image.type != IMT_BILEVEL)
        return;

    for (int bit = 0; bit < view.firstBit(); ++bit)
        setBit(line, bit, bitAt(&firstByte, bit));
    for (int bit = view.rect.right % 8 + 1; bit < 8; ++bit)
        setBit(line + last, bit, bitAt(&lastByte, bit));
}

Status checkTransfer(const StoredInstance* instance, int y, const void* buffer, int16_t mode)
{
    if (!instance)
        return IMGERR_BADIMAGE;
    if (!buffer || (mode != IML_NATIVE && mode != IML_BYTES))
        return IMGERR_BADARG;
    // `line` gives null for a number outside the view, which is what becomes IMGERR_NOACCESS.
    return instance->view().line(y) ? IMG_OK : IMGERR_NOACCESS;
}

} // namespace

void readAsBytes(const View& view, int y, uint8_t* bytes)
{
    const uint8_t* line = view.line(y);
    const auto* words = reinterpret_cast<const uint16_t*>(line);
    const auto* floats = reinterpret_cast<const float*>(line);
    switch (view.image.type) {
    case IMT_BILEVEL:
        for (int x = 0; x < view.width(); ++x)
            bytes[x] = bitAt(line, view.firstBit() + x) ? 255 : 0;
        break;
    case IMT_GRAY12:
        std::transform(words, words + view.width(), bytes, grayOfGray12);
        break;
    case IMT_FLOAT:
        std::transform(floats, floats + view.width(), bytes, FloatToLevel(view.image.range, 255));
        break;
    default:
        // The remaining types are copied as stored: indices for a palette image and three bytes a
        // pixel for RGB, so `bytes` must hold `view.pitch()` bytes and not just the width.
        std::memmove(bytes, line, view.pitch());
    }
}

} // namespace qv::immgr

using namespace qv::immgr;

void* IMLINEPTR(InstanceId instance, int16_t line)
{
    const StoredInstance* found = findInstance(instance);
    // The pointer leads straight into the image's memory. It bypasses the check for a writable
    // instance and the care for edge bits in `writeNative`.
    return found ? found->view().line(line) : nullptr;
}

Status IMGETLINE(InstanceId instance, int16_t line, void* buffer, int16_t mode)
{
    const StoredInstance* found = findInstance(instance);
    if (const Status status = checkTransfer(found, line, buffer, mode))
        return status;

    const View view = found->view();
    if (mode == IML_BYTES)
        readAsBytes(view, line, static_cast<uint8_t*>(buffer));
    else
        std::memmove(buffer, view.line(line), view.pitch());
    return IMG_OK;
}

Status IMPUTLINE(InstanceId instance, int16_t line, const void* buffer, int16_t mode)
{
    const StoredInstance* found = findInstance(instance);
    if (const Status status = checkTransfer(found, line, buffer, mode))
        return status;
    // IMPUTLINE alone asks for write access, after the checks that it shares with IMGETLINE.
    if (!found->writable)
        return IMGERR_NOACCESS;

    const View view = found->view();
    const auto write = mode == IML_BYTES ? writeFromBytes : writeNative;
    write(view, view.line(line), static_cast<const uint8_t*>(buffer));
    return IMG_OK;
}
