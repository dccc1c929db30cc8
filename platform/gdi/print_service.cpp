#include "platform/gdi/print_service.h"

#include "platform/kernel/module.h"

#include <dlfcn.h>

namespace qv::gdi {

PrintService* printService()
{
    // Outside the modules that programs load and free: it belongs to the platform, and is never unloaded.
    static PrintService* const service = []() -> PrintService* {
        const std::string path = moduleDirectory() + "printing.so";
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        const auto open =
            library ? reinterpret_cast<OpenPrintService*>(dlsym(library, "OPENPRINTSERVICE")) : nullptr;
        return open ? open() : nullptr;
    }();
    return service;
}

} // namespace qv::gdi
