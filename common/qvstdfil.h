// QVSTDFIL, the standard file library.
#pragma once

#include "common/tovimmgr.h"
#include "platform/user/messages.h"

/// Lets the user choose a file to open or, with `open` 0, to save; non-zero when one was chosen.
///
/// `directory` and `name` are buffers of `kMaxPath` that hold where to start and receive the choice; the
/// directory has no final separator unless it is the root. `filter` describes the files and gives their
/// pattern in brackets, as in "Kernel Files (*.?x?)". A name to save without an extension gets the pattern's.
QV_EXPORT int16_t STDFILEDIALOG(HWND owner, char* directory, char* name, const char* title,
                                const char* filter, int16_t open);

/// The window that the library asks for the host's profile, with service `SVC_GETINIPATH`: the host's
/// main window or a program's own. 0 forgets it.
QV_EXPORT void STDSETOWNER(HWND owner);

/// What a reading tells of its progress: it opens with a text, sets the range from `a` to `b`, reports
/// the lines read in `a` and stops when a step answers 1, and closes.
using TrackerProc = int16_t (*)(int16_t code, int16_t a, int16_t b, const char* text);
enum TrackerCode : int16_t { TRACK_OPEN = 0, TRACK_CLOSE = 1, TRACK_RANGE = 2, TRACK_STEP = 3 };

/// Reads an image file into a new image, which the caller owns, with the file's resolution, path and texts.
/// A file is known by its contents, or else by its extension in the FORMATS table of the owner's profile.
/// Bilevel, gray and palette pixels of up to 8 bits and RGB of 8 bits a sample are read; a palette of gray
/// levels gives a gray image. `owner` may be 0 for the one set by `STDSETOWNER`; `reserved` is not read;
/// `tracker` may be null. A negative status when there is no image.
QV_EXPORT ImageId STDREADIMAGE(HWND owner, const char* path, const void* reserved, TrackerProc tracker);

/// Shows an image's file, size, type and resolution and its four description texts, which a person may
/// edit when `editable` is not 0. A change is stored in the image and marks it changed. Non-zero for OK.
QV_EXPORT int16_t STDIMAGEINFO(HWND parent, ImageId image, int16_t editable);

/// How the host's next loading of an image file goes. It is taken by that loading.
enum LoadOption : int16_t {
    STDLOAD_NORMAL = 0,
    STDLOAD_QUIET = -2, ///< asks nothing and shows no failure: a file with choices takes its first
};
QV_EXPORT void STDSETLOADOPTION(int16_t option);
/// The option for the loading that is about to happen, which is then back to `STDLOAD_NORMAL`.
QV_EXPORT int16_t STDTAKELOADOPTION();
