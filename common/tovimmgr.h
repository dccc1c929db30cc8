// TOVIMMGR, the image manager, which owns every image. image.h wraps it for use inside the modules.
//
// Rectangles are inclusive. A call with a bad id, rectangle or size, or without memory, answers an
// error and changes nothing.
#pragma once

#include "common/pixel.h"
#include "common/progress.h"
#include "common/status.h"
#include "platform/kernel/types.h"

/// An image or, when negative, the `Status` that says why there is none. Passed as an `int16_t` is.
struct ImageId {
    int16_t value = -1;

    constexpr explicit operator bool() const { return value >= 0; }
    constexpr Status status() const { return value < 0 ? value : IMG_OK; }
    constexpr auto operator<=>(const ImageId&) const = default;
};

/// An open window on a rectangle of an image.
using InstanceId = Handle<struct InstanceTag>;

enum AccessMode : int16_t { IMA_READ = 1, IMA_READWRITE = 2 };

enum LineMode : int16_t {
    IML_NATIVE = 0, ///< the bytes that `IMLINEPTR` shows
    IML_BYTES = 1,  ///< a byte a sample: bilevel as 0 and 255, 12-bit and float scaled, RGB as three
};

/// What a control call does, and what `data` points to. Every code works on images and instances.
enum ImageControl : int16_t {
    IMC_PIXELTYPE = 1, ///< out `PixelType`
    IMC_GETINFO1 = 3,  ///< out: a description text, in `kMaxInfoText` bytes
    IMC_SETINFO1 = 4,  ///< in: a text, cut to fit
    IMC_GETINFO2 = 5,
    IMC_SETINFO2 = 6,
    IMC_GETINFO3 = 7,
    IMC_SETINFO3 = 8,
    IMC_GETRESOLUTION = 9,  ///< out `int32_t` dots per metre; index 1 x, 2 y
    IMC_SETRESOLUTION = 10, ///< in `value`; index 1 x, 2 y, 0 both
    IMC_GETPATH = 13,       ///< out: a text, in `kMaxPath` bytes
    IMC_SETPATH = 14,       ///< in: a text
    IMC_GETINFO0 = 15,
    IMC_SETINFO0 = 16,
    IMC_IMAGESIZE = 17,    ///< out `SIZE`
    IMC_IMAGERECT = 18,    ///< out `RECT`
    IMC_IMAGEPITCH = 19,   ///< out `int32_t` bytes per line
    IMC_INSTSIZE = 20,     ///< out `SIZE`
    IMC_INSTRECT = 21,     ///< out `RECT`
    IMC_INSTPITCH = 22,    ///< out `int32_t`: the bytes that one line of the instance touches
    IMC_GETMODIFIED = 23,  ///< out `int16_t`
    IMC_SETMODIFIED = 24,  ///< index 1 marks the image changed, 0 clears the mark
    IMC_GETPALETTE = 27,   ///< out `Palette768`; index 0 as stored, 1 through the display table
    IMC_SETPALETTE = 28,   ///< in `Palette768`
    IMC_LUTCOUNT = 29,     ///< out `int16_t`: 4 channels for colour images, else 1
    IMC_LUTPARAMS = 30,    ///< out `LutParams*`, to edit in place; index 0 gray or master, 1 to 3 R, G, B
    IMC_LUTRESET = 31,     ///< makes the channel in index neutral
    IMC_LUTBUILD = 32,     ///< builds the display table from the channels
    IMC_GETLUT = 33,       ///< out `DisplayLut`
    IMC_DATACHANGED = 35,  ///< index 1: pixels were changed in place
    IMC_LUTCHANNEL = 36,   ///< out `int16_t`: the current channel
    IMC_HISTOGRAM = 38,    ///< out `Histogram256` of the gray levels
    IMC_PREPAREWRITE = 40, ///< index 2: pixels are about to be changed in place
    IMC_SETRANGE = 41,     ///< in `FloatRange`
    IMC_GETRANGE = 42,     ///< out `FloatRange`
    IMC_SETLUT = 43,       ///< in `DisplayLut`, which holds until the next build
    IMC_WRITESALL = 44,    ///< before a new image's lines are asked for: the caller writes every stored byte
                           ///< before it reads any, so they need not be cleared
};

