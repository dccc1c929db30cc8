/*
 * Holds a fixed table of the known extension modules and looks them up by file name, whatever its
 * case. Callers learn from it which entry plays a module's statements and whether its answers are
 * images.
 */
#include "standins/host/protocol/modules.h"

#include "platform/kernel/text.h"

#include <algorithm>

namespace qv::host {
namespace {

// A row with only a file name takes the defaults: the usual statement entry, and answers that are
// not images.
constexpr ExtensionModule kModules[] = {
    {"ARZ.DLL"},
    {"QVDRAW.DLL"},
    {"SPECTAN.DLL"},
    {"COMBINEL.DLL"},
    {"HUEMASK.DLL"},
    {"SIEVERA.DLL"},
    {"CONTRAST.DLL"},
    {"TINTARA.DLL"},
    {"SWATCHEL.DLL"},
    {"CHANMIX.DLL"},
    {"CONVERT.DLL", kStatementEntry, true},
    {"TEXTORIN.DLL", nullptr},
    {"FLODWASH.DLL"},
    {"TILEGRID.DLL", kStatementEntry, true},
    {"SPLASHET.DLL", nullptr},
    {"GALLERY.DLL"},
    {"FILEMILL.DLL"},
    {"GRABDESK.DLL"},
    {"SHOTBOX.DLL", "SCMACROEXECFUNCTION"},
    {"SCAN.DLL", kStatementEntry, true},
};

} // namespace

// The pointer leads into the constant table, so it stays valid and nobody frees it.
const ExtensionModule* extensionModule(std::string_view file)
{
    const auto* found = std::ranges::find_if(
        kModules, [file](const ExtensionModule& module) { return equalsIgnoringCase(module.file, file); });
    return found == std::end(kModules) ? nullptr : found;
}

const char* statementEntryOf(std::string_view file)
{
    const ExtensionModule* module = extensionModule(file);
    // Null means a known module without statements, such as TEXTORIN.DLL. A module missing from
    // the table, such as TELVANE.DLL, gets the usual entry instead.
    return module ? module->statementEntry : kStatementEntry;
}

} // namespace qv::host
