/*
 * Loads extension modules on first use, keeps them loaded in one list and finds their exports by
 * name. Every lookup passes through load, which answers a module already in the list or else
 * checks that it is built, loads it and records it. Menu commands and macro statements both start
 * from such a lookup. The area extension gets extra calls, to restore its areas when it is loaded
 * and to save them on request.
 */
#include "standins/host/protocol/extensions.h"

#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/protocol/modules.h"
#include "standins/host/user_error.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

/// Extensions name this control's class in their dialogs without importing it.
constexpr const char* kNumericControl = "NUMBREL.DLL";

// Does nothing when the module lacks the export.
void callAreaList(HINSTANCE arz, const char* name)
{
    if (const auto entry = findExport<int16_t(HWND)>(arz, name))
        entry(app().frame);
}

} // namespace

void Extensions::runCommand(const char* module, uint16_t menuCommand, int16_t subCommand)
{
    const auto run = entry<decltype(INTERFACEFUNCTION)>(module, "INTERFACEFUNCTION");
    Document* document = app().workspace.active();
    // Done before the module runs, so that it finds the area tools and the document in step.
    if (document)
        app().tools.synchronise(*document);
    int16_t answer = 0;
    {
        // The block ends this instance before the answered image is adopted below. Without a
        // document it is made for an empty id.
        const AreaInstance active(document ? document->image().id() : ImageId{}, IMA_READWRITE);
        answer = run(0, app().frame, menuCommand, active.id(), 0, subCommand, showProgress);
    }
    // A negative answer is never an image, and an answer from a module not marked in the table is
    // dropped.
    const ExtensionModule* known = extensionModule(module);
    if (answer >= 0 && known && known->answersImages)
        app().workspace.adopt(ImageId{answer});
}

decltype(MACROEXECFUNCTION)* Extensions::statementEntry(const char* module)
{
    const char* name = statementEntryOf(module);
    if (!name)
        throw UserError(formatText("The module %s has no statements.", module));
    return entry<decltype(MACROEXECFUNCTION)>(module, name);
}

void Extensions::saveState() const
{
    // Looks only at what is loaded already: saving must not load the area extension just to write
    // its list.
    const bool used =
        std::ranges::any_of(loaded_, [](const auto& module) { return module.first == kAreaExtension; });
    if (used && !app().settings.batch)
        callAreaList(GetModuleHandle(kAreaExtension), "ARZSAVETOFILE");
}

void Extensions::unloadAll()
{
    // Taken from the back, so that modules go in the reverse order of their loading and the
    // numeric control, loaded first, goes last.
    while (!loaded_.empty())
        loaded_.pop_back();
}

bool Extensions::isBuilt(const char* module)
{
    // ARZ.DLL, for example, is looked for as arz.so in the module directory.
    return pathExists(moduleDirectory() + lowerCase(withoutExtension(module)) + ".so");
}

void* Extensions::findEntry(const char* module, const char* name)
{
    void* address = findOptionalEntry(module, name);
    return address ? address : throw UserError(formatText("The module %s has no entry %s.", module, name));
}

void* Extensions::findOptionalEntry(const char* module, const char* name)
{
    // Loaded ahead of the module, whose dialogs may need the control's class. If it cannot be
    // loaded, the lookup fails for whichever module was asked for.
    load(kNumericControl);
    return GetProcAddress(load(module), name);
}

HINSTANCE Extensions::load(const char* module)
{
    for (const auto& [name, library] : loaded_) {
        if (name == module)
            return library.get();
    }

    if (!isBuilt(module))
        throw UserError(formatText("The module %s is not part of this build.", module));
    const HINSTANCE handle = LoadLibrary(module);
    if (!handle)
        throw UserError(formatText("The module %s cannot be loaded.", module));
    // From here the list owns the handle, and callers merely borrow it. The areas are restored
    // only on this first load, since later calls return from the loop above.
    loaded_.emplace_back(module, Library(handle));
    if (std::string_view(module) == kAreaExtension)
        callAreaList(handle, "ARZRESTOREFROMFILE");
    return handle;
}

} // namespace qv::host
