// What the host knows of each extension module beyond the entries that all of them share.
#pragma once

#include <string_view>

namespace qv::host {

inline constexpr const char* kStatementEntry = "MACROEXECFUNCTION";
inline constexpr const char* kScreenCapture = "SHOTBOX.DLL";
inline constexpr const char* kSignOn = "SPLASHET.DLL";
inline constexpr const char* kGalleryModule = "GALLERY.DLL";
inline constexpr const char* kAutomation = "TELVANE.DLL";

struct ExtensionModule {
    const char* file;
    /// The entry that plays the module's statements; null for a module that has none.
    const char* statementEntry = kStatementEntry;
    /// Whether a non-negative answer of `INTERFACEFUNCTION` is a new image for the host. The other modules
    /// answer -1, 0 or 1 for other reasons, and hand their images over themselves.
    bool answersImages = false;
};

/// Null for a module that the host does not know.
const ExtensionModule* extensionModule(std::string_view file);

/// The statement entry of a module, `MACROEXECFUNCTION` when the host knows nothing else of it.
const char* statementEntryOf(std::string_view file);

} // namespace qv::host
