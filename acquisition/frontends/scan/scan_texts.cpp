/*
 * Holds SCAN's message texts under their numbers and shows them in one kind of box. Own errors use
 * the small numbers of the Text enumeration, while driver statuses are mapped to the numbers from
 * 70 up. A number without a text still produces a box, through two fallbacks.
 */
#include "acquisition/frontends/scan/scan_texts.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"

namespace qv::scan {
namespace {

const StringTable kTexts{
    {kNoDriver, "Could not load scanner driver."},
    {kNoMemoryForImage, "Insufficient memory to create image."},
    {kCannotCreateImage, "Error creating image."},
    {kTooWide, "Scan width exceeds 4096 pixels."},
    {kCannotAccessImage, "Error accessing image."},
    {kOnlyBilevel, "Can only convert Bi-Level or Halftone scans."},
    {kNoErrorText, "An error has occurred,\nbut cannot load error string."},
    {kSelectScanner, "Please select scanner driver."},
    {kNoSourceManager, "Unable to open TWAIN Source Manager."},
    {kNoSource, "Unable to select a TWAIN Source."},
    {70, "Scanner not connected\nor driver missing?"},
    {71, "Scanner timeout."},
    {72, "Scanner I/O error."},
    {73, "Scanner overheated.\nPlease try again later."},
    {74, "Internal error: Nothing to scan."},
    {75, "Internal error: Scan beyond end of page."},
    {76, "User abort."},
    {77, "Internal error: Scanning sequence."},
    {78, "Paper jam."},
    {79, "ADF error."},
    {80, "Internal error: Bad scan mode."},
    {81, "Internal error: Bad left/right margin."},
    {82, "Internal error: Bad top/bottom margin."},
    {83, "Internal error: function not supported."},
    {84, "Internal error: Bad scan DPI."},
    {85, "Internal error:\nUnsupported or out of range attribute."},
    {88, "Internal error: Bad bit depth."},
};

} // namespace

void showError(HWND owner, int text, uint16_t style)
{
    const char* shown = LoadString(thisModule(), text);
    // A null and an empty string both count as missing, here and for the fallback text.
    if (!shown || !*shown)
        shown = LoadString(thisModule(), kNoErrorText);
    if (!shown || !*shown)
        shown = "Unable to load resource string.\nUnknown error.";
    MessageBox(owner, shown, "Quintavo Plus Acquisition Error", style);
}

void showDriverError(HWND owner, int16_t status)
{
    // Status -26 becomes 50 + 26 = 76, "User abort." The texts from 70 to 88 thus serve -20 to
    // -38. A status of -1 gives 51, which has no text, so the general text 13 appears.
    showError(owner, 50 - status);
}

} // namespace qv::scan
