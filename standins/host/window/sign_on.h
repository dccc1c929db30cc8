#pragma once

namespace qv::host {

/// Shows the sign-on picture over the frame for a moment, or until a click or a key. Nothing happens
/// when the module that holds it is not built.
void showSignOn();

} // namespace qv::host
