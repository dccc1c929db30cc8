// The module loader.
//
// A module may export `int16_t LIBMAIN(HINSTANCE)`, its entry, which answers 0 to refuse the load, and
// `int16_t WEP(int16_t)`, its exit procedure. They run on the first `LoadLibrary` and the last
// `FreeLibrary`, and not for a module that is merely linked into the program.
#pragma once

#include "platform/kernel/scope.h"
#include "platform/kernel/types.h"

#include <string>
#include <string_view>

using HINSTANCE = Handle<struct ModuleTag>;
using HTASK = Handle<struct TaskTag>;

/// Loads "FMTBMP.DLL", in any case, as fmtbmp.so from the directory in the name or else from the module
/// directory; its imports are loaded first. No handle when it is missing or an entry refuses.
QV_PLATFORM HINSTANCE LoadLibrary(std::string_view name);

/// Undoes one load. The last runs the exit procedure, frees the imports and unloads the module.
QV_PLATFORM void FreeLibrary(HINSTANCE module);

/// The module's own export of that name in any case, never one of its imports; null when there is none.
QV_PLATFORM void* GetProcAddress(HINSTANCE module, std::string_view name);

/// The module of that name if it is loaded; this does not count as a load.
QV_PLATFORM HINSTANCE GetModuleHandle(std::string_view name);

/// The native path of the module's file; of the program for no handle.
QV_PLATFORM std::string GetModuleFileName(HINSTANCE module);

namespace qv {

using Library = Owned<HINSTANCE, FreeLibrary>;

/// An export as the function it is: `findExport<decltype(IFFOPEN)>(module, "IFFOpen")`.
template <class Function>
Function* findExport(HINSTANCE module, std::string_view name)
{
    return reinterpret_cast<Function*>(GetProcAddress(module, name));
}

/// Where the modules are, with a final slash.
QV_PLATFORM std::string moduleDirectory();

/// Whether `LoadLibrary` would find a file for the name, by the same mapping ("TARVEL.DLL" is tarvel.so).
QV_PLATFORM bool moduleFileExists(std::string_view name);

/// The module whose code or static data holds the address; the program for any other address.
QV_PLATFORM HINSTANCE moduleAt(const void* address);

/// The module that the calling code is compiled into.
[[gnu::visibility("hidden")]] inline HINSTANCE thisModule()
{
    static const char marker = 0;
    return moduleAt(&marker);
}

/// Loads the module as `LoadLibrary` does, but as a copy with static data of its own, which shares the
/// imports with the other copies. It has a handle of its own and the same file name.
QV_PLATFORM HINSTANCE loadPrivateCopy(std::string_view name);

/// The same place in `instance`, when the address lies in another copy of the same module: there a second
/// instance of a program runs the procedures that the first one registered. Else the address itself.
QV_PLATFORM void* sameAddressIn(HINSTANCE instance, void* address);
/// Another loaded copy of the module's file; none when there is none.
QV_PLATFORM HINSTANCE otherCopyOf(HINSTANCE module);

/// Undoes the loads that the running task has not undone, once it has ended.
QV_PLATFORM void freeModulesOfTask(HTASK task);

/// Names a function to call for every module that is being unloaded, after its exit procedure.
QV_PLATFORM void onModuleUnload(void (*observer)(HINSTANCE));

} // namespace qv
