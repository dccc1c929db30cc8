/*
 * Shows a message box for a numbered TWAIN error. The number goes through `textOf`, which loads
 * the module's string for it and puts a product name in place of a `%s`, or falls back on more
 * general wording when nothing can be loaded. That name is read from the program's session at the
 * time of the call, so the message names whichever source the session holds at that moment.
 */
#include "acquisition/twain/pellway.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/text.h"

#include <cstring>

namespace qv::pellway {
namespace {

constexpr int kSilent = 105;

const StringTable kTexts{
    {4, "Insufficient memory to create image."},
    {5, "Error creating image."},
    {6, "Scan width exceeds 4096 pixels."},
    {7, "Error accessing image."},
    {9, "Can only return one image at a time."},
    {10, "TWAIN cannot return a bitmap of image."},
    {11, "Unable to get TWAIN Image Info."},
    {13, "An error has occurred,\nbut cannot load error string."},
    {16, "Unable to open TWAIN Source Manager."},
    {18, "Unable to open selected TWAIN Source."},
    {19, "Unable to enable TWAIN Source User Interface."},
    {20, "The selected TWAIN Source does not support\nany of the required transfer and/or pixel types."},
    {21, "Unable to transfer any Image Files!"},
    {30, "Rovik Image Processor"},
    {34, "Have run out of name space at image %d."},
    {100, "Cannot open the TWAIN Source Manager (TWAIN.DLL).\nPlease copy the TWAIN Source Manager from your "
          "Program Disk\nto your Windows directory."},
    {101, "Unknown or unspecified TWAIN error!"},
    {102, "Insufficient memory for requested action."},
    {103, "No TWAIN Sources found in the TWAIN directory.\nPlease refer to your TWAIN Source\ninstallation "
          "instructions."},
    {104, "The TWAIN Source %s is already in use\nand does not support multiple connections."},
    {105, "Unknown TWAIN operation error."},
    {106, "Bad capability error has been reported."},
    {109, "Protocol error has been reported."},
    {110, "Bad value error has been reported."},
    {111, "DG/DAT/MSG triplet is out of expected sequence."},
};

std::string textOf(int text)
{
    const char* loaded = LoadString(thisModule(), text);
    if (loaded && *loaded) {
        // The cut to 128 characters comes before the name goes in, so the name stays whole and the
        // result may be longer than 128. Only the first `%s` is replaced.
        std::string shown = std::string(loaded).substr(0, 128);
        if (const size_t at = shown.find("%s"); at != std::string::npos)
            shown.replace(at, 2, program().session.source.ProductName);
        return shown;
    }
    // Reached when the string is missing or empty: 9 gives "Error 9 occurred.", while 18 goes on
    // to string 13 and, failing that, to the fixed sentence.
    if (text >= 1 && text <= 12)
        return formatText("Error %d occurred.\nUnable to load string table.", text);
    const char* fallback = LoadString(thisModule(), 13);
    return fallback && *fallback ? fallback
                                 : "A TWAIN-related error has occurred.\nNo additional info available.";
}

} // namespace

void showTwainError(HWND owner, int text, uint16_t style)
{
    // This number ends without a box, although the table has a text for it.
    if (text == kSilent)
        return;
    MessageBox(owner, textOf(text), "Quintavo Plus Acquisition Error", style);
}

} // namespace qv::pellway
