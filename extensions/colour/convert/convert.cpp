// CONVERT, the extension that makes a new image of another pixel type: its entry points.

#include "common/utility.h"
#include "extensions/colour/convert/conversions.h"
#include "extensions/colour/convert/dialogs.h"
#include "extensions/kit/parked_record.h"
#include "extensions/kit/statements.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/dialogs/message_box.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"

using namespace qv;
using namespace qv::convert;

namespace {

constexpr int16_t kFailed = -1;

// The target decides what is made and the verb only shapes the progress title, so "Convert to" and
// "Copy as" with the same target run the same conversion.
struct SubCommand {
    Target target;
    const char* verb; ///< before the menu text in the progress title, if there is one
};

constexpr const char* kConvertTo = "Convert to ";
constexpr const char* kCopyAs = "Copy as ";

/// By sub-command.
constexpr SubCommand kSubCommands[] = {
    {Target::Bilevel, kConvertTo}, {Target::Gray, kConvertTo},  {Target::Palette, kConvertTo},
    {Target::Rgb, kConvertTo},     {Target::Bilevel, kCopyAs},  {Target::Gray, kCopyAs},
    {Target::Palette, kCopyAs},    {Target::Rgb, kCopyAs},      {Target::Duplicate, nullptr},
    {Target::Gray12, kConvertTo},  {Target::Float, kConvertTo}, {Target::Gray12, kCopyAs},
    {Target::Float, kCopyAs},
};

std::string menuText(uint16_t menuCommand)
{
    std::string text = GetMenuString(GetMenu(kit::mainWindow()), menuCommand, MF_BYCOMMAND).substr(0, 63);
    // The call edits the raw buffer, which leaves the string's length as it was, so the text is
    // cut at its first null afterwards. Otherwise leftover characters would end up in the title.
    UTLSTRIPMNEMONIC(text.data());
    text.erase(std::ranges::find(text, '\0'), text.end());
    return text;
}

std::string progressTitle(const SubCommand& command, uint16_t menuCommand)
{
    // Has to come first, since a null verb cannot start the string below. Sub-command 7, for
    // instance, gives "Copy as True Color" whatever the menu item says.
    if (!command.verb)
        return "Duplicate";
    return command.verb + (command.target == Target::Rgb ? std::string("True Color") : menuText(menuCommand));
}

ConversionOptions optionsFor(const Instance& source)
{
    // Only the facts of the image and the window are set here. The dialogs' own fields keep their
    // defaults until `askFor` reads the profile, and `readHalftone` needs `imageDpi` by then as
    // its fallback for the output resolution.
    ConversionOptions options;
    options.width = clampToShort(source.width());
    options.height = clampToShort(source.height());
    options.type = source.type();
    options.imageDpi = dotsPerInch(source);
    options.caption = GetWindowText(kit::mainWindow()).substr(0, 63);
    return options;
}

/// False when the user cancels.
bool askFor(Target target, ConversionOptions& options)
{
    // Only these two targets have options to ask for. The choices are written back after OK alone,
    // so a cancelled dialog leaves the profile as it was.
    if (target == Target::Bilevel) {
        readHalftone(options);
        if (!askHalftone())
            return false;
        writeHalftone(options);
    } else if (target == Target::Palette) {
        readReduction(options);
        if (!askReduction())
            return false;
        writeReduction(options);
    }
    return true;
}

int16_t runCommand(const SubCommand& command, uint16_t menuCommand, InstanceId active)
{
    const Instance source(active);
    ConversionOptions options = optionsFor(source);
    // Parking comes before asking, because the dialog procedures are handed no pointer and find
    // these options through the main window. The object lives to the end of the function, past the
    // dialog and the conversion.
    const kit::ParkedRecord parked(&options);
    if (!parked.isParked()) {
        MessageBeep();
        MessageBox(kit::mainWindow(), "Insufficient memory to complete operation.", options.caption,
                   MB_OK | MB_ICONEXCLAMATION);
        return kFailed;
    }
    if (!askFor(command.target, options))
        return kFailed;
    const std::string title = progressTitle(command, menuCommand);
    const ProgressBlock progress = kit::progressTitled(title.c_str());
    const ImageId result = converted(command.target, source, options, &progress);
    if (!result)
        return kFailed;
    Image(result).setModified(false);
    // Recorded only once the image exists, and from the options as the dialog left them, so the
    // statement names what was chosen.
    kit::record(statementOf(command.target, options));
    return result.value;
}

struct Statement {
    uint16_t code;
    Target target;
    const char* title;
};

constexpr Statement kStatements[] = {
    {MC_WS_CONVERTTOBILEVEL, Target::Bilevel, "Convert to Bilevel"},
    {MC_WS_CONVERTTOGRAY, Target::Gray, "Convert to Gray Scale"},
    {MC_WS_CONVERTTOPALETTEMEDIAN, Target::Palette, "Convert to Palette"},
    {MC_WS_CONVERTTOPALETTEMCOLOR, Target::Palette, "Convert to Palette"},
    {MC_WS_CONVERTTORGB, Target::Rgb, "Convert to True Color"},
    {MC_WS_CONVERTTOGRAY12, Target::Gray12, "Convert to Gray Scale 12"},
    {MC_WS_CONVERTTOFLOAT, Target::Float, "Convert to Floating Point"},
    {MC_WS_DUPLICATE, Target::Duplicate, "Duplicate"},
};

/// The statement's own options. The mapped palette is the plain conversion, as TOVCONVERT makes it.
ConversionOptions optionsOf(const Statement& statement, const MacroArgBlock& cells)
{
    // Fields without an argument keep their defaults. The third argument of the bilevel statement,
    // the output resolution, is not read, since the halftone does not depend on it.
    ConversionOptions options;
    if (statement.code == MC_WS_CONVERTTOBILEVEL) {
        options.style = cells.integer(0);
        options.screen = cells.integer(1);
    } else if (statement.code == MC_WS_CONVERTTOPALETTEMEDIAN) {
        options.method = static_cast<int16_t>(Method::MedianCut);
        options.start = cells.integer(0);
        options.colours = cells.integer(1);
    }
    return options;
}

ImageId convertPlayed(const Statement& statement, const Instance& source, const ConversionOptions& options,
                      const ProgressBlock* progress)
{
    // Has to be caught here: with the default method, `converted` would take the palette target to
    // TOVMCOLOR instead.
    if (statement.code == MC_WS_CONVERTTOPALETTEMCOLOR)
        return TOVCONVERT(source.id(), IMT_PALETTE, progress);
    return converted(statement.target, source, options, progress);
}

MacroResult play(uint16_t code, const MacroArgBlock* cells, MacroExecBlock* exec)
{
    const auto* statement = std::ranges::find(kStatements, code, &Statement::code);
    const ImageId image = kit::activeImage();
    if (statement == std::end(kStatements) || !image)
        return MACRO_FAILED;
    const ConversionOptions options = optionsOf(*statement, *cells);
    if (options.start < 0)
        return MACRO_FAILED;
    kit::titled(exec, statement->title);
    // Declared outside the block so that it outlives `source`, whose lifetime ends before the host
    // is asked to adopt the new image.
    ImageId result;
    {
        RECT area{};
        kit::request(SVC_GETAREARECT, toParam(&area));
        const OpenInstance source(image, IMA_READWRITE, area);
        if (!source)
            return MACRO_FAILED;
        result = convertPlayed(*statement, source, options, exec);
    }
    if (!result)
        return MACRO_FAILED;
    // A statement returns only a status, so the image is handed over by this request; a menu
    // command returns the image's id to its caller instead.
    kit::request(SVC_ADOPTIMAGE, result.value);
    return MACRO_OK;
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t menuCommand, InstanceId active,
                          int16_t /*reserved2*/, int16_t subCommand, ProgressProc progress)
{
    // Comes first, because the code below asks the kit for the main window. The answer is the new
    // image's id or -1; a sub-command outside 0 to 12 is turned away before it can index the
    // table.
    kit::connect(mainWindow, progress);
    return guarded(kFailed, [=]() -> int16_t {
        if (subCommand < 0 || subCommand >= static_cast<int16_t>(std::size(kSubCommands)) || !active)
            return kFailed;
        return runCommand(kSubCommands[subCommand], menuCommand, active);
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, args, exec); });
}
