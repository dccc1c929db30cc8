/*
 * Turns typed calls into messages to the host's main window. Arguments and answers mostly travel
 * in blocks on the stack, which works because `request` returns only after the host has handled
 * the message. `connect` stores the window that they are sent to, so it must run before them.
 */
#include "extensions/kit/services.h"

#include "platform/dialogs/message_box.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"

namespace qv::kit {
namespace {

HWND host;
// `connect` with the window alone leaves this as an earlier call set it.
ProgressProc hostProgress = nullptr;

void mapPoints(HostService direction, HWND window, std::span<POINT> points)
{
    // Both pointers name the same array, so the points are converted in place.
    PointMapBlock block{window, points.data(), points.data(), static_cast<uint16_t>(points.size())};
    request(direction, toParam(&block));
}

RECT mapRect(HostService direction, HWND window, const RECT& rect)
{
    // Only two opposite corners are mapped, and they are not put in order afterwards. A caller
    // that needs left before right must see to that itself.
    std::array corners{POINT{rect.left, rect.top}, POINT{rect.right, rect.bottom}};
    mapPoints(direction, window, corners);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

void connect(HWND mainWindow)
{
    host = mainWindow;
}

void connect(HWND mainWindow, ProgressProc progress)
{
    host = mainWindow;
    hostProgress = progress;
}

void connect(HWND mainWindow, const MacroExecBlock* exec)
{
    // A null block clears the progress procedure, so one from an earlier statement is not used
    // again.
    connect(mainWindow, exec ? exec->procedure : nullptr);
}

HWND mainWindow()
{
    return host;
}

ProgressBlock progressTitled(const char* title)
{
    return {hostProgress, toParam(title)};
}

const ProgressBlock* titled(MacroExecBlock* exec, const char* title)
{
    // A null block is passed through, so callers can hand on the answer without a test of their
    // own.
    if (exec && exec->value)
        copyText({pointerFrom<char>(exec->value), kMacroTitleSize}, title);
    return exec;
}

LRESULT request(HostService service, LPARAM argument)
{
    return SendMessage(host, WM_HOSTSERVICE, service, argument);
}

ImageId activeImage()
{
    // Before `connect`, or once the host's window is gone, the answer is no image and nothing is
    // sent.
    return IsWindow(host) ? handleFrom<ImageId>(request(SVC_GETACTIVEIMAGE)) : ImageId{};
}

HWND activeWindow()
{
    return handleFrom<HWND>(request(SVC_GETACTIVEWINDOW));
}

ImageId imageIn(HWND window)
{
    return IsWindow(host) ? handleFrom<ImageId>(request(SVC_WINDOWIMAGE, window.value)) : ImageId{};
}

int numberOf(HWND window)
{
    // Only the low 16 bits count, as a signed number: 0xFFFF gives -1.
    return static_cast<int16_t>(request(SVC_WINDOWNUMBER, window.value));
}

HWND windowNumbered(int number)
{
    return handleFrom<HWND>(request(SVC_NUMBERWINDOW, number));
}

std::vector<ShownImage> shownImages()
{
    // Starts zeroed, so a request that goes unanswered yields an empty list.
    ImageListBlock list{};
    request(SVC_GETIMAGELIST, toParam(&list));
    std::vector<ShownImage> images;
    for (size_t i = 0; i < std::min<size_t>(list.count, kMaxOpenImages); ++i)
        images.push_back({list.images[i], list.windows[i]});
    return images;
}

HWND showImage(OwnedImage image)
{
    // `take` gives up ownership before the call, so nothing is destroyed here even when the host
    // refuses the image.
    const NewWindowBlock block{image.take(), nullptr, 0};
    return handleFrom<HWND>(request(SVC_NEWIMAGEWINDOW, toParam(&block)));
}

void toWindow(HWND window, std::span<POINT> points)
{
    mapPoints(SVC_IMAGETOWINDOW, window, points);
}

void toImage(HWND window, std::span<POINT> points)
{
    mapPoints(SVC_WINDOWTOIMAGE, window, points);
}

POINT toWindow(HWND window, POINT point)
{
    toWindow(window, std::span(&point, 1));
    return point;
}

POINT toImage(HWND window, POINT point)
{
    toImage(window, std::span(&point, 1));
    return point;
}

RECT toWindow(HWND window, const RECT& rect)
{
    return mapRect(SVC_IMAGETOWINDOW, window, rect);
}

RECT toImage(HWND window, const RECT& rect)
{
    return mapRect(SVC_WINDOWTOIMAGE, window, rect);
}

void redisplay(HWND window, const RECT& rect)
{
    // The corners map to the middles of their pixels, which a zoomed window shows as squares.
    const RECT shown = toWindow(window, rect);
    // The margin is one image pixel as shown, plus one. A rectangle 10 wide shown 40 wide gives 40
    // / 10 + 1 = 5; one 100 wide shown 25 wide gives 0 + 1 = 1. The lower bound of 1 avoids
    // dividing by zero for an empty rectangle.
    const int pixel = widthOf(shown) / std::max(1, widthOf(rect)) + 1;
    const RECT covering = inflated(shown, pixel, pixel);
    InvalidateRect(window, &covering, false);
}

void redisplay(HWND window)
{
    InvalidateRect(window, nullptr, false);
}

void syncArea()
{
    request(SVC_SYNCAREA);
}

RECT selectedRect(HWND window)
{
    DisplayRectBlock block{window};
    request(SVC_GETDISPLAYRECT, toParam(&block));
    return block.rect;
}

void selectAreaShape(AreaShape shape, int stage)
{
    // The shape goes in the low word and the stage in the high word.
    request(SVC_SELECTAREASHAPE, MAKELONG(shape, stage));
}

ColorBlock foregroundColour()
{
    ColorBlock colour{};
    request(SVC_GETFGCOLOR, toParam(&colour));
    return colour;
}

ColorBlock backgroundColour()
{
    ColorBlock colour{};
    request(SVC_GETBGCOLOR, toParam(&colour));
    return colour;
}

std::string profilePath()
{
    std::array<char, kMaxPath> path{};
    request(SVC_GETINIPATH, toParam(path.data()));
    return path.data();
}

void showMessage(HWND owner, std::string_view text)
{
    // This title stands unless the host writes its own over it.
    std::array<char, kAppTitleSize> title{"Quintavo Plus"};
    request(SVC_GETAPPTITLE, toParam(title.data()));
    MessageBox(owner, text, title.data(), MB_OK);
}

int16_t loadToolBitmaps(int16_t code, ToolBitmapRequest* request)
{
    // The parameter hides the function `request` in here. Other codes load nothing but are
    // answered with 1 as well.
    if (code == kLoadToolBitmaps && request) {
        request->up = LoadBitmap(thisModule(), request->upName);
        request->down = LoadBitmap(thisModule(), request->downName);
    }
    return 1;
}

} // namespace qv::kit
