// The entry points by which the host calls an extension. Each extension exports those that it has.
#pragma once

#include "common/host.h"
#include "common/macro.h"
#include "platform/gdi/types.h"

/// The usual answer of `INTERFACEFUNCTION`, also to a sub-command that the extension does not have.
inline constexpr int16_t kCommandHandled = -1;

inline constexpr int16_t kLoadToolBitmaps = 1;

/// The extension loads the two named bitmaps, which the host then owns.
struct ToolBitmapRequest {
    HBITMAP up;
    HBITMAP down;
    const char* upName;
    const char* downName;
};

/// The user picked a command. `active` is open read-write on the active image's area, if there is an image.
QV_EXPORT int16_t INTERFACEFUNCTION(int16_t reserved1, HWND mainWindow, uint16_t menuCommand,
                                    InstanceId active, int16_t reserved2, int16_t subCommand,
                                    ProgressProc progress);

/// A statement of the extension plays.
QV_EXPORT MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                                        MacroExecBlock* exec);

/// Acts on `kLoadToolBitmaps`, and always answers 1.
QV_EXPORT int16_t RESSOURCEFUNCTION(int16_t reserved1, int16_t reserved2, int16_t code, int16_t reserved3,
                                    int16_t reserved4, ToolBitmapRequest* request);

/// What the host asks of an area tool, and what `params` then points to.
enum AreaToolRequest : uint16_t {
    ARZTOOL_SELECT = 1,       ///< as the next, and the tool says that it has changed
    ARZTOOL_REINITIALISE = 2, ///< for the ellipse, null or the `RECT` to show
    ARZTOOL_APPLY = 3,        ///< erase the shape and be ready for a new one
    ARZTOOL_RELEASE = 4,
    ARZTOOL_POLYGONMODE = 5, ///< an `int16_t`: whether outlines are drawn closed
    ARZTOOL_QUERY = 6,       ///< answers the tool's stage
};

using AreaToolEntry = int16_t(HWND mainWindow, HWND toolButton, uint16_t request, const void* params);
