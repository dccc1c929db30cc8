#include "platform/kernel/module.h"

#include "platform/kernel/census.h"
#include "platform/kernel/path.h"
#include "platform/kernel/task.h"
#include "platform/kernel/text.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <list>

using namespace qv;

namespace {

/// A shared object that has been given a handle, because it was loaded or asked for its own.
struct Module {
    HINSTANCE handle;
    const link_map* object = nullptr;
    const void* dynamic = nullptr; ///< an address inside the object, which tells whether it is still mapped
    std::string path;
    std::string file; ///< that of the module, also for a private copy, which has a path of its own
    void* library = nullptr;
    int loads = 0;
    std::vector<HTASK> loaders; ///< the task of each load
    std::vector<HINSTANCE> imports;
};

struct Loader {
    std::list<Module> modules;
    std::vector<void (*)(HINSTANCE)> unloadObservers;
    uint16_t latestHandle = 0;
    Tally loaded{"loaded module"};
};

/// Never destroyed: modules free their libraries from static destructors, in no order that we choose.
Loader& loader()
{
    static Loader& instance = *new Loader;
    return instance;
}

void release(HINSTANCE handle, HTASK task);
HINSTANCE load(const std::string& path, const std::string& file, HTASK task);

template <class Predicate>
Module* findModuleIf(Predicate matches)
{
    const auto found = std::ranges::find_if(loader().modules, matches);
    return found == loader().modules.end() ? nullptr : &*found;
}

Module* findModule(HINSTANCE handle)
{
    return findModuleIf([handle](const Module& module) { return module.handle == handle; });
}

const link_map* objectAt(const void* address)
{
    dl_find_object found{};
    return _dl_find_object(const_cast<void*>(address), &found) == 0 ? found.dlfo_link_map : _r_debug.r_map;
}

Module& moduleOf(const link_map* object)
{
    if (Module* known = findModuleIf([object](const Module& module) {
            return module.object == object && module.path == object->l_name;
        }))
        return *known;

    HINSTANCE handle;
    do
        handle.value = ++loader().latestHandle;
    while (!handle || findModule(handle));
    return loader().modules.emplace_back(
        Module{handle, object, object->l_ld, object->l_name, object->l_name});
}

std::string fileNameOfModule(std::string_view name)
{
    return lowerCase(withoutExtension(fileNameOf(name))) + ".so";
}

std::string locate(std::string_view name)
{
    const std::string file = fileNameOfModule(name);
    const std::string named = joinPath(directoryOf(name), file);
    return !directoryOf(name).empty() && pathExists(named) ? fullPath(named) : moduleDirectory() + file;
}

/// Where the files lie that the object links against and that are modules: the system's libraries carry a
/// version.
std::vector<std::string> importsOf(const link_map& object)
{
    const char* names = nullptr;
    for (const ElfW(Dyn)* entry = object.l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB)
            names = pointerFrom<const char>(static_cast<intptr_t>(entry->d_un.d_ptr));
    }
    std::vector<std::string> imports;
    for (const ElfW(Dyn)* entry = object.l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag != DT_NEEDED)
            continue;
        const std::string path = joinPath(directoryOf(object.l_name), names + entry->d_un.d_val);
        if (!path.ends_with(".so"))
            continue;
        std::string located = locate(path);
        if (pathExists(located))
            imports.push_back(std::move(located));
    }
    return imports;
}

void* ownExport(const Module& module, const char* name)
{
    void* address = module.library ? dlsym(module.library, name) : nullptr;
    return address && objectAt(address) == module.object ? address : nullptr;
}