inline constexpr size_t kMaxInfoText = 1024;

using Histogram256 = std::array<uint32_t, 256>;

/// One channel's display settings. A level takes its offset, then brightness and contrast, then gamma.
struct LutParams {
    int16_t brightness; ///< 0 to 100, neutral 50
    int16_t contrast;   ///< the slope's angle in degrees, neutral 45; at 90 brightness is the threshold
    int16_t gammaCode;
    std::array<int16_t, 32> reserved;
    std::array<int16_t, 256> offsets;
};

static_assert(offsetof(LutParams, offsets) == 70);

/// A new image of 1 to 32,767 pixels a side, all zero unless its creator asks otherwise with `IMC_WRITESALL`,
/// with a gray palette and the range 0 to 255.
/// Bit 0x8000 of the type is ignored.
QV_EXPORT ImageId IMCREATE(int16_t width, int16_t height, int16_t type, const ProgressBlock* progress);
/// Instances that are still open can only be closed afterwards; their line pointers stay valid till then.
QV_EXPORT Status IMDESTROY(ImageId image);
/// Says whether new images are meant for another task, and answers the previous setting. All tasks
/// share one store, so such an image is made like any other.
QV_EXPORT int16_t IMSETCREATEMODE(int16_t forAnotherTask);

/// Opens a rectangle inside the image, or all of it for null. Instances may overlap freely.
QV_EXPORT InstanceId IMOPENINST(ImageId image, int16_t mode, const RECT* rect);
QV_EXPORT Status IMCLOSEINST(InstanceId instance);
QV_EXPORT ImageId IMINSTIMAGE(InstanceId instance);

QV_EXPORT Status IMCONTROL(ImageId image, int16_t code, int16_t index, intptr_t value, void* data);
QV_EXPORT Status IMINSTCONTROL(InstanceId instance, int16_t code, int16_t index, intptr_t value, void* data);

/// The instance's stored line, valid while the instance is open; null outside it. The first bilevel
/// pixel is bit (left mod 8) of the first byte.
QV_EXPORT void* IMLINEPTR(InstanceId instance, int16_t line);
QV_EXPORT Status IMGETLINE(InstanceId instance, int16_t line, void* buffer, int16_t mode);
/// Needs a read-write instance. Bytes of 128 and above make white bilevel pixels.
QV_EXPORT Status IMPUTLINE(InstanceId instance, int16_t line, const void* buffer, int16_t mode);

/// A zeroed block, or null. The flags are those of `GlobalAlloc`.
QV_EXPORT void* IMALLOC(uint16_t flags, uint32_t size);
/// Refuses anything but a live block of `IMALLOC`.
QV_EXPORT Status IMFREE(void* block);

/// Properties are copies of `size` bytes under a negative tag. Getting answers 0 when one is present.
QV_EXPORT Status IMSETPROP(ImageId image, const void* data, uint16_t size, int16_t tag);
QV_EXPORT Status IMGETPROP(ImageId image, int16_t tag, void* data);
QV_EXPORT Status IMREMOVEPROP(ImageId image, int16_t tag);
QV_EXPORT Status IMSETINSTPROP(InstanceId instance, const void* data, uint16_t size, int16_t tag);
QV_EXPORT Status IMGETINSTPROP(InstanceId instance, int16_t tag, void* data);

/// A path is `points` corners inside the instance, in its coordinates, joined by straight lines with a
/// sample for each step along their longer axis. Samples come in the image's own layout, in at most
/// 65,535 bytes.
QV_EXPORT Status IMPROFILESIZE(InstanceId instance, const POINT* path, int16_t points, uint16_t* count,
                               uint16_t* bytes, int16_t reserved);
QV_EXPORT Status IMGETPROFILE(InstanceId instance, const POINT* path, int16_t points, void* buffer,
                              uint16_t bytes, int16_t reserved);

/// The gamma table runs from 0.10 to 9.70. Gammas are given times 10,000, and take the nearest entry.
QV_EXPORT int16_t IMGAMMACOUNT();
QV_EXPORT int16_t IMGAMMATOCODE(uint32_t gamma);
QV_EXPORT uint32_t IMCODETOGAMMA(int16_t code);
