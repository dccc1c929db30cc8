/*
 * Holds the strings that frame capture shows, keyed by the ids of Text, and puts up its message
 * boxes. Strings are fetched by id through the module's resources, and the boxes all carry the
 * same caption. The box functions take a finished message, so a caller fills in any placeholders
 * first.
 */
#include "acquisition/frontends/grabdesk/texts.h"

#include "platform/dialogs/message_box.h"
#include "platform/kernel/resource.h"
#include "platform/user/input.h"

namespace qv::grabdesk {
namespace {

// Several entries are format strings, and their placeholders must match the arguments in number,
// type and order: "Writing File %s%d.TIF" needs a string and then an integer.
const StringTable texts{
    {kCaption, "Frame Capture"},
    {kStop, "Stop"},
    {kAveragingTitle, "Video Averaging"},
    {kFramesLeftText, "%d Frames Left"},
    {kWaitingForFirst, "Waiting for first Event"},
    {kWaitingForNext, "Waiting for next Event"},
    {kWritingFile, "Writing File %s%d.TIF"},
    {kNoInit, "Could Not Initialize"},
    {kNoCamera, "Camera not present"},
    {kNoDriver, "Driver not present, or\ninitialization file missing"},
    {kSeriesComplete, "Timed Capture Complete"},
    {kCancelled, "Cancelled"},
    {kNoFile, "Could not create file"},
    {kIntervalTooShort, "Interval must be at least 2 secs."},
    {kNoTimer, "Could not start timer"},
    {kOptionsFor, "Options for "},
    {kCameraRow, "Camera: "},
    {kComposite, "COMPOSITE"},
    {kRgb, "RGB"},
    {kSVideo, "SVIDEO"},
    {kNtsc, "NTSC"},
    {kPal, "PAL"},
    {kVideoStandardRow, "Video Std: "},
    {kChannelRow, "Channel: %d"},
    {kContrastRow, "Contrast: %d"},
    {kBrightnessRow, "Brightness: %d"},
    {kGenlockRow, "Genlock: %s"},
    {kTriggerRow, "External Trigger: %s"},
    {kGrayRow, "8-bit Gray Scale: %s"},
    {kDigital, "DIGITAL"},
    {kEnabled, "Enabled"},
    {kDisabled, "Disabled"},
    {kBadConfiguration, "Invalid Configuration"},
    {kOverwriteFirst, "First file in series exists.\nOverwrite file: '%s' ?"},
    {kPrefixTitle, "Select Prefix File Name"},
    {kPrefixFilter, "Prefix"},
    {kLiveText, "Live"},
    {kNoMemory, "Not enough memory"},
    {kNotInstalled, "Capture Not Installed"},
    {kHueRow, "Hue: %d"},
    {kSaturationRow, "Saturation: %d"},
    {kGainsRow, "RGB: (%d, %d, %d)"},
    {kNameTooLong, "Composite file name '%s'\nhas more than 8 chars."},
    {kTwoMonitorRow, "Live w/2nd Monitor: %s"},
    {kTwoBuffers, "You need at least two frame buffers"},
    {kNeedsColour, "Source must be True Color"},
    {kNeedsGray, "Source must be Gray scale"},
    {kWillBeClipped, "Source image will be clipped"},
    {kCopied, "Image Copied to Frame Buffer"},
    {kVoltageRow, "Lower V, Upper V: (%d, %d)"},
    {kNumberTooLarge, "The last file of the series would be numbered above 32767."},
};

} // namespace

// The lookup names this module explicitly, so the ids need not be unique across the program.
const char* text(Text id)
{
    return LoadString(thisModule(), id);
}

void tell(const std::string& message, unsigned style)
{
    // The active window becomes the owner and is disabled while the box is up. If the calling
    // thread has no active window, the box has no owner.
    MessageBox(GetActiveWindow(), message, text(kCaption), static_cast<uint16_t>(style));
}

void complainUnowned(const std::string& message)
{
    MessageBox({}, message, text(kCaption), MB_ICONHAND);
}

void complain(const std::string& message)
{
    tell(message, MB_ICONHAND);
}

} // namespace qv::grabdesk
