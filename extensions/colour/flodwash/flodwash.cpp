// Flodwash fills the area of the active image: from its dialog, from a command text, and for statements.

#include "analysis/vexarz/area.h"
#include "common/extension.h"
#include "common/utility.h"
#include "extensions/colour/flodwash/fill_dialog.h"
#include "extensions/colour/flodwash/fills.h"
#include "extensions/colour/flodwash/pattern.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/undo.h"
#include "platform/user/menu.h"

#include <cstring>
#include <sstream>

using namespace qv;
using namespace qv::flodwash;

// The definition below does not repeat QV_EXPORT; this declaration is what exports it.
QV_EXPORT int16_t EXECFUNCTION(int16_t reserved1, HWND mainWindow, int16_t reserved2, int16_t reserved3,
                               InstanceId active, const char* command, int16_t reserved4,
                               ProgressProc progress);

namespace {

constexpr size_t kMenuTextLength = 100;

/// The title of the latest fill, which a statement's progress reuses.
std::string lastTitle = "Fill";

/// Fills the area of the image with the module's options as one undoable change; the pattern is read
/// for this fill alone. False when the image could not be opened.
bool fillUndoably(ImageId image, const std::string& undoTitle, const RECT& undoRect)
{
    // The area is synchronised before the instance on it is opened.
    kit::syncArea();
    const AreaInstance target(image, IMA_READWRITE);
    if (!target)
        return false;
    const bool withPattern = options.type == kPattern || options.type == kTexture;
    // The pointer may be null even for a pattern fill; fillArea then leaves the pixels alone.
    const std::unique_ptr<Pattern> pattern = withPattern ? Pattern::load() : nullptr;
    {
        // The inner block ends the undoable change before the host is told that the image has
        // changed.
        const kit::UndoableChange change(undoTitle, undoRect);
        const ProgressBlock progress = kit::progressTitled(lastTitle.c_str());
        fillArea(target, options, colourOf(options.source), pattern.get(), &progress);
    }
    kit::request(SVC_IMAGECHANGED);
    return true;
}

std::string menuText(HWND mainWindow, uint16_t menuCommand)
{
    std::string text =
        GetMenuString(GetMenu(mainWindow), menuCommand, MF_BYCOMMAND).substr(0, kMenuTextLength);
    UTLSTRIPMNEMONIC(text.data());
    // The mnemonic is stripped inside the buffer, which leaves the string's own length as it was.
    // "&Fill" becomes "Fill" with a leftover character behind its end, and the resize cuts that
    // off.
    text.resize(std::strlen(text.c_str()));
    return text.empty() ? "Fill" : text;
}

// Opens the instance first, because its pixel type decides what the dialog offers and its
// rectangle bounds the undo.
void fillFromDialog(HWND mainWindow, uint16_t menuCommand, InstanceId active)
{
    const Instance given(active);
    if (!given)
        return;
    // The profile's values replace what a statement or command text may have left in the options,
    // so the dialog opens with the last confirmed ones.
    readAttributes();
    if (!askForOptions(given.type()))
        return;
    lastTitle = menuText(mainWindow, menuCommand);
    fillUndoably(given.image().id(), lastTitle, given.rect());
    // The order of the numbers is the one playFill reads back: type, source, transparency. The
    // profile line puts the source first.
    kit::record(formatText("QvWsFill(%d, %d, %d)", options.type, options.source, options.transparency));
    writeAttributes();
    given.image().setModified(true);
    kit::redisplay(kit::activeWindow());
}

/// A keyword, then the colour source and the transparency; what is missing stays as it was.
void takeCommand(std::string_view command)
{
    // "tint 2 30" selects a tint with white at 30 percent. An unknown keyword leaves the type
    // alone but still becomes the title.
    std::istringstream words{std::string(command)};
    std::string keyword;
    words >> keyword;
    if (const std::optional<int16_t> type = typeNamed(keyword))
        options.type = *type;
    lastTitle = keyword.empty() ? "Fill" : keyword;
    int number = 0;
    // Stops at the first word that is not a number. Numbers after the second are read and dropped;
    // a source out of range is ignored, while a transparency out of range is clamped.
    for (int i = 0; i < 10 && words >> number; ++i) {
        if (i == 0 && number >= 0 && number < kColourSources)
            options.source = static_cast<int16_t>(number);
        else if (i == 1)
            options.transparency = clampedTransparency(number);
    }
}

void fillFromCommand(InstanceId active, const char* command)
{
    const Instance given(active);
    if (!given)
        return;
    // A null command is treated as an empty one: the fill runs with the options as they are, under
    // the title "Fill". Options set this way stay in memory and are not written to the profile.
    takeCommand(command ? command : "");
    given.image().setModified(true);
    fillUndoably(given.image().id(), lastTitle, given.rect());
}

MacroResult playFill(const MacroArgBlock* cells)
{
    const Image image(kit::activeImage());
    if (!image.id())
        return MACRO_NOIMAGE;
    const FillOptions played{cells->integer(0), cells->integer(1), clampedTransparency(cells->integer(2))};
    const bool knownSource = played.source >= 0 && played.source < kColourSources;
    // A statement is refused where the dialog would adjust: a hue fill on a gray image fails
    // instead of turning into a colour fill. The transparency is clamped before this test, so 150
    // counts as 100 and does not fail.
    if (!knownSource || allowedFor(played, image.type()) != played)
        return MACRO_FAILED;
    // Set only after all checks, so a refused statement leaves the module's options untouched.
    options = played;
    RECT bounds{};
    // There is no instance from the caller here, so the host is asked for the rectangle that the
    // undo has to cover.
    kit::request(SVC_GETAREARECT, toParam(&bounds));
    if (!fillUndoably(image.id(), "Fill", bounds))
        return MACRO_FAILED;
    image.setModified(true);
    kit::redisplay(kit::activeWindow());
    return MACRO_OK;
}

MacroResult play(uint16_t code, const MacroArgBlock* cells)
{
    if (code == MC_WS_FILL)
        return cells ? playFill(cells) : MACRO_FAILED;
    if (code == MC_WS_FILLPATTERN) {
        const char* path = cells ? cells->text(0) : nullptr;
        // Stores the path without opening the file. An empty or missing path keeps the stored one
        // and still answers MACRO_OK.
        if (path && *path)
            setPatternPath(path);
    }
    return MACRO_OK;
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t menuCommand, InstanceId active,
                          int16_t /*reserved2*/, int16_t /*subCommand*/, ProgressProc progress)
{
    // The kit is connected before any work, since the functions below reach the host through it.
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [&] {
        // Reports nothing back, so a cancelled dialog and a finished fill both answer
        // kCommandHandled.
        fillFromDialog(mainWindow, menuCommand, active);
        return kCommandHandled;
    });
}

int16_t EXECFUNCTION(int16_t /*reserved1*/, HWND mainWindow, int16_t /*reserved2*/, int16_t /*reserved3*/,
                     InstanceId active, const char* command, int16_t /*reserved4*/, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(kCommandHandled, [&] {
        fillFromCommand(active, command);
        return kCommandHandled;
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    // A statement connects the kit with its exec block, where the other two entries pass a
    // progress procedure.
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] { return play(functionCode, args); });
}