bool start(Module& module)
{
    try {
        const std::vector<std::string> imports = importsOf(*module.object);
        module.imports.reserve(imports.size());
        for (const std::string& path : imports) {
            module.imports.push_back(load(path, path, HTASK{}));
            if (!module.imports.back())
                return false;
        }
        const auto entry = reinterpret_cast<int16_t (*)(HINSTANCE)>(ownExport(module, "LIBMAIN"));
        return !entry || entry(module.handle) != 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

/// By index, since an observer may load a module, and one that loads registers its own observer.
void tellObservers(HINSTANCE module)
{
    const std::vector<void (*)(HINSTANCE)>& observers = loader().unloadObservers;
    for (size_t i = 0; i < observers.size(); ++i)
        observers[i](module);
}

bool isMapped(const void* address)
{
    dl_find_object found{};
    return _dl_find_object(const_cast<void*>(address), &found) == 0;
}

/// A close may take away more than the module closed: a module whose last load has been undone stays
/// mapped while another one has bound a symbol to it, and goes with that one. So after every close, the
/// observers whose code is gone are forgotten, and so are the modules that no load holds and whose objects
/// are gone.
void forgetWhatIsGone()
{
    std::erase_if(loader().unloadObservers, [](void (*observer)(HINSTANCE)) {
        return !isMapped(reinterpret_cast<const void*>(observer));
    });
    loader().modules.remove_if([](const Module& module) {
        return !module.library && module.loads == 0 && objectAt(module.dynamic) != module.object;
    });
}

/// The observers run while the module's code is still mapped, its own ones too; only once `dlclose` has
/// really taken it away are its own forgotten. A module that the program links against stays in memory,
/// and so do its observers, as its static data still says they are registered. Nothing here allocates,
/// so that a load that fails for memory can be undone.
void unload(Module& module)
{
    tellObservers(module.handle);
    const std::vector<HINSTANCE> imports = std::move(module.imports);
    module.loads = 0;
    module.loaders.clear();
    loader().loaded.remove();
    dlclose(std::exchange(module.library, nullptr));
    forgetWhatIsGone();
    std::for_each(imports.rbegin(), imports.rend(), [](HINSTANCE import) { release(import, {}); });
}

/// `task` made the load and is to undo it; none for a module's import.
HINSTANCE load(const std::string& path, const std::string& file, HTASK task)
{
    Owned<void*, dlclose> library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    const link_map* object = nullptr;
    if (!library || dlinfo(library.get(), RTLD_DI_LINKMAP, &object) != 0)
        return {};

    Module& module = moduleOf(object);
    module.loaders.push_back(task);
    if (module.loads++ > 0)
        return module.handle;
    module.file = file;

    module.library = library.take();
    loader().loaded.add();
    if (start(module))
        return module.handle;
    unload(module);
    return {};
}

void release(HINSTANCE handle, HTASK task)
{
    Module* module = findModule(handle);
    if (!module || module->loads == 0)
        return;
    std::vector<HTASK>& loaders = module->loaders;
    const auto own = std::ranges::find(loaders, task);
    loaders.erase(own == loaders.end() ? loaders.begin() : own);
    if (module->loads > 1) {
        --module->loads;
        return;
    }
    if (const auto exitProcedure = reinterpret_cast<int16_t (*)(int16_t)>(ownExport(*module, "WEP")))
        exitProcedure(0);
    unload(*module);
}

/// The loader maps a file only once, whatever its name, so a copy of its own has data of its own. Its
/// imports are found among the modules that are loaded already.
HINSTANCE loadCopy(const std::string& file)
{
    std::error_code error;
    std::string directory =
        joinPath(std::filesystem::temp_directory_path(error).string(), "qv-module-XXXXXX");
    if (!mkdtemp(directory.data()))
        return {};
    const std::string copy = joinPath(directory, fileNameOf(file));
    std::filesystem::copy_file(file, copy, error);
    const HINSTANCE module = error ? HINSTANCE{} : load(copy, file, GetCurrentTask());
    std::filesystem::remove_all(directory, error);
    return module;
}

} // namespace

HINSTANCE LoadLibrary(std::string_view name)
{
    try {
        const std::string path = locate(name);
        return load(path, path, GetCurrentTask());
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void FreeLibrary(HINSTANCE handle)
{
    release(handle, GetCurrentTask());
}

void* GetProcAddress(HINSTANCE handle, std::string_view name)
{
    char exportName[128];
    const Module* module = findModule(handle);
    if (!module || copyText(exportName, name) < name.size())
        return nullptr;
    for (char& c : std::span(exportName, name.size()))
        c = upperCase(c);
    return ownExport(*module, exportName);
}

HINSTANCE GetModuleHandle(std::string_view name)
{
    const std::string file = fileNameOfModule(name);
    const Module* found = findModuleIf(
        [&file](const Module& module) { return module.loads > 0 && fileNameOf(module.file) == file; });
    return found ? found->handle : HINSTANCE{};
}

std::string GetModuleFileName(HINSTANCE handle)
{
    const Module* module = findModule(handle);
    if (handle && !module)
        return "";
    if (module && !module->file.empty())
        return fullPath(module->file);
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

namespace {

// Taken at load, since the kernel's own path may be relative to a directory that the program leaves.
const std::string kernelDirectory(directoryOf(fullPath(objectAt(&kernelDirectory)->l_name)));

} // namespace

std::string qv::moduleDirectory()
{
    return kernelDirectory;
}

bool qv::moduleFileExists(std::string_view name)
{
    return !fileNameOf(name).empty() && pathExists(locate(name));
}

HINSTANCE qv::moduleAt(const void* address)
{
    return moduleOf(objectAt(address)).handle;
}

void* qv::sameAddressIn(HINSTANCE instance, void* address)
{
    const Module* target = findModule(instance);
    const link_map* holder = objectAt(address);
    const Module* source = findModuleIf([holder](const Module& module) { return module.object == holder; });
    if (!target || !source || target == source || target->file != source->file || !target->object)
        return address;
    return static_cast<char*>(address) - holder->l_addr + target->object->l_addr;
}

HINSTANCE qv::otherCopyOf(HINSTANCE handle)
{
    const Module* module = findModule(handle);
    const Module* other = module ? findModuleIf([module](const Module& each) {
        return &each != module && each.loads > 0 && each.file == module->file;
    })
                                 : nullptr;
    return other ? other->handle : HINSTANCE{};
}

void qv::freeModulesOfTask(HTASK task)
{
    while (const Module* module = findModuleIf([task](const Module& each) {
               return std::ranges::find(each.loaders, task) != each.loaders.end();
           }))
        FreeLibrary(module->handle);
}

HINSTANCE qv::loadPrivateCopy(std::string_view name)
{
    try {
        const std::string path = locate(name);
        return pathExists(path) ? loadCopy(path) : HINSTANCE{};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void qv::onModuleUnload(void (*observer)(HINSTANCE))
{
    loader().unloadObservers.push_back(observer);
}
