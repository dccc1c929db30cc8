// The area manager's entry points and statements.

#include "extensions/kit/statements.h"
#include "extensions/processing/arz/area_list.h"
#include "extensions/processing/arz/arz.h"
#include "extensions/processing/arz/manager_dialog.h"
#include "platform/kernel/path.h"

using namespace qv;
using namespace qv::arz;

namespace {

std::string keptListPath()
{
    std::array<char, kMaxPath> directory{};
    kit::request(SVC_GETAPPDIR, toParam(directory.data()));
    // The file name is joined on as it is, so the directory must come with its final separator.
    return std::string(directory.data()) + "qvarz.ini";
}

bool load(const std::string& path)
{
    const bool loaded = loadAreas(path);
    showAreas();
    return loaded;
}

void addOrReplace(const char* name)
{
    // Taken first: without an active area, a listed one of that name is left alone.
    std::optional<NamedArea> area = activeArea();
    if (!area)
        return;
    area->name = name;
    // The old area goes before the new one is added, so the index found still fits the list.
    if (const std::optional<size_t> replaced = findArea(name))
        deleteArea(*replaced);
    addArea(std::move(*area));
    showAreas(0);
}

// text is an area's name for deleting, adding and setting, and a path for loading and saving. A
// name that is not found makes deleting and setting do nothing.
void playCommand(int16_t command, const char* text)
{
    const std::optional<size_t> named = findArea(text);
    if (command == ARZDELETE && named) {
        deleteArea(*named);
        showAreas(0);
    } else if (command == ARZADD) {
        addOrReplace(text);
    } else if (command == ARZSET && named) {
        setArea(*named);
    } else if (command == ARZSHOWDLG && !managerDialog.isOpen()) {
        openManager();
    } else if (command == ARZHIDEDLG) {
        managerDialog.close();
    } else if (command == ARZLOAD) {
        load(text);
    } else if (command == ARZSAVE) {
        saveAreas(text);
    }
}

void playRenaming(const char* oldName, const char* newName)
{
    if (const std::optional<size_t> named = findArea(oldName)) {
        renameArea(*named, newName);
        showAreas(named);
    }
}

} // namespace

int16_t ARZMANAGER(HWND mainWindow)
{
    kit::connect(mainWindow);
    // When there is no open dialog to bring forward, one is opened.
    if (!managerDialog.activate())
        openManager();
    return 1;
}

int16_t ARZSAVETOFILE(HWND mainWindow)
{
    kit::connect(mainWindow);
    // The list must be written before it is forgotten. It is forgotten even if writing fails, and
    // only the result tells of that.
    const bool saved = guarded(false, [] { return saveAreas(keptListPath()); });
    forgetAreas();
    showAreas();
    return saved ? 1 : 0;
}

int16_t ARZRESTOREFROMFILE(HWND mainWindow)
{
    kit::connect(mainWindow);
    return guarded(false, [] { return load(keptListPath()); }) ? 1 : 0;
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* /*exec*/)
{
    kit::connect(mainWindow);
    // MACRO_OK is also the result for other function codes and for names that are not found, so a
    // macro is not told that a command did nothing.
    return guarded(MACRO_OK, [=] {
        if (functionCode == MC_ARZ_MANAGER)
            playCommand(args->integer(0), args->text(1));
        else if (functionCode == MC_ARZ_CHANGENAME)
            playRenaming(args->text(0), args->text(1));
        return MACRO_OK;
    });
}

int16_t WEP(int16_t /*reason*/)
{
    return 1;
}
