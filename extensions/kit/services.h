// The host's services as typed calls. The kit is compiled into every extension, so what it remembers is
// that extension's own. No window means the active one wherever the host allows that.
#pragma once

#include "common/extension.h"
#include "common/image.h"

#include <vector>

namespace qv::kit {

/// Every entry point begins by keeping what the host handed it.
void connect(HWND mainWindow);
void connect(HWND mainWindow, ProgressProc progress);
void connect(HWND mainWindow, const MacroExecBlock* exec);

HWND mainWindow();

/// The host's procedure with a title, which must outlive the block.
ProgressBlock progressTitled(const char* title);

/// Writes a statement's title into the host's buffer, if the block has one, and answers the block.
const ProgressBlock* titled(MacroExecBlock* exec, const char* title);

/// For the services that have no call of their own below.
LRESULT request(HostService service, LPARAM argument = 0);

ImageId activeImage();
HWND activeWindow();
ImageId imageIn(HWND window);
int numberOf(HWND window);
HWND windowNumbered(int number);

struct ShownImage {
    ImageId image;
    HWND window;
};

std::vector<ShownImage> shownImages();

/// Hands an image to the host. No window when the host has refused and destroyed it.
HWND showImage(OwnedImage image);

void toWindow(HWND window, std::span<POINT> points);
void toImage(HWND window, std::span<POINT> points);
POINT toWindow(HWND window, POINT point);
POINT toImage(HWND window, POINT point);
RECT toWindow(HWND window, const RECT& rect);
RECT toImage(HWND window, const RECT& rect);

/// Has a rectangle of the window's image painted again, or all of the window.
void redisplay(HWND window, const RECT& rect);
void redisplay(HWND window);

/// To be called before the active image's area is used.
void syncArea();
/// The bounds of the window's selection, or all of its image.
RECT selectedRect(HWND window);
void selectAreaShape(AreaShape shape, int stage = 0);

ColorBlock foregroundColour();
ColorBlock backgroundColour();
std::string profilePath();

/// A message box with the host's title and an OK button.
void showMessage(HWND owner, std::string_view text);

/// What `RESSOURCEFUNCTION` does.
int16_t loadToolBitmaps(int16_t code, ToolBitmapRequest* request);

} // namespace qv::kit
