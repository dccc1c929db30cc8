// GALLERY: thumbnails of image files in galleries, with the commands that make and change them and the
// statements that play those commands again.
#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/gallery/gallery/commands.h"
#include "extensions/gallery/gallery/drawing_tools.h"
#include "extensions/gallery/gallery/settings.h"
#include "extensions/gallery/gallery/window.h"
#include "extensions/kit/statements.h"

using namespace qv;
using namespace qv::gallery;

QV_EXPORT int16_t LIBMAIN(HINSTANCE instance);
QV_EXPORT int16_t WEP(int16_t reason);

namespace {

// Turns a statement's arguments into a command call. Paths and lists are passed as values even
// when empty, never as "no path", which is what would make the command ask the user. Unknown codes
// do nothing.
void play(uint16_t code, const MacroArgBlock& args)
{
    switch (code) {
    case MC_GAL_ADD:
        return addFiles(std::string(args.text(0)));
    case MC_GAL_CHANGEDESCRIPTION:
        return changeDescription(args.integer(0), args.text(1));
    case MC_GAL_DELETE:
        return deleteGallery(std::string(args.text(0)));
    case MC_GAL_NEW:
        return newGallery(std::string(args.text(0)));
    case MC_GAL_OPEN:
        return openGallery(std::string(args.text(0)));
    case MC_GAL_OPENPHOTOCD:
        // The resolution travels through the setting, so it must be stored before the call. The
        // drive is in cell 0, the path in 1 and the resolution in 2.
        photoCdResolution() = args.integer(2) != 0 ? 1 : 0;
        return openPhotoCd(std::string(args.text(1)), static_cast<char>(args.cells[0]));
    case MC_GAL_REMOVE:
        return removeTagged(args.integer(0) != 0);
    case MC_GAL_SETACTIVE:
        return setActive(args.integer(0));
    // Only 0 has an effect, since MACROEXECFUNCTION plays nothing unless the window already
    // exists.
    case MC_GAL_SHOW:
        if (args.integer(0) == 0)
            destroyWindow();
        return;
    case MC_GAL_SORT:
        // Arguments (1, 0) mean by size, ascending; values other than 1 fall back to Name and
        // Ascending. sortGallery reads this choice, so it is set first.
        sortChoice() = {args.integer(0) == 1 ? SortKey::Size : SortKey::Name,
                        args.integer(1) == 1 ? SortOrder::Descending : SortOrder::Ascending};
        return sortGallery();
    case MC_GAL_TAG:
        return tagEntry(args.integer(0), args.integer(1) > 0);
    case MC_GAL_UPDATE:
        return updateGallery();
    case MC_GAL_IMAGEOPEN:
        return openEntries(args.integer(0));
    case MC_GAL_CLOSE:
        return closeGallery(true);
    default:
        return;
    }
}

} // namespace

int16_t INTERFACEFUNCTION(int16_t /*reserved1*/, HWND mainWindow, uint16_t menuCommand, InstanceId /*active*/,
                          int16_t /*reserved2*/, int16_t /*subCommand*/, ProgressProc progress)
{
    kit::connect(mainWindow, progress);
    return guarded(int16_t{1}, [=] {
        // There is one window at most: a further call brings it back and records nothing.
        if (windowExists()) {
            restoreIfMinimized();
            return int16_t{1};
        }
        if (createWindow(menuCommand, true))
            kit::record("QvGalShow(1)");
        return int16_t{1};
    });
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_OK, [=] {
        if (!args || !windowExists())
            return MACRO_OK;
        // Must live until play returns, since recordStatement stays silent only while a statement
        // plays.
        const Playing statement;
        play(functionCode, *args);
        return MACRO_OK;
    });
}

int16_t LIBMAIN(HINSTANCE /*instance*/)
{
    makeDrawingTools();
    return 1;
}

int16_t WEP(int16_t /*reason*/)
{
    // The window goes first, because its drawing depends on the tools deleted next.
    destroyWindow();
    deleteDrawingTools();
    return 1;
}
