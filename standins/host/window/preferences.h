#pragma once

namespace qv::host {

/// Runs the preferences dialog with the page that the gallery offers for it.
void showPreferences();

} // namespace qv::host
