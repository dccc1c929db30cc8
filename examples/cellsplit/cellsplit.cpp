// An outside program that drives Quintavo Plus through its automation library. It opens a micrograph of
// cells, takes the upper half of it as a gray image, smooths that, separates its touching cells with a
// macro and saves the result; then it names the host's two image windows and tiles them:
//
//     build/bin/qvwin --run cellsplit examples/cells.bmp examples/separate_cells.scr /tmp/upper.tif
#include "automation/telvane/telvane.h"
#include "common/image.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/path.h"
#include "platform/kernel/program.h"
#include "platform/user/user.h"

#include <string>

namespace {

constexpr const char* kTitle = "Cell Split";

/// Tells the person why the program stops, and answers its exit code.
int16_t fail(const std::string& why)
{
    MessageBox({}, why.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

/// The host's active image and its window.
ImageId activeImage()
{
    uint16_t image = 0;
    QVAPPGET(3, 0, &image);
    return ImageId{static_cast<int16_t>(image)};
}

void nameActiveWindow(const char* title)
{
    uint16_t window = 0;
    QVAPPGET(2, 0, &window);
    SetWindowText(HWND{window}, title);
}

int16_t splitCells(const std::string& image, const std::string& macro, const std::string& output)
{
    if (QVWSLOAD(image.c_str(), "") != 0)
        return fail("Quintavo Plus cannot open " + image +
                    ". Is it running? Start this program with\n"
                    "qvwin --run cellsplit IMAGE MACRO OUTPUT");
    nameActiveWindow("Cells");

    // The upper half, as a new gray image; an area's rectangle includes its right and bottom.
    const qv::Image whole(activeImage());
    const RECT upperHalf{0, 0, static_cast<int16_t>(whole.width() - 1),
                         static_cast<int16_t>(whole.height() / 2 - 1)};
    QVARZCREATEBOX(&upperHalf);
    if (QVWSCONVERTTOGRAY() != 0)
        return fail("The upper half cannot be taken as a gray image.");
    QVFLTMEDIAN(3, 1);

    if (QVMACROLOAD(macro.c_str()) != 0)
        return fail("The macro " + macro + " did not run to its end.");
    if (QVWSSAVEAS(output.c_str(), "") != 0)
        return fail("The result cannot be saved as " + output + ".");
    // Saving names the window after the file; this name says what it shows.
    nameActiveWindow("Upper cells");
    QVAPPARRANGE(1); // tile the two windows
    return 0;
}

} // namespace

int16_t WINMAIN(HINSTANCE /*instance*/, HINSTANCE /*previous*/, const char* commandLine, int16_t /*show*/)
{
    const std::vector<std::string> names = qv::commandLineNames(commandLine);
    if (names.size() != 3)
        return fail("Start this program with: qvwin --run cellsplit IMAGE MACRO OUTPUT");
    // The host has a current directory of its own.
    return splitCells(qv::fullPath(names[0]), qv::fullPath(names[1]), qv::fullPath(names[2]));
}
